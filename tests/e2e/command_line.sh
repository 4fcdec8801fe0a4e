#!/usr/bin/env bash
# The command line's contract: --help lists every flag; a bad flag, a missing file or a malformed
# input file is one clear line on stderr and exit code 2, and nothing runs.
source "$(dirname "$0")/preamble.sh"
game=$1

help=$("$game" --help) || fail "--help exited with $?"
for flag in --headless --scene --replay --record --settings --data-dir --debug --log --ui --trace-services --frames --autopilot --autopilot-skill --autopilot-levels --autopilot-gates --from-level --screenshot --at-frame --seed; do
  grep -q -- "$flag" <<<"$help" || fail "--help does not list $flag"
done
for fact in GLYPH_ASSETS "300 frames" "the settings file" "s + (1 - s)/2"; do
  grep -qF -- "$fact" <<<"$help" || fail "--help does not say '$fact'"
done

expect_refusal() {  # expected text, then the arguments
  local expected=$1
  shift
  local out code
  out=$("$game" "$@" 2>&1 >/dev/null)
  code=$?
  [ "$code" -eq 2 ] || fail "'$*' exited with $code, expected 2"
  [ "$(wc -l <<<"$out")" -eq 1 ] || fail "'$*' printed more than one line: $out"
  grep -qF -- "$expected" <<<"$out" || fail "'$*' said '$out', expected it to mention '$expected'"
}

printf '10 button PlayButton\n12 jump 3 4\n' > "$work/bad.txt"
expect_refusal "--bogus" --headless --bogus
expect_refusal "does not exist" --headless --replay "$work/missing.txt"
expect_refusal "bad.txt:2: unknown event 'jump'" --headless --replay "$work/bad.txt"
expect_refusal "unknown category 'Sound'" --headless --debug Sound --frames 1
# `--debug none` silences the scene's own debug categories; the level hooks still speak.
quiet=$("$game" --headless --replay "$2/assets/replays/shell-tour.txt" --debug none --settings "$work/quiet/s.db" --data-dir "$work/quiet")
if grep -qF 'Kelvo SDK' <<<"$quiet"; then fail "--debug none still wrote debug lines"; fi
grep -qF 'VANTA Level start :' <<<"$quiet" || fail "--debug none silenced the level hooks too"
rm -rf "$work/quiet"

# Frame counts are said in words and bounded.
for frames in 0 -1 abc 99999999999999999999; do
  expect_refusal "expected a whole number of frames from 1 to 10000000, got '$frames'" --headless --frames "$frames"
done
expect_refusal "--frames 25 and --at-frame 80 disagree" --screenshot "$work/shot.png" --at-frame 80 --frames 25
[ ! -e "$work/shot.png" ] || fail "a refused screenshot run wrote $work/shot.png"

expect_refusal "--record: nothing to record in a headless run without --replay" --headless --record "$work/r.txt"
[ ! -e "$work/r.txt" ] || fail "a refused --record run wrote $work/r.txt"

# Scene names stay inside assets/scenes/.
expect_refusal "'../scenes/Game' is not a scene name" --headless --scene ../scenes/Game --frames 1
expect_refusal "'/etc/passwd' is not a scene name" --headless --scene /etc/passwd --frames 1

# A settings file that is not one is refused and left as it was.
printf 'my notes\n' > "$work/notes.txt"
expect_refusal "notes.txt is not a settings file" --headless --frames 1 --settings "$work/notes.txt"
[ "$(cat "$work/notes.txt")" = "my notes" ] || fail "the refused settings file was changed"
[ -z "$(ls "$work" | grep -v -e '^notes.txt$' -e '^bad.txt$')" ] || fail "a refused settings run left files: $(ls "$work")"

# Replay files: refused at parse time with the line number and a short quote, in bounded memory.
replay_refusal() {  # file contents (printf format), expected text
  printf "$1" > "$work/hostile.txt"
  expect_refusal "$2" --headless --replay "$work/hostile.txt" --settings "$work/s.db"
}
replay_refusal '1 down nan 5\n' 'hostile.txt:1: expected X and Y after '"'"'down'"'"' as numbers'
replay_refusal '1 down 5 5\n2 move inf 5\n' 'hostile.txt:2: expected X and Y'
replay_refusal '1 down 1e30 5\n' 'hostile.txt:1: expected X and Y'
replay_refusal '10 button PlayButton\n20 button Jump\n' "hostile.txt:2: unknown button 'Jump' (PlayButton, PauseButton"
replay_refusal '3 button Play\000Button\n' 'hostile.txt:1: the line holds a NUL byte: "3 button Play\x00Button"'
{ printf '1 move 1 2\n2 move '; head -c 50000000 /dev/zero | tr '\0' 7; printf ' 1\n'; } > "$work/long.txt"
out=$("$game" --headless --replay "$work/long.txt" 2>&1 >/dev/null)
[ $? -eq 2 ] || fail "a 50 MB line did not exit with 2"
[ "${#out}" -lt 300 ] || fail "a 50 MB line was echoed (${#out} characters)"
grep -qF "long.txt:2: the line is longer than 200 characters" <<<"$out" || fail "a 50 MB line said '$out'"
rm -f "$work/long.txt"
expect_refusal "/dev/zero: is a device or pipe, not a file" --headless --replay /dev/zero

# Without a display nobody sees the playground's read-out: each capture's result is printed instead.
{
  f=10
  echo "$f down 150 840"
  for i in $(seq 1 12); do f=$((f + 1)); echo "$f move $((150 + 20 * i)) 840"; done
  for i in $(seq 1 12); do f=$((f + 1)); echo "$f move $((390 - 20 * i)) $((840 - 280 * i / 12))"; done
  for i in $(seq 1 12); do f=$((f + 1)); echo "$f move $((150 + 20 * i)) 560"; done
  echo "$((f + 1)) up 390 560"
} > "$work/z.txt"
out=$("$game" --headless --scene DrawPlayground --replay "$work/z.txt" --frames 60 \
  --settings "$work/z.db" --data-dir "$work" 2>&1) || fail "the headless playground exited with $?: $out"
grep -qE "^DrawMatrix : Z, similarity 0\.[0-9]{3}, template Z[0-9]*, " <<<"$out" ||
  fail "the headless playground did not print the Z it read: $out"

# Debug lines: on a terminal their markup shows as colour; into a pipe they stay as written.
tour=(--headless --replay "$2/assets/replays/shell-tour.txt" --debug Input --settings "$work/tty.db" --data-dir "$work")
on_tty=$(script -qec "$(printf '%q ' "$game" "${tour[@]}")" /dev/null)
rm -f "$work/tty.db"*
piped=$("$game" "${tour[@]}" | cat)
grep -qF '<color=#ff00ffff>Input Log: </color> Play button clicked' <<<"$piped" || fail "a pipe did not get the markup verbatim"
grep -qF $'\033[38;2;255;0;255mInput Log: ' <<<"$on_tty" || fail "a terminal did not get the Input colour"
if grep -qF '<color=' <<<"$on_tty"; then fail "a terminal was shown the markup"; fi
# --log: every console line goes to the file, in the order written; the terminal keeps only
# warnings and errors (the shell tour has none), so the file reads exactly as the tour's output.
quiet=$("$game" --headless --replay "$2/assets/replays/shell-tour.txt" --debug all --settings "$work/log.db" \
  --data-dir "$work" --log "$work/tour.log" 2>&1) || fail "the tour with --log exited with $?: $quiet"
[ -z "$quiet" ] || fail "--log left information lines on the terminal: $quiet"
diff -u "$2/tests/e2e/shell-tour.expected" "$work/tour.log" || fail "--log did not keep the tour's lines (diff above)"
"$game" --headless --frames 1 --log "$work/no-such-folder/x/../tour.log" --settings "$work/log2.db" \
  --data-dir "$work" > /dev/null 2>&1
[ $? -eq 2 ] || fail "a log file that cannot be opened did not stop the run with exit code 2"
echo "command line: ok"
