# Cross build for 64-bit ARM Linux (the phone's processor) with Debian's cross compiler and the
# arm64 multiarch libraries: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake.
# Programs built here run under qemu-aarch64; CMake prepends it where it runs a built program.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

find_program(QG_QEMU_AARCH64 qemu-aarch64)
if(QG_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QG_QEMU_AARCH64})
endif()

# Multiarch: the target's libraries live beside the build machine's under /usr/lib/aarch64-linux-gnu,
# so the root stays /, and pkg-config reads only the target's .pc files, after those of the build
# folder's multiarch/pkgconfig (where scripts/test-arm64 joins libraries Debian cannot install for
# two architectures at once). Set here, not by the caller, so that a re-run of CMake by the build
# sees the same.
# CMake reads this file again for its in-process compiler checks, whose build folder is another and
# whose changes to the environment stay: a setting already made is kept, never replaced.
if(NOT "$ENV{PKG_CONFIG_LIBDIR}" MATCHES "aarch64-linux-gnu")
  set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
endif()
if(IS_DIRECTORY "${CMAKE_BINARY_DIR}/multiarch/pkgconfig" AND NOT "$ENV{PKG_CONFIG_LIBDIR}" MATCHES "multiarch/pkgconfig")
  set(ENV{PKG_CONFIG_LIBDIR} "${CMAKE_BINARY_DIR}/multiarch/pkgconfig:$ENV{PKG_CONFIG_LIBDIR}")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
