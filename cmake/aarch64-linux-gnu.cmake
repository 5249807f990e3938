# Cross-builds for 64-bit ARM with Debian's cross compiler (g++-aarch64-linux-gnu) and runs what it
# builds under user-mode emulation (qemu-user), so that ctest runs the tests unchanged:
#   cmake -S . -B build/arm --toolchain cmake/aarch64-linux-gnu.cmake -DPIGMORA_BUILD_PROGRAM=OFF ...
# The test command's `arm` stage does exactly this. The target's libraries live under the cross
# compiler's sysroot; nothing is looked up on the host but programs.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(PIGMORA_AARCH64_SYSROOT /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH ${PIGMORA_AARCH64_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -L points the emulator's dynamic loader at the sysroot's C and C++ libraries.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L ${PIGMORA_AARCH64_SYSROOT})
