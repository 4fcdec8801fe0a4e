#!/usr/bin/env bash
# make-icons writes exactly the committed page icons and favicon again: they are drawn, not fetched,
# and a rebuild changes no byte.
set -uo pipefail
tool=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$tool" "$work" > /dev/null || { echo "FAIL: make-icons failed"; exit 1; }
for file in icons/icon-192.png icons/icon-512.png icons/icon-maskable-512.png favicon.ico; do
  cmp "$source/web/page/$file" "$work/$file" || { echo "FAIL: web/page/$file differs from what make-icons writes now"; exit 1; }
done
echo "icons reproducible: ok"
