# The skeleton files: "transit.gen", "direct.gen" and "main.gen" are
# scrambled at build time from the plain texts in skeleton/ with morv-skel,
# then checked: they must decode back to the plain text, and a run must read
# them back whole, with no line longer than 126 characters before its line end.
# A skeleton that fails a check is not written, so the build fails.
# The two scanner bodies are joined from skeleton/parts first
# (cmake/SkeletonParts.cmake).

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

morv_skeleton(${PROJECT_BINARY_DIR}/skeleton/scanner.c transit.gen)
morv_skeleton(${PROJECT_BINARY_DIR}/skeleton/direct.c direct.gen)
morv_skeleton(${PROJECT_SOURCE_DIR}/skeleton/main.c main.gen)

add_custom_target(morv_skeletons ALL
  DEPENDS ${PROJECT_BINARY_DIR}/transit.gen ${PROJECT_BINARY_DIR}/direct.gen ${PROJECT_BINARY_DIR}/main.gen)
# morv_insight joins the table scanner first (it compiles it in for --stats).
add_dependencies(morv_skeletons morv_insight)

# A built morv finds the skeletons of its build tree.
add_dependencies(morv morv_skeletons)
