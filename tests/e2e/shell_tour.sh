#!/usr/bin/env bash
# Plays the shell tour headless twice with one settings file: the first run prints exactly the
# expected lines, and the second starts at the level the first one left.
source "$(dirname "$0")/preamble.sh"
set -e  # any failing step fails the test
game=$1
source=$2

run() {
  "$game" --headless --replay "$source/assets/replays/shell-tour.txt" --debug all \
    --settings "$work/settings.db" --data-dir "$work" 2>&1
}

run > "$work/first.txt"
if ! diff -u "$source/tests/e2e/shell-tour.expected" "$work/first.txt"; then
  echo "the first tour printed other lines than tests/e2e/shell-tour.expected (diff above)"
  exit 1
fi

run > "$work/second.txt"
last=$(grep -o 'VANTA Level start :[0-9]*' "$work/first.txt" | tail -n 1)
first_of_second=$(grep -o 'VANTA Level start :[0-9]*' "$work/second.txt" | head -n 1)
if [ "$last" != "$first_of_second" ]; then
  echo "the second run started with '$first_of_second', expected '$last' (where the first run left)"
  exit 1
fi

# Every level start of both runs also went to the publisher analytics file, one JSON line each.
starts=$(cat "$work/first.txt" "$work/second.txt" | grep -c 'VANTA Level start')
logged=$(grep -c '"event":"level_started"' "$work/analytics.jsonl" || true)
if [ "$starts" != "$logged" ]; then
  echo "printed $starts level starts but analytics.jsonl holds $logged"
  exit 1
fi
echo "shell tour: ok ($starts level starts)"
