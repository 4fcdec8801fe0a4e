#!/usr/bin/env bash
# The autopilot plays the five levels headless. Drawing carefully with seed 7 it wins all five and
# prints exactly the expected lines (the outcome is the same on every run); drawing carelessly it
# loses at least one level.
source "$(dirname "$0")/preamble.sh"
set -e  # any failing step fails the test
game=$1
source=$2

play() {
  rm -rf "$work/run"
  mkdir -p "$work/run"
  "$game" --headless --autopilot --seed 7 --settings "$work/run/settings.db" --data-dir "$work/run" "$@" 2>&1 |
    grep '^autopilot:'
}

play > "$work/careful.txt"
if ! diff -u "$source/tests/e2e/autopilot-seed7.expected" "$work/careful.txt"; then
  echo "the careful autopilot printed other lines than tests/e2e/autopilot-seed7.expected (diff above)"
  exit 1
fi
play --autopilot-skill 0 > "$work/careless.txt"
if [[ $(grep -c . "$work/careless.txt") -ne 5 ]] || ! grep -q ' lost, ' "$work/careless.txt"; then
  echo "the careless autopilot should play five levels and lose at least one:"
  cat "$work/careless.txt"
  exit 1
fi
