# Run by the build (cmake -P, from package.cmake): the packages' changelogs, from CHANGELOG.md,
# where the history is written once: every release up to the one being built, newest first, with
# each of its items and its date, in Debian's format and in the RPM package's; and the manual
# pages, dated as CHANGELOG.md dates the release built. CHANGELOG.md keeps the form of "Keep a
# Changelog": "## [VERSION] - YYYY-MM-DD", "### Kind" and "- item" lines continued by lines
# indented by two spaces; a line of another form stops the build, so that no item is lost on the
# way.
#
# Takes CHANGELOG, PROJECT_NAME, PROJECT_VERSION, MAINTAINER, DEBIAN_OUTPUT, RPM_OUTPUT, and
# LANGUAGES with PAGE_TEMPLATE and PAGE_OUTPUT, in which LANGUAGE stands for each language.

set(month_abbreviations Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(month_names January February March April May June July August September October November
                December)
set(weekday_abbreviations Thu Fri Sat Sun Mon Tue Wed)

# The weekday of a date, by the days since 1970-01-01 (a Thursday), counted as in Howard
# Hinnant's days_from_civil.
function(weekday_of year month day out)
  # The year taken to begin in March, so that a leap day ends it.
  if(month LESS_EQUAL 2)
    math(EXPR shifted_year "${year} - 1")
    math(EXPR shifted_month "${month} + 9")
  else()
    set(shifted_year ${year})
    math(EXPR shifted_month "${month} - 3")
  endif()
  math(EXPR era "${shifted_year} / 400")
  math(EXPR year_of_era "${shifted_year} - ${era} * 400")
  math(EXPR day_of_year "(153 * ${shifted_month} + 2) / 5 + ${day} - 1")
  math(EXPR day_of_era
       "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
  math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
  math(EXPR index "${days} % 7")
  list(GET weekday_abbreviations ${index} weekday)
  set(${out} "${weekday}" PARENT_SCOPE)
endfunction()

# The value of the variable named TEXT_VARIABLE up to the first SEPARATOR into PIECE_VARIABLE,
# and what follows the separator left in TEXT_VARIABLE: with string(FIND), not as a list, which
# a semicolon or a bracket in the text would split or join.
function(take_up_to separator text_variable piece_variable)
  set(text "${${text_variable}}")
  string(FIND "${text}" "${separator}" end)
  if(end EQUAL -1)
    set(${piece_variable} "${text}" PARENT_SCOPE)
    set(${text_variable} "" PARENT_SCOPE)
  else()
    string(SUBSTRING "${text}" 0 ${end} piece)
    math(EXPR end "${end} + 1")
    string(SUBSTRING "${text}" ${end} -1 rest)
    set(${piece_variable} "${piece}" PARENT_SCOPE)
    set(${text_variable} "${rest}" PARENT_SCOPE)
  endif()
endfunction()

# TEXT broken into lines of at most 80 bytes, the first after FIRST_PREFIX, the others after
# NEXT_PREFIX, each ending in a newline. Words are cut at spaces.
function(wrap text first_prefix next_prefix out)
  set(wrapped "")
  set(line "${first_prefix}")
  set(line_has_word FALSE)
  while(NOT text STREQUAL "")
    take_up_to(" " text word)
    string(LENGTH "${line} ${word}" length)
    if(line_has_word AND length GREATER 80)
      string(APPEND wrapped "${line}\n")
      set(line "${next_prefix}${word}")
    elseif(line_has_word)
      string(APPEND line " ${word}")
    else()
      string(APPEND line "${word}")
    endif()
    set(line_has_word TRUE)
  endwhile()
  set(${out} "${wrapped}${line}\n" PARENT_SCOPE)
endfunction()

# The item read so far, if any, as one entry of each changelog.
macro(write_item)
  if(NOT item STREQUAL "")
    wrap("${kind}: ${item}" "  * " "    " debian_item)
    string(APPEND debian "${debian_item}")
    # rpmbuild expands macros in the changelog.
    string(REPLACE "%" "%%" rpm_item "${kind}: ${item}")
    wrap("${rpm_item}" "- " "  " rpm_item)
    string(APPEND rpm "${rpm_item}")
    set(item "")
  endif()
endmacro()

# The end of the release read so far, if any.
macro(write_release_end)
  if(NOT release STREQUAL "")
    string(APPEND debian "\n -- ${maintainer}  ${debian_date}\n")
    set(release "")
  endif()
endmacro()

# Writes DEBIAN_OUTPUT and RPM_OUTPUT from CHANGELOG, for PACKAGE at VERSION by MAINTAINER.
function(write_package_changelogs changelog package version maintainer debian_output rpm_output)
  file(READ "${changelog}" content)
  set(debian "")
  set(rpm "")
  set(release "")
  set(kind "")
  set(item "")
  set(built_release_date "")
  # Every release's date, newest first: Debian wants each entry later than the one before, so
  # that one of several releases on the same day is dated a minute after the next older one.
  string(REGEX MATCHALL "\n## \\[[^]\n]+\\] - [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]" headings
               "\n${content}")
  set(release_dates "")
  foreach(heading IN LISTS headings)
    string(REGEX MATCH "[0-9-]+$" date "${heading}")
    list(APPEND release_dates "${date}")
  endforeach()
  set(release_index -1)
  # Line by line, as wrap() goes word by word.
  while(NOT content STREQUAL "")
    take_up_to("\n" content line)

    # An item ends at the next item, an empty line, a heading.
    if(NOT line MATCHES "^  [^ ]")
      write_item()
    endif()
    if(line MATCHES "^## ")
      write_release_end()
      set(kind "")
    endif()

    if(line MATCHES "^## \\[([^]]+)\\] - ([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
      math(EXPR release_index "${release_index} + 1")
      set(dated_release "${CMAKE_MATCH_1}")
      set(year "${CMAKE_MATCH_2}")
      set(padded_month "${CMAKE_MATCH_3}")
      set(padded_day "${CMAKE_MATCH_4}")
      # Without the leading zero, which math() would read as octal.
      string(REGEX REPLACE "^0" "" month "${padded_month}")
      string(REGEX REPLACE "^0" "" day "${padded_day}")
      # A release after the one being built is not in its package.
      if(dated_release VERSION_GREATER version)
        continue()
      endif()
      set(release "${dated_release}")
      math(EXPR month_index "${month} - 1")
      list(GET month_abbreviations ${month_index} month_abbreviation)
      weekday_of(${year} ${month} ${day} weekday)
      if(release VERSION_EQUAL version)
        list(GET month_names ${month_index} month_name)
        set(built_release_date "${month_name} ${day}, ${year}")
      endif()
      set(minutes 0)
      list(SUBLIST release_dates ${release_index} -1 older_dates)
      list(POP_FRONT older_dates)
      foreach(older_date IN LISTS older_dates)
        if(older_date STREQUAL "${year}-${padded_month}-${padded_day}")
          math(EXPR minutes "${minutes} + 1")
        endif()
      endforeach()
      if(minutes GREATER_EQUAL 60)
        message(FATAL_ERROR "${changelog}: too many releases on ${year}-${padded_month}-${padded_day} for a minute each")
      endif()
      string(LENGTH "${minutes}" digits)
      if(digits EQUAL 1)
        set(minutes "0${minutes}")
      endif()
      set(debian_date "${weekday}, ${padded_day} ${month_abbreviation} ${year} 00:${minutes}:00 +0000")
      if(NOT debian STREQUAL "")
        string(APPEND debian "\n")
        string(APPEND rpm "\n")
      endif()
      string(APPEND debian "${package} (${release}) unstable; urgency=medium\n\n")
      string(APPEND rpm
             "* ${weekday} ${month_abbreviation} ${padded_day} ${year} ${maintainer} - ${release}-1\n")
    elseif(line MATCHES "^## ")
      if(NOT line STREQUAL "## [Unreleased]")
        message(FATAL_ERROR
                "${changelog}: a release heading not of the form \"## [VERSION] - YYYY-MM-DD\": ${line}")
      endif()
    elseif(release STREQUAL "")
      # The title and the words before the first release, what is not released yet, and the
      # releases after the one being built.
    elseif(line MATCHES "^### (.+)$")
      set(kind "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^- (.+)$")
      if(kind STREQUAL "")
        message(FATAL_ERROR "${changelog}: an item of ${release} before a \"### \" heading: ${line}")
      endif()
      set(item "${CMAKE_MATCH_1}")
    elseif(NOT item STREQUAL "" AND line MATCHES "^  ([^ ].*)$")
      string(APPEND item " ${CMAKE_MATCH_1}")
    elseif(NOT line STREQUAL "")
      message(FATAL_ERROR
              "${changelog}: a line of ${release} that is neither a heading nor an item: ${line}")
    endif()
  endwhile()
  write_item()
  write_release_end()
  if(built_release_date STREQUAL "")
    message(FATAL_ERROR "${changelog} has no dated release ${version}")
  endif()

  file(WRITE "${debian_output}" "${debian}")
  file(WRITE "${rpm_output}" "${rpm}")
  set(release_date_for_pages "${built_release_date}" PARENT_SCOPE)
endfunction()

write_package_changelogs("${CHANGELOG}" "${PROJECT_NAME}" "${PROJECT_VERSION}" "${MAINTAINER}"
                         "${DEBIAN_OUTPUT}" "${RPM_OUTPUT}")
# The pages name the version they describe, in the text and in the footer.
string(REPLACE "," ";" languages "${LANGUAGES}")
foreach(language IN LISTS languages)
  string(REPLACE LANGUAGE "${language}" template "${PAGE_TEMPLATE}")
  string(REPLACE LANGUAGE "${language}" page "${PAGE_OUTPUT}")
  configure_file("${template}" "${page}" @ONLY)
  # Newer than what it was made from, also when its text is the same, so that the build does
  # not run this again.
  file(TOUCH "${page}")
endforeach()
