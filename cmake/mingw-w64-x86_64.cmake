# Cross-compiles for Windows x64 with Debian's MinGW-w64 packages.
#   cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# scripts/windows-build.sh does this with the right options.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ORVENQ_MINGW_TRIPLE x86_64-w64-mingw32)

# The posix thread model: JUCE and the plug-in use std::thread, std::mutex and
# std::atomic, which the win32 thread model of these packages lacks.
set(CMAKE_C_COMPILER   ${ORVENQ_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ORVENQ_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  ${ORVENQ_MINGW_TRIPLE}-windres)
# The gcc wrappers of ar and ranlib load the LTO plug-in, which archives of
# link-time optimised objects need.
find_program(CMAKE_AR     ${ORVENQ_MINGW_TRIPLE}-gcc-ar-posix REQUIRED)
find_program(CMAKE_RANLIB ${ORVENQ_MINGW_TRIPLE}-gcc-ranlib-posix REQUIRED)

# Libraries and headers only from the MinGW root, but packages from both roots:
# Debian's JUCE package config lives in the host root, and its juceaide is a
# native tool that runs during the build.
set(CMAKE_FIND_ROOT_PATH /usr/${ORVENQ_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# A module that carries its own C and C++ runtimes loads on any Windows without
# MinGW's DLLs beside it.
set(ORVENQ_MINGW_STATIC_RUNTIME "-static -static-libgcc -static-libstdc++")
set(CMAKE_EXE_LINKER_FLAGS_INIT    "${ORVENQ_MINGW_STATIC_RUNTIME}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${ORVENQ_MINGW_STATIC_RUNTIME}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${ORVENQ_MINGW_STATIC_RUNTIME}")

# JUCE's module translation units hold more sections than the default COFF
# object format allows.
set(CMAKE_C_FLAGS_INIT   "-Wa,-mbig-obj")
set(CMAKE_CXX_FLAGS_INIT "-Wa,-mbig-obj")
