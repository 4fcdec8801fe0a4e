#!/usr/bin/env bash
# level-check refuses a level whose gate shows, before anything is drawn, an operator it cannot
# apply as shown, naming the gate and the value, and a level without its score thresholds; the
# shipped level itself passes.
source "$(dirname "$0")/preamble.sh"
check=$1
source=$2

mkdir -p "$work/assets/levels"
ln -s "$source/assets/templates" "$source/assets/materials" "$work/assets/"
level=$source/assets/levels/level_01.json

# gate  saved value  what the player would see
cases=(
  "DrawGate_1 7.5 +7.5"  # half a member
  "DrawGate_1 12.5 +12"  # shows +12 from a value that is not whole
  "DrawGate_1 0 +0"      # adds nothing
  "DrawGate_2 1 x1"      # multiplies by one: changes nothing
  "DrawGate_2 0.5 x0.5"  # a factor between -1 and 1 is refused when the crowd arrives
  "DrawGate_2 -0.5 ÷0.5"
  "DrawGate_2 3 x3"      # beyond the gate's range of 1.1 to 2
)

cp "$level" "$work/assets/levels/level_01.json"
if ! "$check" --assets "$work/assets" > "$work/out.txt"; then
  echo "the shipped level 1 should pass:"
  cat "$work/out.txt"
  exit 1
fi

failed=0
for c in "${cases[@]}"; do
  read -r gate value shown <<< "$c"
  # Replace the saved value of that gate's operator only.
  awk -v gate="$gate" -v value="$value" '
    index($0, "\"name\": \"" gate "\"") { inside = 1 }
    inside && /_operatorValue":/ { sub(/_operatorValue": [^,]*/, "_operatorValue\": " value); inside = 0 }
    { print }' "$level" > "$work/assets/levels/level_01.json"
  if "$check" --assets "$work/assets" > "$work/out.txt"; then
    echo "level-check passed a $gate saved at $value (shown $shown)"
    failed=1
  elif ! grep -q "refused: .*$gate/Display > NormalizedGate._operatorValue $value (shown \"$shown\")" "$work/out.txt"; then
    echo "level-check failed a $gate saved at $value without naming it:"
    cat "$work/out.txt"
    failed=1
  fi
done
# Without "stars" the level-completed card could show no stars.
grep -v '"stars":' "$level" > "$work/assets/levels/level_01.json"
if "$check" --assets "$work/assets" > "$work/out.txt" || ! grep -q 'refused: .*level_01.json: no "stars"' "$work/out.txt"; then
  echo "level-check should refuse a level without \"stars\":"
  cat "$work/out.txt"
  failed=1
fi
exit $failed
