# Run by cpack after it has made the Debian packages. To a package with a library under /usr/lib
# CPack adds a postinst and a postrm that only call ldconfig, and no setting leaves them out;
# Debian wants ldconfig run by the trigger that the package declares in its control file
# "triggers" instead. This rebuilds that package without the two scripts.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(name ${deb} NAME)
  if(NOT name MATCHES "^${CPACK_ORMGRADIENT23_LDCONFIG_PACKAGE}_")
    continue()
  endif()
  set(tree ${deb}.tree)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND dpkg-deb --raw-extract ${deb} ${tree} COMMAND_ERROR_IS_FATAL ANY)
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
  execute_process(COMMAND dpkg-deb --root-owner-group --build ${tree} ${deb}
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${tree})
endforeach()
