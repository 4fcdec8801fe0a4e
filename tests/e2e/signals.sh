#!/usr/bin/env bash
# Ctrl-C and SIGTERM end a run cleanly, headless and in a window: exit status 130 and 143, the
# --record file complete with its quit line, and what the player switched kept for the next run.
set -uo pipefail
game=$1
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The sound switched off at frame 5; the run then goes on far longer than the test waits.
printf '5 button SoundToggle\n6 button PlayButton\n' > "$work/session.txt"

wait_for() {  # file, text: up to 20 s
  for _ in $(seq 200); do
    grep -qF "$2" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

check() {  # signal name, expected status, then the command that starts the game and writes its pid
  local name=$1 expected=$2 label=$3
  shift 3
  rm -rf "$work/run" && mkdir "$work/run"
  "$@" > "$work/run/out.txt" 2>&1 &
  local launcher=$!
  wait_for "$work/run/out.txt" "isAudioPlaying save: False" || fail "$label: the game did not get going: $(tail -n 5 "$work/run/out.txt")"
  local pid
  pid=$(cat "$work/run/pid")
  kill -s "$name" "$pid"
  wait "$launcher"
  local status=$?
  # The window run keeps the game's own status: xvfb-run's may be its clean-up failing under load.
  [ -f "$work/run/status" ] && status=$(cat "$work/run/status")
  [ "$status" -eq "$expected" ] || fail "$label: SIG$name gave status $status, expected $expected: $(tail -n 5 "$work/run/out.txt")"
  [ "$(tail -n 1 "$work/run/record.txt" | awk '{print $2}')" = quit ] ||
    fail "$label: the recording does not end with its quit line: $(tail -n 2 "$work/run/record.txt")"
  grep -q "^5 button SoundToggle$" "$work/run/record.txt" || fail "$label: the recording lost the toggle"
  "$game" --headless --frames 2 --debug AudioManager --settings "$work/run/settings.db" --data-dir "$work/run" \
    > "$work/run/again.txt" 2>&1 || fail "$label: the next run on the same settings failed"
  grep -qF "isAudioPlaying awake: False" "$work/run/again.txt" || fail "$label: the sound switch was not kept"
  echo "$label, SIG$name: exit $status, recording and settings complete"
}

headless() {
  "$game" --headless --frames 10000000 --debug AudioManager --replay "$work/session.txt" \
    --record "$work/run/record.txt" --settings "$work/run/settings.db" --data-dir "$work/run" &
  echo $! > "$work/run/pid"
  wait $!
}
check INT 130 headless headless
check TERM 143 headless headless

if command -v xvfb-run >/dev/null; then
  window() {
    xvfb-run -a sh -c 'SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$1" \
      --debug AudioManager --replay "$0/session.txt" --record "$0/run/record.txt" \
      --settings "$0/run/settings.db" --data-dir "$0/run" & echo $! > "$0/run/pid"
      wait $!; echo $? > "$0/run/status"' "$work" "$game"
  }
  check INT 130 window window
  check TERM 143 window window
else
  echo "xvfb-run is not installed: the window runs are skipped"
fi
