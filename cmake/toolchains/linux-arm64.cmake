# 64-bit ARM Linux with Debian's cross compiler (g++-aarch64-linux-gnu) and the :arm64 multiarch packages
# of the libraries. They sit beside the host's own in /usr/lib/aarch64-linux-gnu, so no sysroot is needed:
# the cross compiler and CMake's package search look in that folder by the library architecture.
# Test binaries run through qemu's user-mode emulator (ctest, and gtest_discover_tests' listing).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "")

find_program(STORMWARD_QEMU_AARCH64 NAMES qemu-aarch64-static qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${STORMWARD_QEMU_AARCH64})
