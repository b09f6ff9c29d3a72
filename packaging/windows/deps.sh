#!/usr/bin/env bash
# Builds the Windows (x86_64, MinGW-w64) versions of the libraries MES links, from Debian 12's
# own source packages at pinned versions, into a cache folder outside the clone:
#
#   ${MES_WIN_CACHE:-$HOME/.cache/mes-windows}/
#     src/<package>_<version>/   unpacked Debian sources (kept; fetched once per version)
#     prefix/                    headers, import libraries, DLLs, pkg-config files
#     prefix/licences/<package>  each library's debian/copyright, shipped with the package
#     prefix/.stamps/<step>      the version and recipe each step was built from
#     prefix/.key                the script that last completed every step
#
# A second run with the same versions and recipe does nothing; after a change, the step that
# changed and the ones after it (which may link it) are built again. Nothing is downloaded except
# through apt-get source from the Debian archive.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
cache=${MES_WIN_CACHE:-$HOME/.cache/mes-windows}
prefix=$cache/prefix
jobs=${MES_WIN_JOBS:-2}
triplet=x86_64-w64-mingw32

# Pinned versions: Debian 12 (bookworm) source packages from the main archive (the security
# archive serves no sources to apt-get source here), the versions the Linux build uses or one
# security update older.
PACKAGES=(
    libpng1.6=1.6.39-2+deb12u5
    libjpeg-turbo=1:2.1.5-2
    freetype=2.12.1+dfsg-5+deb12u4
    harfbuzz=6.0.0+dfsg-3
    libsdl2=2.26.5+dfsg-1
    libsdl2-image=2.6.3+dfsg-1
    libsdl2-ttf=2.20.1+dfsg-2
    boost1.74=1.74.0+ds1-21
    libpolyclipping=6.4.2-7
    googletest=1.12.1-0.2
)
# Raised whenever a recipe below changes, so that the prefix is built again.
RECIPE=1

# Any change to this script looks at every step again; the steps' own keys decide what is built.
key="$(sha256sum "$0" | cut -d" " -f1)"
if [ -f "$prefix/.key" ] && [ "$(cat "$prefix/.key")" = "$key" ]; then
    exit 0
fi

# The tools the recipes need, from Debian.
MES_DEPS_EXTRA="g++-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev dpkg-dev ${MES_DEPS_EXTRA:-}" \
    "$root/tools/deps.sh"

# apt-get source needs a deb-src entry; add one for bookworm when none is there.
if ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    $SUDO tee /etc/apt/sources.list.d/mes-windows-src.sources >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    $SUDO apt-get update -qq
fi

mkdir -p "$cache/src" "$cache/build" "$prefix/licences" "$prefix/bin" "$prefix/.stamps"

# step ID KEY COMMAND...: runs the command unless the step was built with the same key and
# nothing before it was built again.
dirty=0
step() {
    local id=$1 key="$2 recipe $RECIPE"
    shift 2
    local stamp=$prefix/.stamps/$id
    if [ $dirty = 0 ] && [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$key" ]; then
        return 0
    fi
    dirty=1
    rm -f "$prefix/.key"
    "$@"
    echo "$key" >"$stamp"
}

# fetch PKG=VERSION: prints the unpacked source folder, fetching it the first time.
fetch() {
    local pkg=${1%%=*} ver=${1#*=}
    local dir=$cache/src/${pkg}_${ver#*:}
    if [ ! -f "$dir/.done" ]; then
        rm -rf "$dir"
        mkdir -p "$dir"
        (cd "$dir" && apt-get source -qq --only-source "$pkg=$ver" >/dev/null 2>"$dir/.log") || {
            echo "apt-get source $pkg=$ver failed:" >&2
            cat "$dir/.log" >&2
            exit 1
        }
        touch "$dir/.done"
    fi
    local src
    src=$(find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n 1)
    cp "$src/debian/copyright" "$prefix/licences/$pkg"
    echo "$src"
}

# cmake_dep PKG=VERSION [SUBDIR] -- CMAKE_ARGS...: configure, build and install with CMake.
cmake_dep() {
    local wanted=$1 sub=""
    shift
    if [ "$1" != "--" ]; then sub=$1; shift; fi
    shift
    local src name=${wanted%%=*}
    src=$(fetch "$wanted")
    echo "== $name"
    nice -n 19 cmake -S "$src/$sub" -B "$cache/build/$name" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DMES_WIN_PREFIX="$prefix" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_PREFIX_PATH="$prefix" "$@" >"$cache/build/$name.log" 2>&1 ||
        { tail -n 40 "$cache/build/$name.log"; exit 1; }
    nice -n 19 cmake --build "$cache/build/$name" -j "$jobs" >>"$cache/build/$name.log" 2>&1 ||
        { tail -n 40 "$cache/build/$name.log"; exit 1; }
    cmake --install "$cache/build/$name" >>"$cache/build/$name.log" 2>&1 ||
        { tail -n 40 "$cache/build/$name.log"; exit 1; }
}

version_of() {
    local p
    for p in "${PACKAGES[@]}"; do
        [ "${p%%=*}" = "$1" ] && { echo "$p"; return; }
    done
    echo "no pinned version for $1" >&2
    exit 1
}

shared=(-DBUILD_SHARED_LIBS=ON)
mingw=/usr/$triplet
zlib=(-DZLIB_LIBRARY=$mingw/lib/libz.dll.a -DZLIB_INCLUDE_DIR=$mingw/include)

# zlib is the one library Debian ships built for Windows (libz-mingw-w64-dev, from the same
# zlib source); its Debian source package has no Windows resource files to build it again.
zlib_step() {
    cp $mingw/lib/zlib1.dll "$prefix/bin/"
    cp /usr/share/doc/libz-mingw-w64/copyright "$prefix/licences/zlib"
}
step zlib "$(dpkg-query -W -f='${Version}' libz-mingw-w64-dev)" zlib_step

v=$(version_of libpng1.6)
step libpng "$v" cmake_dep "$v" -- -DPNG_SHARED=ON -DPNG_STATIC=OFF -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF "${zlib[@]}"

v=$(version_of libjpeg-turbo)
step libjpeg-turbo "$v" cmake_dep "$v" -- -DWITH_SIMD=OFF -DENABLE_STATIC=OFF -DWITH_TURBOJPEG=OFF

v=$(version_of freetype)
step freetype "$v" cmake_dep "$v" -- "${shared[@]}" -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON \
    "${zlib[@]}"

# HarfBuzz with FreeType (SDL2_ttf shapes Thai through hb-ft) and nothing else.
v=$(version_of harfbuzz)
step harfbuzz "$v" cmake_dep "$v" -- "${shared[@]}" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF \
    -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_SUBSET=OFF \
    -DHB_BUILD_TESTS=OFF

sdl_step() {
    cmake_dep "$1" -- -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF
    # MES defines its own main() and stays a console program for its tests: no SDL2main, no
    # "main=SDL_main" rename and no -mwindows from pkg-config (the editor sets its subsystem).
    sed -i -e 's/-Dmain=SDL_main//g' -e 's/-lmingw32 *-lSDL2main//g' -e 's/-mwindows//g' \
        "$prefix/lib/pkgconfig/sdl2.pc"
}
v=$(version_of libsdl2)
step libsdl2 "$v" sdl_step "$v"

v=$(version_of libsdl2-image)
step libsdl2-image "$v" cmake_dep "$v" -- -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_BACKEND_WIC=OFF -DSDL2IMAGE_PNG=ON \
    -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF

v=$(version_of libsdl2-ttf)
step libsdl2-ttf "$v" cmake_dep "$v" -- -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON \
    -DSDL2TTF_SAMPLES=OFF

v=$(version_of libpolyclipping)
step libpolyclipping "$v" cmake_dep "$v" cpp -- -DBUILD_SHARED_LIBS=OFF

v=$(version_of googletest)
step googletest "$v" cmake_dep "$v" -- -DBUILD_SHARED_LIBS=OFF -DBUILD_GMOCK=ON

# Header-only libraries: Debian's architecture-independent -dev packages carry the same headers
# the Linux build uses (the archive here serves no source for them).
headers_step() {
    mkdir -p "$prefix/include/utf8cpp"
    cp -r /usr/include/utf8cpp/. "$prefix/include/utf8cpp/"
    cp /usr/share/doc/libutfcpp-dev/copyright "$prefix/licences/utfcpp"
    cp /usr/include/httplib.h "$prefix/include/"
    cp /usr/share/doc/libcpp-httplib-dev/copyright "$prefix/licences/cpp-httplib"
    # Debian's pkg-config file is for its shared build; here the header alone is used.
    mkdir -p "$prefix/lib/pkgconfig"
    printf '%s\n' "prefix=$prefix" 'includedir=${prefix}/include' '' 'Name: cpp-httplib' \
        'Description: A C++ HTTP library, used header-only' \
        "Version: $(dpkg-query -W -f='${Version}' libcpp-httplib-dev | sed 's/[+-].*//')" \
        'Cflags: -I${includedir}' 'Libs: -lws2_32' >"$prefix/lib/pkgconfig/cpp-httplib.pc"
}
step headers "$(dpkg-query -W -f='${Version} ' libutfcpp-dev libcpp-httplib-dev) pc" headers_step

# Boost: the headers, and Boost.Filesystem as one static library compiled from its sources
# (Boost.System is header-only in 1.74). Building it with b2 would build far more.
boost_step() {
    echo "== boost"
    local src o f
    src=$(fetch "$(version_of boost1.74)")
    # The source keeps each library's headers in libs/<name>/include; gather them into one tree
    # as Boost's own "b2 headers" does (hard links: no copies of the bytes).
    rm -rf "$prefix/include/boost"
    local inc
    for inc in "$src"/libs/*/include "$src"/libs/numeric/*/include; do
        cp -al "$inc/boost" "$prefix/include/" 2>/dev/null || cp -a "$inc/boost" "$prefix/include/"
    done
    mkdir -p "$cache/build/boost"
    local objs=()
    for f in "$src"/libs/filesystem/src/*.cpp; do
        o=$cache/build/boost/$(basename "$f" .cpp).o
        nice -n 19 $triplet-g++-posix -std=c++17 -O2 -I"$prefix/include" -DBOOST_FILESYSTEM_SOURCE \
            -DBOOST_FILESYSTEM_STATIC_LINK=1 -DNDEBUG -c "$f" -o "$o"
        objs+=("$o")
    done
    rm -f "$prefix/lib/libboost_filesystem.a"
    $triplet-ar rcs "$prefix/lib/libboost_filesystem.a" "${objs[@]}"
}
step boost "$(version_of boost1.74)" boost_step

# The MinGW runtime DLLs the programs and HarfBuzz need, and their licences.
runtime_step() {
    local gccdir
    gccdir=$(dirname "$($triplet-g++-posix -print-libgcc-file-name)")
    cp "$gccdir/libstdc++-6.dll" "$gccdir/libgcc_s_seh-1.dll" "$prefix/bin/"
    cp $mingw/lib/libwinpthread-1.dll "$prefix/bin/"
    cp /usr/share/doc/gcc-mingw-w64-base/copyright "$prefix/licences/gcc-mingw-w64"
    cp /usr/share/doc/mingw-w64-common/copyright "$prefix/licences/mingw-w64"
}
step runtime "$($triplet-g++-posix -dumpversion)" runtime_step

echo "$key" >"$prefix/.key"
echo "Windows libraries ready in $prefix"
