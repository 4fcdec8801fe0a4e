#!/usr/bin/env bash
# The command line's contract: --help lists every flag; a bad flag, a missing file or a malformed
# input file is one clear line on stderr and exit code 2, and nothing runs.
set -uo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

help=$("$game" --help) || fail "--help exited with $?"
for flag in --headless --scene --replay --settings --data-dir --debug --trace-services --frames --screenshot --at-frame; do
  grep -q -- "$flag" <<<"$help" || fail "--help does not list $flag"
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
echo "command line: ok"
