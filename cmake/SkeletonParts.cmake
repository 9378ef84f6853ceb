# The two scanner bodies, joined at build time from skeleton/parts into
# skeleton/scanner.c and skeleton/direct.c of the build tree: the table
# scanner (transit.gen) and the scanner of direct code (direct.gen, for
# --direct) share the parts that read input, keep the memo, count lines and
# print the messages. Every build joins them, also one that takes its
# skeleton files from elsewhere: morv compiles the table scanner in for
# --stats. A part named table_* goes into the table scanner only, one named
# direct_* into the scanner of direct code only, and every other part into
# both; skeleton/parts/head.c says what the shared parts expect of each body.
# A part is NAME.c, unless its name has an extension of its own:
# direct_info.h is read by the generator too.

set(MORV_TABLE_PARTS table_intro head table_states head_rest table_types failed pause scanner_open table_fields fields table_build input table_cursor memo
    slow_path table_walk finish bound trace take init pieces table_lexer tail)
set(MORV_DIRECT_PARTS direct_intro head head_rest direct_info.h direct_types failed pause scanner_open fields input memo finish bound trace
    take direct_quiet direct_step slow_path init pieces tail)

function(morv_joined_skeleton plain)
  set(parts)
  foreach(part IN LISTS ARGN)
    if(NOT part MATCHES "\\.")
      string(APPEND part ".c")
    endif()
    list(APPEND parts ${PROJECT_SOURCE_DIR}/skeleton/parts/${part})
  endforeach()
  list(JOIN parts "|" joined)
  add_custom_command(
    OUTPUT ${PROJECT_BINARY_DIR}/skeleton/${plain}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${PROJECT_BINARY_DIR}/skeleton/${plain} -DPARTS=${joined}
            -P ${PROJECT_SOURCE_DIR}/cmake/JoinSkeleton.cmake
    DEPENDS ${parts} ${PROJECT_SOURCE_DIR}/cmake/JoinSkeleton.cmake
    COMMENT "Joining skeleton ${plain}"
    VERBATIM)
endfunction()

file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/skeleton)
morv_joined_skeleton(scanner.c ${MORV_TABLE_PARTS})
morv_joined_skeleton(direct.c ${MORV_DIRECT_PARTS})
