# Cross build for 64-bit Windows with MinGW-w64 (Debian's mingw-w64 and
# g++-mingw-w64-x86-64), tests off:
#   cmake -S . -B build-windows -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DMORV_BUILD_TESTS=OFF
# The build runs its own morv-skel.exe to scramble the skeleton files, and
# morv_target runs morv.exe, through wine (CMAKE_CROSSCOMPILING_EMULATOR).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MORV_MINGW_PREFIX x86_64-w64-mingw32)
# The POSIX threading variant where Debian offers both: its libstdc++ has
# every part of the C++17 library.
foreach(tool IN ITEMS gcc g++)
  find_program(MORV_MINGW_${tool} NAMES ${MORV_MINGW_PREFIX}-${tool}-posix ${MORV_MINGW_PREFIX}-${tool})
endforeach()
set(CMAKE_C_COMPILER ${MORV_MINGW_gcc})
set(CMAKE_CXX_COMPILER ${MORV_MINGW_g++})
set(CMAKE_RC_COMPILER ${MORV_MINGW_PREFIX}-windres)

# One self-contained executable each: the C and C++ runtimes and the thread
# library linked in, so morv.exe needs no DLL beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

set(CMAKE_FIND_ROOT_PATH /usr/${MORV_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

find_program(MORV_WINE NAMES wine wine64)
if(MORV_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${MORV_WINE})
endif()
