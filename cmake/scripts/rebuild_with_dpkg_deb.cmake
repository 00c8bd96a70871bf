# Run by cpack after it has made the Debian packages: each is rebuilt by dpkg-deb, Debian's own
# tool, so that its archives are as Debian's are, the same bits from every build: members sorted,
# owned by root, stamped no later than SOURCE_DATE_EPOCH, with modes that do not depend on the
# builder's umask (CPack's own archive writer takes the umask's).
#
# To a package with a library under /usr/lib CPack adds a postinst and a postrm that only call
# ldconfig, and no setting leaves them out; Debian wants ldconfig run by the trigger that the
# package declares in its control file "triggers" instead: the rebuild leaves the two out.
#
# Each library's package, one of CPACK_ORMGRADIENT23_LIBRARY_PACKAGES, gets its symbols file, made
# by dpkg-gensymbols from the library's exports against the one kept in
# CPACK_ORMGRADIENT23_SYMBOLS_<package>, the version each export came in: an export lost or added
# without its line there fails the package.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(name ${deb} NAME)
  set(tree ${deb}.tree)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND dpkg-deb --raw-extract ${deb} ${tree} COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX REPLACE "_.*" "" package "${name}")
  list(FIND CPACK_ORMGRADIENT23_LIBRARY_PACKAGES "${package}" library_package)
  if(library_package GREATER -1)
    set(symbols ${CPACK_ORMGRADIENT23_SYMBOLS_${package}})
    file(READ ${tree}/DEBIAN/triggers triggers)
    if(NOT triggers MATCHES "(^|\n)activate-noawait ldconfig\n")
      message(FATAL_ERROR "${name} does not declare the ldconfig trigger")
    endif()
    set(ldconfig_only
        "^#!/bin/sh\n\nset -e\n\nif \\[ \"\\$1\" = \"[a-z]+\" \\]; then\n\tldconfig\nfi\n$")
    foreach(script postinst postrm)
      file(READ ${tree}/DEBIAN/${script} text)
      if(NOT text MATCHES "${ldconfig_only}")
        message(FATAL_ERROR "${name}: its ${script} does more than call ldconfig:\n${text}")
      endif()
      file(REMOVE ${tree}/DEBIAN/${script})
    endforeach()
    execute_process(
      COMMAND dpkg-gensymbols -P${tree} -p${package} -v${CPACK_PACKAGE_VERSION} -I${symbols}
              -O${tree}/DEBIAN/symbols -c4
      RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${name}: the library's exports differ from "
                          "${symbols}; an export added needs its line there, "
                          "with the version that brings it, and one lost breaks the ABI:\n"
                          "${out}${err}")
    endif()
    file(CHMOD ${tree}/DEBIAN/symbols FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ
         WORLD_READ)
  endif()
  execute_process(COMMAND dpkg-deb --root-owner-group --build ${tree} ${deb}
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${tree})
endforeach()
