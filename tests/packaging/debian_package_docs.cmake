# Runs the script that writes the Debian packages' copyright and changelog on changelogs made
# here: a good one must give exactly the expected Debian changelog, each faulty one must fail with
# the message that names its fault.
# Usage: cmake -DPYTHON=... -DSCRIPT=... -DLICENSE=... -DWORK_DIR=... -P debian_package_docs.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK_DIR})

# Writes CHANGELOG into a changelog of its own and runs the script on it for VERSION; sets
# status, output, and the changelog written, if any.
function(run_script case changelog version)
  set(dir ${WORK_DIR}/${case})
  file(WRITE ${dir}/CHANGELOG.md "${changelog}")
  execute_process(
    COMMAND ${PYTHON} ${SCRIPT} --license ${LICENSE} --changelog ${dir}/CHANGELOG.md
            --name OrmGradient23 --version ${version} --source ormgradient23
            --maintainer "A Maintainer <a@example.org>" --output-dir ${dir}/doc
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(written "")
  if(EXISTS ${dir}/doc/changelog.gz)
    execute_process(COMMAND gzip -dc ${dir}/doc/changelog.gz OUTPUT_VARIABLE written
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
  set(status ${status} PARENT_SCOPE)
  set(output "${out}${err}" PARENT_SCOPE)
  set(written "${written}" PARENT_SCOPE)
  set(doc ${dir}/doc PARENT_SCOPE)
endfunction()

# Two releases: a title and an introduction to skip, a change too long for one line (wrapped at
# 79 columns, its code marks dropped, its ';' kept), one that fills its line to the 79th column,
# one written over two lines, and dates that are a Monday and a leap day.
run_script(good [==[# Changelog

The changes of every release.

## 2.1.0 - 2027-03-01

- A change long enough that it has to be wrapped onto a second line of the Debian changelog, `code` and a ; semicolon.
- This change fills its first line up to the seventy-ninth column exactly, so the next word wraps.
- A change written
  over two lines.

## 2.0.0 - 2024-02-29

- First.
]==] 2.1.0)
set(expected [==[ormgradient23 (2.1.0) unstable; urgency=medium

  * A change long enough that it has to be wrapped onto a second line of the
    Debian changelog, code and a ; semicolon.
  * This change fills its first line up to the seventy-ninth column exactly, so
    the next word wraps.
  * A change written over two lines.

 -- A Maintainer <a@example.org>  Mon, 01 Mar 2027 00:00:00 +0000

ormgradient23 (2.0.0) unstable; urgency=medium

  * First.

 -- A Maintainer <a@example.org>  Thu, 29 Feb 2024 00:00:00 +0000
]==])
if(NOT status EQUAL 0 OR NOT written STREQUAL expected)
  message(FATAL_ERROR "the good changelog (status ${status}) gave\n${written}\n"
                      "instead of\n${expected}\n${output}")
endif()

# Outside git, the builds' time stamp is the newest release's day, at midnight UTC.
execute_process(COMMAND ${PYTHON} ${SCRIPT} --changelog ${WORK_DIR}/good/CHANGELOG.md
                        --source-date-epoch
                OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
if(NOT epoch STREQUAL "1803859200")
  message(FATAL_ERROR "the good changelog's SOURCE_DATE_EPOCH is ${epoch}, not 1803859200 "
                      "(2027-03-01 00:00:00 UTC)")
endif()

# The copyright file: the machine-readable header, the licence as one paragraph under the Debian
# name of the MIT licence, its copyright line moved into the header.
file(READ ${doc}/copyright copyright)
foreach(pattern
    "^Format: https://www\\.debian\\.org/doc/packaging-manuals/copyright-format/1\\.0/\nUpstream-Name: OrmGradient23\n\nFiles: \\*\nCopyright: 2026 OrmGradient23 developers\nLicense: Expat\n Permission is hereby granted"
    "\n \\.\n THE SOFTWARE IS PROVIDED \"AS IS\""
    " SOFTWARE\\.\n$")
  if(NOT copyright MATCHES "${pattern}")
    message(FATAL_ERROR "the copyright file does not match '${pattern}':\n${copyright}")
  endif()
endforeach()
if(copyright MATCHES "MIT License|Copyright \\(c\\)|License: Expat\n.*\n\n")
  message(FATAL_ERROR "the copyright file keeps the licence's title or copyright line, or "
                      "breaks the licence paragraph:\n${copyright}")
endif()

# Faulty changelogs: each must fail, saying why.
set(entry "## 1.0.0 - 2026-12-22\n\n- The first release.\n")
string(REPEAT "x" 76 long_word)
foreach(case
    "version_behind|${entry}|1.1.0|the newest entry is for 1.0.0, but the project version is 1.1.0"
    "version_ahead|## 1.1.0 - 2026-12-23\n\n- B.\n\n${entry}|1.0.0|the newest entry is for 1.1.0, but the project version is 1.0.0"
    "twice|${entry}\n${entry}|1.0.0|1.0.0 appears twice"
    "too_wide|## 1.0.0 - 2026-12-22\n\n- ${long_word}\n|1.0.0|80 columns where 79 are allowed"
    "no_entry|# Changelog\n|1.0.0|no release entry"
    "heading|## 1.0.0 (2026-12-22)\n\n- A change.\n|1.0.0|a release heading reads"
    "order|## 1.0.0 - 2026-12-22\n\n- A.\n\n## 1.1.0 - 2026-12-23\n\n- B.\n|1.0.0|1.1.0 follows 1.0.0"
    "paragraph|${entry}\nSome prose.\n|1.0.0|:5: expected a change"
    "empty|## 1.0.0 - 2026-12-22\n\n|1.0.0|the entry for 1.0.0 lists no changes"
    "date|## 1.0.0 - 2026-13-22\n\n- A change.\n|1.0.0|no such date 2026-13-22")
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 changelog)
  list(GET fields 2 version)
  list(GET fields 3 message)
  string(REPLACE "\\n" "\n" changelog "${changelog}")
  run_script(${name} "${changelog}" ${version})
  string(FIND "${output}" "${message}" at)
  if(status EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "the changelog '${name}' (status ${status}) did not fail with "
                        "'${message}':\n${output}")
  endif()
endforeach()
message(STATUS "the Debian changelog and copyright: ok")
