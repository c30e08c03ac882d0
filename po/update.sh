#!/usr/bin/env bash
# Makes the page's message template, po/page/page.pot, again from the page's sources: xgettext
# for its scripts (the messages given to t, tn and tc) and web/html_messages.mjs for index.html
# (the elements marked data-t). Then merges the template into each language's catalogue,
# po/page/LANGUAGE.po, with msgmerge, so that a translator sees what is new or changed.
# Needs gettext and node, with the project's npm packages (npm ci).
#   po/update.sh                 the template and every catalogue
#   po/update.sh --template F    only the template, written to F (for the check that it is current)
set -euo pipefail
cd "$(dirname "$0")/.."
template=po/page/page.pot
merge=yes
if [ "${1:-}" = --template ]; then
    template=$2
    merge=no
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The scripts in a fixed order, so that the template does not change with the file system's.
mapfile -t scripts < <(LC_ALL=C ls web/page/*.js)
xgettext --language=JavaScript --from-code=UTF-8 --keyword --keyword=t --keyword=tn:1,2 --keyword=tc:1c,2 \
    --add-comments=TRANSLATORS: --no-wrap --package-name=cellsim-page \
    --msgid-bugs-address= \
    --output="$work/scripts.pot" "${scripts[@]}"
node web/html_messages.mjs web/page/index.html > "$work/index.pot"
msgcat --use-first --no-wrap --output-file="$template" "$work/scripts.pot" "$work/index.pot"

if [ "$merge" = yes ]; then
    for catalogue in po/page/*.po; do
        msgmerge --quiet --update --backup=none --no-wrap "$catalogue" "$template"
    done
fi
