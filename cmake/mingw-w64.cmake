# Cross build for 64-bit Windows with Debian's MinGW-w64 (posix threads variant, so that
# std::thread and std::mutex exist). The libraries MES links are looked for only in
# MES_WIN_PREFIX, where packaging/windows/deps.sh installs the Windows builds it makes from
# Debian's source packages, and in MinGW's own sysroot.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(MES_WIN_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MES_WIN_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MES_WIN_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${MES_WIN_TRIPLET}-windres)

if(NOT MES_WIN_PREFIX AND DEFINED ENV{MES_WIN_PREFIX})
    set(MES_WIN_PREFIX $ENV{MES_WIN_PREFIX})
endif()
set(MES_WIN_PREFIX "${MES_WIN_PREFIX}" CACHE PATH "Where the Windows builds of the libraries are")
# Try-compile projects see the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MES_WIN_PREFIX)

set(CMAKE_FIND_ROOT_PATH ${MES_WIN_PREFIX} /usr/${MES_WIN_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads only the prefix's .pc files and MinGW's (zlib), never the build machine's.
set(ENV{PKG_CONFIG_LIBDIR}
    "${MES_WIN_PREFIX}/lib/pkgconfig:${MES_WIN_PREFIX}/share/pkgconfig:/usr/${MES_WIN_TRIPLET}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# The prefix's include folder plays the part of /usr/include on Linux: headers named with their
# folder ("polyclipping/clipper.hpp") are found there.
if(MES_WIN_PREFIX)
    set(CMAKE_C_FLAGS_INIT "-isystem ${MES_WIN_PREFIX}/include")
    set(CMAKE_CXX_FLAGS_INIT "-isystem ${MES_WIN_PREFIX}/include")
endif()

# Boost is a header folder and one static library, without CMake package files.
set(Boost_NO_BOOST_CMAKE ON)
set(Boost_USE_STATIC_LIBS ON)

# Test programs run under Wine on the build machine.
find_program(MES_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(MES_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${MES_WINE})
endif()
