#!/usr/bin/env bash
# make-sounds writes exactly the committed assets/sounds again: the sounds are made, not fetched,
# and a rebuild changes no byte.
set -uo pipefail
tool=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$tool" "$work" > /dev/null || { echo "FAIL: make-sounds failed"; exit 1; }
diff -r "$source/assets/sounds" "$work" || { echo "FAIL: assets/sounds differs from what make-sounds writes now"; exit 1; }
echo "sounds reproducible: ok"
