#!/usr/bin/env bash
# Builds the Windows packages from build-windows/ (packaging/windows/build.sh makes it):
#   build-windows/MES-<version>-windows-x64.zip        runs from any folder once unpacked
#   build-windows/MES-<version>-windows-x64-setup.exe  NSIS installer: Start menu, uninstaller,
#                                                      .mpes and .pes opened by double-click
# Both hold the same files: the programs, the libraries' DLLs, data\ and licences\ (our
# copyright file and every shipped library's).
set -euo pipefail
cd "$(dirname "$0")/../.."
MES_DEPS_EXTRA="nsis ${MES_DEPS_EXTRA:-}" tools/deps.sh
packaging/windows/build.sh mes mes-cli
cache=${MES_WIN_CACHE:-$HOME/.cache/mes-windows}
version=$(sed -n 's/^project(MES VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
out=$PWD/build-windows
stage=$out/package/MES
rm -rf "$out/package"
mkdir -p "$stage/licences"

cp "$out"/bin/mes.exe "$out"/bin/mes-cli.exe "$stage/"
# Only the DLLs the programs load: the libraries' and the compiler's run-time.
cp "$cache"/prefix/bin/*.dll "$stage/"
cp "$out/packaging/windows/mes.ico" "$stage/"
# The data folder as the Debian package installs it: font licences go to licences\.
cp -r data "$stage/data"
rm -rf "$stage/data/licences" "$stage/data/MIVO_FONTS/README.md" "$stage/data/MIVO_FONTS/QUALITY.txt"
find "$stage/data" -name '*-OFL.txt' -exec cp {} "$stage/licences/" \; -delete
[ -d data/licences ] && cp -r data/licences/. "$stage/licences/"
cp packaging/copyright "$stage/licences/MES.txt"
# GoogleTest and cpp-httplib are built for the tests and tools only; nothing shipped holds them.
for f in "$cache"/prefix/licences/*; do
    case $(basename "$f") in googletest | cpp-httplib) continue ;; esac
    cp "$f" "$stage/licences/$(basename "$f").txt"
done
# Windows editors want CR LF in the text files a user opens.
for f in "$stage"/licences/*.txt; do sed -i 's/\r*$/\r/' "$f"; done

rm -f "$out"/MES-*-windows-x64*.zip "$out"/MES-*-windows-x64-setup.exe
(cd "$out/package" && cmake -E tar cf "$out/MES-$version-windows-x64.zip" --format=zip MES)
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" \
    -DOUTFILE="$out/MES-$version-windows-x64-setup.exe" packaging/windows/mes.nsi
ls -l "$out"/MES-"$version"-windows-x64*
