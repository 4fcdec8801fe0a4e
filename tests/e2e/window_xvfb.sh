#!/usr/bin/env bash
# The game's real window under a virtual X display: glyph-run opens the drawing playground on
# SDL's X11 driver, plays the recorded V and writes a screenshot the frame after the release, the
# one frame that shows the stroke and the read-out together; the screenshot must show the stroke.
source "$(dirname "$0")/preamble.sh"
game=$1
check=$2
source=$3

command -v xvfb-run >/dev/null ||
  fail "xvfb-run is not installed, so the window cannot be opened on a virtual display (scripts/setup-deps installs xvfb)"

recording=$source/assets/replays/draw-v.txt
release=$(awk '$2 == "up" { print $1 }' "$recording" | tail -n 1)
[ -n "$release" ] || fail "$recording never lifts the pointer"

xvfb-run -a env SDL_VIDEODRIVER=x11 "$game" --scene DrawPlayground --replay "$recording" \
  --screenshot "$work/shot.png" --at-frame $((release + 1)) \
  --settings "$work/settings.db" --data-dir "$work" > "$work/run.txt" 2>&1
code=$?
[ "$code" -eq 0 ] || { cat "$work/run.txt"; fail "glyph-run under xvfb-run exited with $code (output above)"; }
[ -s "$work/shot.png" ] || fail "glyph-run wrote no screenshot"
"$check" "$work/shot.png" "$recording" ffffff || fail "the screenshot does not show the replayed stroke"
echo "window under Xvfb: ok"
