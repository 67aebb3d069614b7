# Cross build for 64-bit Windows with Debian's mingw-w64 compilers (g++-mingw-w64-x86-64-posix).
# Its long double is the x87 format, so the engine runs on the native extended arithmetic as on
# x86-64 Linux. The programs are linked statically (the C++ and thread run-times included), so
# that each .exe runs alone, under Wine too. Test programs run under Wine: Debian's wine64 package
# keeps its loader out of the PATH, so dpkg says where it is.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingwTriple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingwTriple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingwTriple}-g++-posix)
set(CMAKE_RC_COMPILER ${mingwTriple}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingwTriple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  execute_process(COMMAND dpkg --listfiles wine64 OUTPUT_VARIABLE wineFiles ERROR_QUIET)
  string(REGEX MATCH "[^\n]*/wine64\n" wineLoader "${wineFiles}")
  string(STRIP "${wineLoader}" wineLoader)
  if(wineLoader)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${wineLoader})
  endif()
endif()
