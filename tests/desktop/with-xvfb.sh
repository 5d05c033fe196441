#!/usr/bin/env bash
# Runs a command against a private Xvfb server. The server picks a free display itself (-displayfd), so
# parallel runs on one machine never race for a display number. Exits 77 (a skipped test) when Xvfb is
# not installed. -noreset keeps the server from restarting whenever its last client leaves, which would
# refuse the next test's connection for a moment.
set -euo pipefail

if ! command -v Xvfb >/dev/null 2>&1; then
  echo "desktop window tests skipped: Xvfb is not installed (scripts/set-up installs the xvfb package)"
  exit 77
fi

dir=$(mktemp -d)
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$dir"' EXIT

if ! read -r -t 30 number <"$dir/display"; then
  echo "Xvfb did not start:" >&2
  cat "$dir/xvfb.log" >&2
  exit 1
fi
DISPLAY=":$number" "$@"
