#!/usr/bin/env bash
# Plays one scenario as CI does: the game headless on a new, empty data directory, without Java, with the
# scenario's script; then checks what the run left behind against the scenario's expectation file.
#
#     run-scenario.sh GAME CHECKER SCENARIO.input [EXPECT]
#
# EXPECT defaults to the .expect next to the script. Exits with the checker's code (77: pending).
# A SCENARIO.save.json next to the script is the player's progress the run starts from (the save's JSON;
# fields left out keep a new player's values), and a SCENARIO.args holds more options for the game.
set -uo pipefail
game=$1 checker=$2 script=$3
expect=${4:-${script%.input}.expect}

work=$(mktemp -d "${TMPDIR:-/tmp}/meadowraid-scenario-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/data"
base=${script%.input}
if [ -f "$base.save.json" ] && ! "$checker" --seed-save "$base.save.json" "$work/data"; then
  exit 2
fi
args=()
if [ -f "$base.args" ]; then
  read -r -a args <"$base.args"
fi

# The publisher's SDK stays silent without a JVM, as on a machine without Java; a JVM would also trip the
# sanitizers of the asan-ubsan build.
MEADOWRAID_LIBJVM=/nonexistent/libjvm.so "$game" --headless --input "$script" --data-dir "$work/data" "${args[@]}" \
  >"$work/game.log" 2>&1
status=$?
"$checker" "$expect" "$work/data" "$work/game.log" "$status"
verdict=$?
if [ "$verdict" -ne 0 ]; then
  echo "--- the game's output ---"
  cat "$work/game.log"
fi
exit "$verdict"
