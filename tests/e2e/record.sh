#!/usr/bin/env bash
# --record writes what the player does in the replay form, frame by frame: recording a replayed
# session gives back the same file, and replaying a recording prints what the original printed.
source "$(dirname "$0")/preamble.sh"
game=$1
source=$2

run() {  # output file, then the arguments
  local out=$1
  shift
  "$game" --headless --debug all --settings "$work/settings.db" --data-dir "$work" "$@" > "$out" 2>&1 ||
    fail "'$*' exited with $?: $(tail -n 3 "$out")"
  rm -f "$work/settings.db"*
}

# A session as the recorder writes it: one line per change of the pointer, buttons after the
# pointer, a quick tap as a press and a release in one frame, and the quit.
cat > "$work/session.txt" <<'SESSION'
10 button PlayButton
12 move 200.5 300.25
14 down 270 400
15 move 275 410
16 move 281.75 422
18 up 290 430
20 down 10 10
20 up 10 10
21 move 12 12
21 button PauseButton
30 button ResumeButton
40 quit
SESSION
run "$work/replayed.log" --replay "$work/session.txt" --record "$work/recorded.txt"
diff -u "$work/session.txt" "$work/recorded.txt" || fail "the recording of a replay differs from the replay (diff above)"

# The drawn V has comments and moves that change nothing; its recording plays the same run.
run "$work/original.log" --scene DrawPlayground --replay "$source/assets/replays/draw-v.txt" \
  --record "$work/v.txt"
run "$work/again.log" --scene DrawPlayground --replay "$work/v.txt"
diff -u "$work/original.log" "$work/again.log" || fail "replaying the recording printed other lines (diff above)"
[ "$(wc -l < "$work/v.txt")" -gt 30 ] || fail "the recorded stroke has only $(wc -l < "$work/v.txt") lines"
echo "record: ok"
