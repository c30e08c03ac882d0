#!/usr/bin/env bash
# Makes again what docs/ holds that tools make: the Graphviz descriptions of the guide's
# pictures (written by draw_diagrams from the real objects), their SVG pictures (Graphviz's dot),
# the genetic code, the readable cell and the lesson's cards in the lesson material and its card
# slips (write_lesson_tables, from the programs' own code), the cards' QR pictures
# (docs/card_pictures.mjs, with npm's qrcode) and guide.html, the guide as one self-contained
# page (pandoc, through the build's guide_page target, as the lesson PDFs are made). Needs
# Graphviz, pandoc and npm (on Debian: apt-get install graphviz pandoc npm); builds
# draw_diagrams and write_lesson_tables in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default > /dev/null
cmake --build --preset default --target draw_diagrams write_lesson_tables > /dev/null
build/diagrams/draw_diagrams docs/pictures
build/lab/write_lesson_tables docs/worksheet.md docs/guide.md docs/teachers.md docs/card_slips.md
# The ready cards' QR pictures, from the codes just written (qrcode, from npm).
[ -d node_modules/qrcode ] || npm ci --ignore-scripts --no-audit --no-fund > /dev/null
node docs/card_pictures.mjs docs/teachers.md docs/pictures/cards
for description in docs/pictures/*.dot; do
    dot -Tsvg "$description" -o "${description%.dot}.svg"
done
# The page is made by the build, as the printed pages are, after the pictures and tables above.
cmake --build --preset default --target guide_page > /dev/null
cp build/screen/guide.html docs/guide.html
