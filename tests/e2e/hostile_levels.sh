#!/usr/bin/env bash
# Levels that cannot be played end a headless run at once with status 2 and one message naming
# what is wrong, instead of running on for ever: a level without a player crowd, and values out
# of range refused at load (naming file, object and field). Each run gets a copy of the assets
# with level 1 changed.
set -uo pipefail
game=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

check() {  # label, sed script for level 1, expected message
  local label=$1 script=$2 expected=$3
  rm -rf "$work/assets" "$work/data" && cp -r "$source/assets" "$work/assets"
  sed -i -e "$script" "$work/assets/levels/level_01.json"
  GLYPH_ASSETS="$work/assets" timeout 60 "$game" --headless --frames 100000 --data-dir "$work/data" \
    > "$work/out.txt" 2>&1
  local status=$?
  [ "$status" -eq 2 ] || fail "$label: exited with $status, expected 2: $(tail -n 3 "$work/out.txt")"
  [ "$(grep -cF "$expected" "$work/out.txt")" -eq 1 ] ||
    fail "$label: expected one line with '$expected', got: $(grep -iE 'error|cannot|outside|beyond' "$work/out.txt" | head -n 3)"
  echo "$label: exit 2, said once"
}

# The player's crowd made an enemy one: nobody left to steer.
check "no player crowd" '0,/"type": 0/s//"type": 1/' "the level has no player crowd and cannot be played"
check "enemy crowd of -1e9" '0,/"initialCount": 6}/s//"initialCount": -1000000000}/' \
  "levels/level_01.json: Level_01/Track/EnemyCrowd_1 > CrowdManager.initialCount: -1000000000 is outside 0 to 1000"
check "finish multiplier 1e38" 's/"FinishGate_1.drawType": 2,/"FinishGate_1._multiplier": 1e38, &/' "FinishGate._multiplier: number 1e+38 is beyond"
