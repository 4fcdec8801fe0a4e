#!/usr/bin/env bash
# The autopilot plays the first five levels headless. Drawing carefully with seed 7 it wins all five
# and prints exactly the expected lines (the outcome is the same on every run); drawing carelessly
# it loses at least one of the last five levels; with --autopilot-gates it writes a line per gate
# as well, and a next run starts at the level after the last one played.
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
play --autopilot-skill 0 --from-level 16 > "$work/careless.txt"
if [[ $(grep -c . "$work/careless.txt") -ne 5 ]] || ! grep -q ' lost, ' "$work/careless.txt" ||
  ! grep -q '^autopilot: level 16 ' "$work/careless.txt"; then
  echo "the careless autopilot should play levels 16 to 20 and lose at least one:"
  cat "$work/careless.txt"
  exit 1
fi

# One level with a line per gate: every gate line names the level, the gate, the letter asked and
# read, the similarity and what the gate did, before the level's own line.
rm -rf "$work/run" && mkdir -p "$work/run"
"$game" --headless --autopilot --autopilot-gates --autopilot-levels 1 --from-level 20 --seed 7 \
  --settings "$work/run/settings.db" --data-dir "$work/run" 2>&1 | grep '^autopilot:' > "$work/gates.txt"
gate='^autopilot: level 20 gate [A-Za-z]+_[0-9]+: asked [VIZOS], read ([VIZOS]|nothing), similarity [01]\.[0-9]{2}, '
if ! grep -Eq "$gate(operator [-+x÷][0-9.]+|glass (broken|whole)|obstacle (not )?triggered)" "$work/gates.txt" ||
  grep -Evq "$gate|^autopilot: level 20 (won|lost), " "$work/gates.txt" ||
  ! tail -1 "$work/gates.txt" | grep -q '^autopilot: level 20 '; then
  echo "the per-gate lines are not as expected:"
  cat "$work/gates.txt"
  exit 1
fi
# Next level was pressed after level 20 too: the game wrapped round to level 1 and a run without
# --from-level starts there.
"$game" --headless --autopilot --autopilot-levels 1 --seed 7 --settings "$work/run/settings.db" \
  --data-dir "$work/run" 2>&1 | grep '^autopilot:' > "$work/next.txt"
if ! grep -q '^autopilot: level 1 ' "$work/next.txt"; then
  echo "after level 20 the next run should start at level 1:"
  cat "$work/next.txt"
  exit 1
fi
