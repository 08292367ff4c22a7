# Cross-builds the Windows programs on Debian with mingw-w64 (the posix-threads compilers,
# which GoogleTest's threads need). Programs are fully static: they import only Windows' own DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Linked by LLVM's lld: its --gc-sections drops far more of the static C++ runtime than GNU ld
# does for PE, which keeps both programs small. This compiler has GNU ld built in
# and ignores -fuse-ld, so the specs file names the linker in its place.
find_program(QUORVANE_LLD ld.lld REQUIRED)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -specs=${CMAKE_CURRENT_LIST_DIR}/mingw-lld.specs")

