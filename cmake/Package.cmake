# The CMake package of MORV: find_package(MORV) after an install, or the same
# names when a project builds MORV in its own tree with add_subdirectory.
# Either way MORV::morv is the generator and carries, as the properties
# MORV_SKELETON_DIR and MORV_SKELETON_FILES, the skeleton files that
# morv_target runs it with.

include(CMakePackageConfigHelpers)
# The files to install are made out of find_package's way: a build directory
# on the PATH must not offer a package whose paths are those of an install.
set(MORV_PACKAGE_BUILD_DIR ${PROJECT_BINARY_DIR}/CMakeFiles/MORVPackage)
set(MORV_SKELETON_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/morv)
set(MORV_PACKAGE_INSTALL_DIR lib/cmake/MORV)  # an executable: the same for every architecture
configure_package_config_file(
  ${PROJECT_SOURCE_DIR}/cmake/MORVConfig.cmake.in ${MORV_PACKAGE_BUILD_DIR}/MORVConfig.cmake
  INSTALL_DESTINATION ${MORV_PACKAGE_INSTALL_DIR}
  PATH_VARS CMAKE_INSTALL_BINDIR MORV_SKELETON_INSTALL_DIR)
write_basic_package_version_file(
  ${MORV_PACKAGE_BUILD_DIR}/MORVConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)
install(FILES ${MORV_PACKAGE_BUILD_DIR}/MORVConfig.cmake ${MORV_PACKAGE_BUILD_DIR}/MORVConfigVersion.cmake
              ${PROJECT_SOURCE_DIR}/cmake/MORVTarget.cmake
        DESTINATION ${MORV_PACKAGE_INSTALL_DIR})

# The same in the build tree: the skeleton files are made beside the build's
# morv, and building morv makes them.
add_executable(MORV::morv ALIAS morv)
set_target_properties(morv PROPERTIES
  MORV_SKELETON_DIR ${PROJECT_BINARY_DIR}
  MORV_SYSTEM_NAME ${CMAKE_SYSTEM_NAME}
  MORV_SKELETON_FILES "${PROJECT_BINARY_DIR}/transit.gen;${PROJECT_BINARY_DIR}/direct.gen;${PROJECT_BINARY_DIR}/main.gen")
# The converter from flex's format, for morv_target's FLEX_SYNTAX.
add_executable(MORV::morv-flex ALIAS morv-flex)
include(${PROJECT_SOURCE_DIR}/cmake/MORVTarget.cmake)
if(NOT CMAKE_SOURCE_DIR STREQUAL PROJECT_SOURCE_DIR)
  set(MORV_EXECUTABLE $<TARGET_FILE:morv> PARENT_SCOPE)
  set(MORV_VERSION ${PROJECT_VERSION} PARENT_SCOPE)
  set(MORV_FLEX_EXECUTABLE $<TARGET_FILE:morv-flex> PARENT_SCOPE)
endif()
