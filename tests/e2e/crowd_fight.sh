#!/usr/bin/env bash
# Plays level 1 headless with the play button pressed and a fixed seed: the player's crowd runs
# into the enemy crowds, the last of them larger than what is left of it, and the level is lost.
# The level manager's failure line is written exactly once, the game ends in the level-failed
# state, and a second run with the same seed prints exactly the same.
source "$(dirname "$0")/preamble.sh"
set -e  # any failing step fails the test
game=$1
source=$2

run() {
  rm -f "$work/settings.db"*
  "$game" --headless --seed 42 --replay "$source/assets/replays/crowd-fight.txt" --debug all \
    --settings "$work/settings.db" --data-dir "$work/data-$1" 2>&1
}

run first > "$work/first.txt"
run second > "$work/second.txt"

failed=$(grep -c '^VANTA Level failed :1$' "$work/first.txt" || true)
if [ "$failed" != 1 ]; then
  echo "the failure line was written $failed times, expected once:"
  cat "$work/first.txt"
  exit 1
fi
if ! grep -q 'Level is failed' "$work/first.txt"; then
  echo "the game manager never entered the level-failed state:"
  cat "$work/first.txt"
  exit 1
fi
if grep -q 'VANTA Level completed' "$work/first.txt"; then
  echo "a level without gates was completed"
  exit 1
fi
if ! diff -u "$work/first.txt" "$work/second.txt"; then
  echo "two runs with the same seed printed different lines (diff above)"
  exit 1
fi
echo "crowd fight: ok (level 1 lost once, the same twice)"
