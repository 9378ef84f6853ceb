# The skeleton files: "transit.gen", "direct.gen" and "main.gen" are
# scrambled at build time from the plain texts in skeleton/ with morv-skel,
# then checked: they must decode back to the plain text, and a run must read
# them back whole, with no line longer than 126 characters before its line end.
# A skeleton that fails a check is not written, so the build fails.
# The two scanner bodies are first joined from skeleton/parts: the table
# scanner (transit.gen) and the scanner of direct code (direct.gen, for
# --direct) share the parts that read input, keep the memo, count lines and
# print the messages.

set(MORV_TABLE_PARTS table_intro head table_types failed table_fields fields table_build input table_cursor memo
    table_walk finish init table_lexer lexer tail)
set(MORV_DIRECT_PARTS direct_intro head direct_types failed direct_fields fields input memo finish direct_quiet direct_walk init
    direct_lexer lexer tail)

function(morv_joined_skeleton plain)
  set(parts)
  foreach(part IN LISTS ARGN)
    list(APPEND parts ${PROJECT_SOURCE_DIR}/skeleton/parts/${part}.c)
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

function(morv_skeleton source scrambled)
  set(output ${PROJECT_BINARY_DIR}/${scrambled})
  set(work ${PROJECT_BINARY_DIR}/CMakeFiles/morv_skeletons.dir/${scrambled})
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/CMakeFiles/morv_skeletons.dir
    COMMAND morv-skel encode ${source} ${work}
    COMMAND morv-skel decode ${work} ${work}.decoded
    COMMAND ${CMAKE_COMMAND} -E compare_files ${source} ${work}.decoded
    COMMAND morv-skel check ${work} ${source}
    COMMAND ${CMAKE_COMMAND} -E rename ${work} ${output}
    DEPENDS ${source} morv-skel
    COMMENT "Scrambling and checking skeleton ${scrambled}"
    VERBATIM)
endfunction()

file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/skeleton)
morv_joined_skeleton(scanner.c ${MORV_TABLE_PARTS})
morv_joined_skeleton(direct.c ${MORV_DIRECT_PARTS})
morv_skeleton(${PROJECT_BINARY_DIR}/skeleton/scanner.c transit.gen)
morv_skeleton(${PROJECT_BINARY_DIR}/skeleton/direct.c direct.gen)
morv_skeleton(${PROJECT_SOURCE_DIR}/skeleton/main.c main.gen)

add_custom_target(morv_skeletons ALL
  DEPENDS ${PROJECT_BINARY_DIR}/transit.gen ${PROJECT_BINARY_DIR}/direct.gen ${PROJECT_BINARY_DIR}/main.gen)

# A built morv finds the skeletons of its build tree.
add_dependencies(morv morv_skeletons)
