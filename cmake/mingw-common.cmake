# Shared part of the two MinGW toolchain files: compilers, search roots and
# the Wine loader that runs the cross-built tests.
find_program(KORVANE_CXX NAMES ${KORVANE_TRIPLE}-g++-win32 ${KORVANE_TRIPLE}-g++ REQUIRED)
find_program(KORVANE_CC NAMES ${KORVANE_TRIPLE}-gcc-win32 ${KORVANE_TRIPLE}-gcc REQUIRED)
find_program(KORVANE_RC NAMES ${KORVANE_TRIPLE}-windres REQUIRED)
set(CMAKE_CXX_COMPILER ${KORVANE_CXX})
set(CMAKE_C_COMPILER ${KORVANE_CC})
set(CMAKE_RC_COMPILER ${KORVANE_RC})
set(CMAKE_FIND_ROOT_PATH /usr/${KORVANE_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Debian's wine packages put a loader per bitness in the wine library folder.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
  set(_loader wine64)
else()
  set(_loader wine)
endif()
find_program(KORVANE_WINE_LOADER NAMES ${_loader}
  HINTS /usr/lib/wine /usr/libexec/wine NO_DEFAULT_PATH)
if(KORVANE_WINE_LOADER)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KORVANE_WINE_LOADER})
endif()
