# Sourced first by every e2e script: strict mode, a scratch folder `$work` removed on exit, and
# fail, which prints its words as the reason and ends the script with status 1.
set -uo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}
