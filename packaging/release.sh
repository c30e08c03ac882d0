#!/usr/bin/env bash
# Makes every download of a release in one folder, for a teacher who builds nothing:
#   the web ZIP (the page for a web space, and as one file), cellsim.html alone, the Windows ZIP,
#   the Linux TGZ, the guide and the worksheet as A4 PDFs; the teachers' edition (the notes with
#   the answers, as an A4 PDF and as one HTML page, and the card slips to print), which no
#   archive holds, as those reach learners; the worksheet and the notes as editable ODT and
#   DOCX; and SHA256SUMS for all of them.
# Usage: packaging/release.sh [folder [site-folder]]
#   folder       where the downloads go (build/release unless named); emptied first
#   site-folder  if named, also the page's site folder with the learners' PDFs, as a web space
#                serves it
# The release and pages workflows call this script, and CI runs it; builds already made are only
# brought up to date. Needs what .ci/install-tools installs.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/release}
site=${2:-}
version=$(sed -n 's/^project(cellsim VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)

# Each platform's build as its preset makes it, and whatever else its archive holds (named
# targets), then its archive.
build_and_pack() {
    local preset=$1 package=$2
    shift 2
    cmake --preset "$preset" > /dev/null
    cmake --build --preset "$preset" > /dev/null
    if [ "$#" -gt 0 ]; then
        cmake --build --preset "$preset" --target "$@" > /dev/null
    fi
    cpack --preset "$package" > /dev/null
}
# (The Windows and web presets make the lesson PDFs in their own builds.)
build_and_pack default linux lesson_pdfs lesson_editables
build_and_pack windows windows
build_and_pack web web

rm -rf "$out"
mkdir -p "$out"
cp build/cellsim-"$version"-Linux-*.tar.gz build-windows/cellsim-"$version"-Windows-*.zip \
    build-web/cellsim-"$version"-web.zip build-web/page/cellsim.html "$out"/
cp build/lesson/{guide,worksheet,teachers,card_slips}.pdf build/lesson/teachers.html \
    build/lesson/{worksheet,teachers}.{odt,docx} "$out"/
# Each archive opened: it holds what its README promises, or there is no release.
source packaging/archive_contents.sh
check_archive "$out"/cellsim-"$version"-Linux-*.tar.gz linux
check_archive "$out"/cellsim-"$version"-Windows-*.zip windows
check_archive "$out"/cellsim-"$version"-web.zip web
(cd "$out" && sha256sum -- * > SHA256SUMS)

if [ -n "$site" ]; then
    rm -rf "$site"
    mkdir -p "$site"
    cp -R build-web/page/site/. "$site"/
    cp build/lesson/{guide,worksheet}.pdf "$site"/
fi
echo "release $version: $(ls "$out" | wc -l) files in $out"
