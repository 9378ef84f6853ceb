# The skeleton files: "transit.gen" and "main.gen" are scrambled at build
# time from the plain texts in skeleton/ with morv-skel, then checked: they
# must decode back to the plain text, and a run must read them back whole,
# with no line longer than 126 characters before its line end.
# A skeleton that fails a check is not written, so the build fails.

function(morv_skeleton plain scrambled)
  set(source ${PROJECT_SOURCE_DIR}/skeleton/${plain})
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

morv_skeleton(scanner.c transit.gen)
morv_skeleton(main.c main.gen)

add_custom_target(morv_skeletons ALL
  DEPENDS ${PROJECT_BINARY_DIR}/transit.gen ${PROJECT_BINARY_DIR}/main.gen)

# A built morv finds the skeletons of its build tree.
add_dependencies(morv morv_skeletons)
