# Writes a Debian package's copyright file (machine-readable format) from LICENSE and its
# changelog.gz from every entry of CHANGELOG.md, into OUTPUT_DIR. Fails if the newest entry is
# not for VERSION, so that no package goes out without its changes written down.
# Usage: cmake -DLICENSE=... -DCHANGELOG=... -DNAME=... -DVERSION=... -DSOURCE=... -DMAINTAINER=...
#              -DGZIP=... -DOUTPUT_DIR=... -P PackageDocs.cmake
#
# CHANGELOG.md holds, below its title, one entry per release, newest first: a heading
# "## VERSION - YYYY-MM-DD", then the changes as bullets "- text", each continued on the lines
# that follow it up to a blank line.
cmake_minimum_required(VERSION 3.25)

# Calls the macro CALLBACK for each line of the text in variable TEXT_VARIABLE, with the line in
# LINE and its number in LINE_NUMBER; not through a list, so that a ';' in the text stays as it is.
macro(for_each_line text_variable callback)
  set(rest "${${text_variable}}")
  set(LINE_NUMBER 0)
  while(NOT rest STREQUAL "")
    string(FIND "${rest}" "\n" end)
    if(end EQUAL -1)
      set(LINE "${rest}")
      set(rest "")
    else()
      string(SUBSTRING "${rest}" 0 ${end} LINE)
      math(EXPR end "${end} + 1")
      string(SUBSTRING "${rest}" ${end} -1 rest)
    endif()
    math(EXPR LINE_NUMBER "${LINE_NUMBER} + 1")
    cmake_language(CALL ${callback})
  endwhile()
endmacro()

# The copyright file: the licence text with its copyright line taken out into the header.
file(READ ${LICENSE} licence)
if(NOT licence MATCHES "^MIT License\n\nCopyright \\(c\\) ([^\n]+)\n\n(.*[^\n])\n*$")
  message(FATAL_ERROR "${LICENSE}: expected 'MIT License', a copyright line and the licence text")
endif()
set(copyright_holder "${CMAKE_MATCH_1}")
set(licence_text "${CMAKE_MATCH_2}")
set(copyright "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${NAME}

Files: *
Copyright: ${copyright_holder}
License: Expat
")
macro(add_licence_line)
  if(LINE STREQUAL "")
    string(APPEND copyright " .\n")
  else()
    string(APPEND copyright " ${LINE}\n")
  endif()
endmacro()
for_each_line(licence_text add_licence_line)

# The changelog: each entry in Debian's format, each change a '*' item wrapped at 79 columns.
set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(day_names Sun Mon Tue Wed Thu Fri Sat)
set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)

# Debian wants each entry's timestamp later than the one below it. Releases of the same day take
# that day's first seconds, in order: the oldest 00:00:00, the next 00:00:01, and so on.
function(debian_date year month day later_same_day out)
  math(EXPR m "1${month} - 100")
  math(EXPR d "1${day} - 100")
  if(m LESS 1 OR m GREATER 12 OR d LESS 1 OR d GREATER 31)
    message(FATAL_ERROR "${CHANGELOG}:${LINE_NUMBER}: no such date ${year}-${month}-${day}")
  endif()
  # Sakamoto's day of the week, 0 for Sunday.
  set(y ${year})
  if(m LESS 3)
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR index "${m} - 1")
  list(GET month_offsets ${index} offset)
  list(GET month_names ${index} month_name)
  math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${d}) % 7")
  list(GET day_names ${weekday} day_name)
  if(later_same_day GREATER 59)
    message(FATAL_ERROR "${CHANGELOG}: more than 60 releases on ${year}-${month}-${day}")
  endif()
  if(later_same_day LESS 10)
    set(later_same_day "0${later_same_day}")
  endif()
  set(${out} "${day_name}, ${day} ${month_name} ${year} 00:00:${later_same_day} +0000"
      PARENT_SCOPE)
endfunction()

string(ASCII 1 semicolon)
set(width 79)
function(wrap_item text out)
  string(REPLACE "`" "" text "${text}")
  string(REPLACE ";" "${semicolon}" text "${text}")
  string(REGEX MATCHALL "[^ ]+" words "${text}")
  set(result "")
  set(line "  *")
  foreach(word IN LISTS words)
    string(LENGTH "${line} ${word}" length)
    if(length GREATER width AND NOT line MATCHES "^ +\\*?$")
      string(APPEND result "${line}\n")
      set(line "   ")
    endif()
    string(APPEND line " ${word}")
  endforeach()
  string(APPEND result "${line}\n")
  string(REPLACE "${semicolon}" ";" result "${result}")
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

set(changelog "")
set(entry_version "")
set(entry_items "")
set(item "")
set(newest_version "")

macro(end_item)
  if(NOT item STREQUAL "")
    wrap_item("${item}" wrapped)
    string(APPEND entry_items "${wrapped}")
    set(item "")
  endif()
endmacro()

macro(end_entry)
  end_item()
  if(NOT entry_version STREQUAL "")
    if(entry_items STREQUAL "")
      message(FATAL_ERROR "${CHANGELOG}: the entry for ${entry_version} lists no changes")
    endif()
    if(NOT changelog STREQUAL "")
      string(APPEND changelog "\n")
    endif()
    string(APPEND changelog "${SOURCE} (${entry_version}) unstable; urgency=medium\n\n"
                            "${entry_items}\n -- ${MAINTAINER}  ${entry_date}\n")
  endif()
endmacro()

set(heading "^## ([0-9]+\\.[0-9]+\\.[0-9]+) - ([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
macro(read_changelog_line)
  if(LINE MATCHES "^## ")
    end_entry()
    if(NOT LINE MATCHES "${heading}")
      message(FATAL_ERROR "${CHANGELOG}:${LINE_NUMBER}: a release heading reads "
                          "'## VERSION - YYYY-MM-DD', not '${LINE}'")
    endif()
    set(version "${CMAKE_MATCH_1}")
    # The entries below this one on the same day.
    set(date "${CMAKE_MATCH_2}-${CMAKE_MATCH_3}-${CMAKE_MATCH_4}")
    list(REMOVE_AT release_dates 0)
    set(same_day 0)
    foreach(other IN LISTS release_dates)
      if(other STREQUAL date)
        math(EXPR same_day "${same_day} + 1")
      endif()
    endforeach()
    debian_date(${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4} ${same_day} entry_date)
    if(newest_version STREQUAL "")
      set(newest_version "${version}")
    elseif(NOT version VERSION_LESS entry_version)
      message(FATAL_ERROR "${CHANGELOG}:${LINE_NUMBER}: ${version} follows ${entry_version}; "
                          "the entries go newest first")
    endif()
    set(entry_version "${version}")
    set(entry_items "")
  elseif(entry_version STREQUAL "")
    # The title and any introduction above the first entry.
  elseif(LINE MATCHES "^- (.*)$")
    end_item()
    set(item "${CMAKE_MATCH_1}")
  elseif(LINE MATCHES "^ *([^ ].*)$" AND NOT item STREQUAL "")
    string(APPEND item " ${CMAKE_MATCH_1}")
  elseif(LINE MATCHES "^ *$")
    end_item()
  else()
    message(FATAL_ERROR "${CHANGELOG}:${LINE_NUMBER}: expected a change '- text' or its "
                        "continuation, not '${LINE}'")
  endif()
endmacro()

file(READ ${CHANGELOG} markdown)
string(REGEX MATCHALL "(^|\n)## [^\n]* - [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]" release_dates
       "${markdown}")
list(TRANSFORM release_dates REPLACE "^.* - " "")
for_each_line(markdown read_changelog_line)
end_entry()
if(newest_version STREQUAL "")
  message(FATAL_ERROR "${CHANGELOG}: no release entry '## VERSION - YYYY-MM-DD'")
endif()
if(NOT newest_version STREQUAL "${VERSION}")
  message(FATAL_ERROR "${CHANGELOG}: the newest entry is for ${newest_version}, but the project "
                      "version is ${VERSION}; add an entry '## ${VERSION} - YYYY-MM-DD' at the top")
endif()

file(MAKE_DIRECTORY ${OUTPUT_DIR})
file(WRITE ${OUTPUT_DIR}/copyright "${copyright}")
file(WRITE ${OUTPUT_DIR}/changelog "${changelog}")
execute_process(COMMAND ${GZIP} -9 -n -f ${OUTPUT_DIR}/changelog COMMAND_ERROR_IS_FATAL ANY)
