# SPDX-License-Identifier: MIT
# The web build's toolchain: Debian's emscripten, whose programs (and CMake's try-run checks, and
# the tests) run under the machine's node. Its node glue takes its modules from Debian's
# /usr/share/nodejs; node's own fetch is turned off, as the glue predates it.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
set(ENV{NODE_PATH} /usr/share/nodejs)
find_program(TAGWRIGHT_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${TAGWRIGHT_NODE};--no-experimental-fetch" CACHE STRING "" FORCE)
# emcc's own JavaScript passes at link time need the same modules.
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
