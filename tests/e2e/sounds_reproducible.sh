#!/usr/bin/env bash
# make-sounds writes exactly the committed assets/sounds again: the sounds are made, not fetched,
# and a rebuild changes no byte.
source "$(dirname "$0")/preamble.sh"
tool=$1
source=$2
"$tool" "$work" > /dev/null || fail "make-sounds failed"
diff -r "$source/assets/sounds" "$work" || fail "assets/sounds differs from what make-sounds writes now"
echo "sounds reproducible: ok"
