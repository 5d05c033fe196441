#!/usr/bin/env bash
# Plays one scenario as CI does: the game headless on a new, empty data directory, without Java, with the
# scenario's script; then checks what the run left behind against the scenario's expectation file.
#
#     run-scenario.sh GAME CHECKER SCENARIO.input [EXPECT]
#
# EXPECT defaults to the .expect next to the script; a .save.json next to it seeds the save first. Exits
# with the checker's code (77: pending).
# A folder SCENARIO.content/ next to the script holds content files that replace or add to the game's own
# for that run (a level list naming a test level, say); the rest of the content is the game's. A
# SCENARIO.args holds more options for the game.
set -uo pipefail
game=$1 checker=$2 script=$3
expect=${4:-${script%.input}.expect}

work=$(mktemp -d "${TMPDIR:-/tmp}/meadowraid-scenario-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/data"
# A <name>.save.json beside the script makes the player a returning one, with that save.
seed=${script%.input}.save.json
if [ -f "$seed" ]; then
  "$checker" --seed-save "$seed" "$work/data" || exit 2
fi

content=()
overlay=${script%.input}.content
if [ -d "$overlay" ]; then
  assets=$(cd "$(dirname "$0")/../../assets" && pwd)
  mkdir "$work/content"
  cp -rs "$assets/." "$work/content/"
  cp -rf --remove-destination "$overlay/." "$work/content/"
  content=(--content "$work/content")
fi
args=()
if [ -f "${script%.input}.args" ]; then
  read -r -a args <"${script%.input}.args"
fi

# The publisher's SDK stays silent without a JVM, as on a machine without Java; a JVM would also trip the
# sanitizers of the asan-ubsan build.
MEADOWRAID_LIBJVM=/nonexistent/libjvm.so "$game" --headless --input "$script" --data-dir "$work/data" "${content[@]}" "${args[@]}" \
  >"$work/game.log" 2>&1
status=$?
"$checker" "$expect" "$work/data" "$work/game.log" "$status"
verdict=$?
if [ "$verdict" -ne 0 ]; then
  echo "--- the game's output ---"
  cat "$work/game.log"
fi
exit "$verdict"
