# morv_target(NAME SPEC OUTPUT [NO_GNU_MESSAGES] [OPTIONS option...])
#
# Generates the scanner OUTPUT from the specification SPEC at build time, in
# the way FLEX_TARGET does for flex. Relative paths: SPEC from the current
# source directory, OUTPUT (and a --header-file value) from the current
# binary directory. Every run has a working directory of its own,
# morv_NAME in the current binary directory, which also receives the data
# file dfaN.tbl of a -h run. The skeleton files are the ones MORV was built or
# installed with (MORV_SKELETON_DIR in the run's environment), and the command
# depends on them, on the executable and on SPEC. The run gets
# --gnu-messages, so that an error in SPEC shows in the build log as
# FILE:LINE:COLUMN: error: TEXT, which IDEs follow; NO_GNU_MESSAGES leaves it
# out. In a cross build, a MORV built for the system built for (morv.exe in
# a MinGW-w64 build) runs through CMAKE_CROSSCOMPILING_EMULATOR.
#
# morv_target(NAME FLEX_FILE OUTPUT FLEX_SYNTAX [NO_GNU_MESSAGES] [OPTIONS option...])
# takes a flex specification instead (FLEX_SYNTAX before OPTIONS): the run
# converts it with morv-flex into morv_NAME/NAME.morv and runs morv on that,
# with the morv options the conversion calls for (-c, --token-codes, ...)
# ahead of OPTIONS. The command depends on the flex file, so a change to it
# reruns both; morv's dependency file names the converted file.
#
# Sets, in the caller's scope:
#   MORV_NAME_DEFINED        TRUE
#   MORV_NAME_INPUT          SPEC as an absolute path
#   MORV_NAME_OUTPUTS        OUTPUT, the header of --header-file FILE and,
#                            under -h, the data file
#   MORV_NAME_OUTPUT_HEADER  the header, with --header-file only
#   MORV_NAME_DATA_FILE      the data file, with -h only
# The generated C file gets the compile definition huge= (the table
# declaration of -h carries the 16-bit keyword huge).

# Under -h the data file is named after the version number, the number of the
# last -s option that has text after it, read like atoi (no digits give 0).
function(_morv_version_number result)
  set(number 0)
  foreach(option IN LISTS ARGN)
    if(option MATCHES "^-s(.+)$")
      set(number 0)
      if(CMAKE_MATCH_1 MATCHES "^[ \t\n\r]*[+]?([0-9]+)")
        math(EXPR number "${CMAKE_MATCH_1}")
      endif()
    endif()
  endforeach()
  set(${result} ${number} PARENT_SCOPE)
endfunction()

function(morv_target name spec output)
  cmake_parse_arguments(PARSE_ARGV 3 arg "NO_GNU_MESSAGES" "" "OPTIONS")
  # FLEX_SYNTAX: a flex file, converted at build time (see the head of this file).
  set(flex_syntax)
  if("FLEX_SYNTAX" IN_LIST arg_UNPARSED_ARGUMENTS)
    list(REMOVE_ITEM arg_UNPARSED_ARGUMENTS FLEX_SYNTAX)
    set(flex_syntax TRUE)
  endif()
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "morv_target(${name}): unexpected arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT TARGET MORV::morv)
    message(FATAL_ERROR "morv_target(${name}): no MORV::morv; use find_package(MORV) first")
  endif()
  get_filename_component(spec "${spec}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(output "${output}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  set(work "${CMAKE_CURRENT_BINARY_DIR}/morv_${name}")
  file(MAKE_DIRECTORY "${work}")

  # Under FLEX_SYNTAX the command runs morv-flex, which writes the converted
  # file and then runs morv on it; otherwise morv reads SPEC itself.
  set(flex_run)
  set(flex_depends)
  set(morv_spec "${spec}")
  if(flex_syntax)
    if(NOT TARGET MORV::morv-flex)
      message(FATAL_ERROR "morv_target(${name}): FLEX_SYNTAX needs MORV::morv-flex")
    endif()
    set(morv_spec "${work}/${name}.morv")
    set(flex_run "$<TARGET_FILE:MORV::morv-flex>" "${spec}" -o "${morv_spec}" --quiet --run)
    set(flex_depends MORV::morv-flex)
  endif()

  # The walk reads OPTIONS as morv reads its command line: letter options are
  # matched on their first two characters; a long option that takes a value
  # is written "--name VALUE" or "--name=VALUE", and the next argument is its
  # value only when it does not begin with "-" (or is "-" itself); after "--"
  # every argument is a name. OUTPUT is the third argument, never --output.
  set(options)
  set(outputs "${output}")
  set(header)
  set(data_file)
  set(no_main)
  set(direct)
  # tests/e2e/help_version_test.cpp checks this list against morv --help.
  set(takes_value --output --header-file --depfile --lexer-name --try --graph --graph-rule --diff --max-states)
  set(value_of)
  set(names_only)
  foreach(option IN LISTS arg_OPTIONS)
    if(value_of AND (NOT option MATCHES "^-" OR option STREQUAL "-"))
      if(value_of STREQUAL "--header-file")
        get_filename_component(option "${option}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
        set(header "${option}")
        list(APPEND outputs "${header}")
      endif()
      set(value_of)
      list(APPEND options "${option}")
      continue()
    endif()
    set(value_of)
    if(names_only)
    elseif(option STREQUAL "--")
      set(names_only TRUE)
    elseif(option MATCHES "^--output(=|$)")
      message(FATAL_ERROR "morv_target(${name}): OUTPUT is the third argument; OPTIONS cannot hold --output")
    elseif(option MATCHES "^--header-file=(.*)$")
      get_filename_component(header "${CMAKE_MATCH_1}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
      list(APPEND outputs "${header}")
      set(option "--header-file=${header}")
    elseif(option IN_LIST takes_value)
      set(value_of "${option}")
    elseif(option MATCHES "^-h")
      set(data_file TRUE)
    elseif(option MATCHES "^-n")
      set(no_main TRUE)
    elseif(option STREQUAL "--direct")
      set(direct TRUE)
    endif()
    list(APPEND options "${option}")
  endforeach()
  if(NOT arg_NO_GNU_MESSAGES AND NOT "--gnu-messages" IN_LIST options)
    list(APPEND options --gnu-messages)
  endif()
  if(data_file)
    _morv_version_number(number ${arg_OPTIONS})
    set(data_file "${work}/dfa${number}.tbl")
    list(APPEND outputs "${data_file}")
  endif()

  # Where the generator can read a dependency file, the run writes one that
  # names the skeleton files it really read.
  set(depfile_arguments)
  if(CMAKE_GENERATOR MATCHES "Ninja" OR (CMAKE_GENERATOR MATCHES "Makefiles" AND NOT CMAKE_VERSION VERSION_LESS 3.20))
    set(depfile "${work}/${name}.d")
    list(PREPEND options --depfile "${depfile}")  # before any "--" of OPTIONS
    set(depfile_arguments DEPFILE "${depfile}")
  endif()

  get_target_property(skeleton_dir MORV::morv MORV_SKELETON_DIR)
  get_target_property(skeleton_files MORV::morv MORV_SKELETON_FILES)
  if(no_main)  # -n: the run reads no main function
    list(FILTER skeleton_files EXCLUDE REGEX "main\\.gen$")
  endif()
  if(NOT direct)  # the scanner of direct code, read under --direct only
    list(FILTER skeleton_files EXCLUDE REGEX "direct\\.gen$")
  endif()
  # A MORV built for the system that this build cross-compiles for (a
  # Windows morv.exe in a MinGW-w64 build on Linux) runs through the build's
  # emulator (wine); a MORV of the build machine runs as it is.
  set(emulator)
  get_target_property(morv_system MORV::morv MORV_SYSTEM_NAME)
  if(CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR AND morv_system STREQUAL CMAKE_SYSTEM_NAME)
    set(emulator ${CMAKE_CROSSCOMPILING_EMULATOR})
  endif()
  cmake_policy(PUSH)
  if(POLICY CMP0116)
    cmake_policy(SET CMP0116 NEW)  # the dependency file holds absolute paths
  endif()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND "${CMAKE_COMMAND}" -E env "MORV_SKELETON_DIR=${skeleton_dir}"
            ${emulator} ${flex_run} "$<TARGET_FILE:MORV::morv>" "${morv_spec}" "${output}" ${options}
    DEPENDS "${spec}" MORV::morv ${flex_depends} ${skeleton_files}
    ${depfile_arguments}
    WORKING_DIRECTORY "${work}"
    COMMENT "Generating scanner ${name} from ${spec} with MORV"
    VERBATIM)
  cmake_policy(POP)
  set_property(SOURCE "${output}" APPEND PROPERTY COMPILE_DEFINITIONS "huge=")

  set(MORV_${name}_DEFINED TRUE PARENT_SCOPE)
  set(MORV_${name}_INPUT "${spec}" PARENT_SCOPE)
  set(MORV_${name}_OUTPUTS "${outputs}" PARENT_SCOPE)
  if(header)
    set(MORV_${name}_OUTPUT_HEADER "${header}" PARENT_SCOPE)
  endif()
  if(data_file)
    set(MORV_${name}_DATA_FILE "${data_file}" PARENT_SCOPE)
  endif()
endfunction()
