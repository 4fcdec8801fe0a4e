#!/usr/bin/env bash
# Two launches with one settings file. The first taps the real buttons of the screens by position:
# play, pause, resume, pause, home, sound off. The second starts with sound off and the main menu on
# the level the first one reached, which its screenshot shows: the sound switch grey, music still on.
source "$(dirname "$0")/preamble.sh"
game=$1
check=$2
source=$3

"$game" --headless --replay "$source/assets/replays/menu-taps.txt" --debug UI,Input,AudioManager \
  --settings "$work/settings.db" --data-dir "$work" > "$work/first.txt" 2>&1 ||
  { cat "$work/first.txt"; fail "the first launch failed"; }

# The lines the taps must have caused, in this order (others may come between).
expected=(
  "Play button clicked" "Gameplay panel is activated"
  "Pause button clicked" "Pause panel ise activated"
  "Resume button clicked" "Gameplay panel is activated" "Gameplay panel is activated"
  "Pause button clicked" "Home button clicked" "Main Menu panel is activated"
  "Sound toggle button clicked" "audioMasterVolume save: 0" "isAudioPlaying save: False"
)
at=0
while IFS= read -r line; do
  [ "$at" -lt "${#expected[@]}" ] || break
  case "$line" in *"${expected[$at]}") at=$((at + 1)) ;; esac
done < "$work/first.txt"
[ "$at" -eq "${#expected[@]}" ] ||
  { cat "$work/first.txt"; fail "the first launch never wrote '${expected[$at]}' where expected (output above)"; }

"$game" --screenshot "$work/menu.png" --at-frame 5 --debug AudioManager \
  --settings "$work/settings.db" --data-dir "$work" > "$work/second.txt" 2>&1 ||
  { cat "$work/second.txt"; fail "the second launch failed"; }
grep -q "isAudioPlaying awake: False" "$work/second.txt" || { cat "$work/second.txt"; fail "sound did not start off"; }
grep -q "isMusicPlaying awake: True" "$work/second.txt" || fail "music did not start on"
grep -q "VANTA Level start :2" "$work/second.txt" || fail "the second launch did not start at level 2"
"$check" "$work/menu.png" 110 150 5c677d || fail "the sound switch does not show its off image"
"$check" "$work/menu.png" 290 150 2ec4b6 || fail "the music switch does not show its on image"
"$check" "$work/menu.png" 150 310 fca311 || fail "the PLAY button is not where it belongs"
echo "menu taps over two launches: ok"
