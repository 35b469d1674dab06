# Cross-build for 32-bit ARM Linux with Debian's armel toolchain (g++-arm-linux-gnueabi). Its
# compiler and its static C and C++ libraries target ARMv5TE with software floating point, so
# the static program runs on every ARM board from ARMv5 on, the ARMv6 Raspberry Pi 1 and Zero
# included, whatever float ABI the system uses. The armhf toolchain's libraries are ARMv7 code.
# The tests run under qemu-user, with the cross toolchain's directory as the root for the test
# programs' loader.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(CMAKE_CXX_COMPILER arm-linux-gnueabi-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L /usr/arm-linux-gnueabi)

set(CMAKE_FIND_ROOT_PATH /usr/arm-linux-gnueabi)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
