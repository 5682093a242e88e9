#!/usr/bin/env bash
# Starts the built Tolvane on the current X desktop. It runs until "Quit
# Tolvane" in its menu (the ⇄ window at the top right of the screen).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ]; then
  echo "Tolvane is built, but there is no X display (DISPLAY is not set). It is a" >&2
  echo "desktop program: start it from a terminal of an X session, or under Xvfb with" >&2
  echo "DISPLAY set." >&2
  exit 1
fi
# macOS has these folders for every user, and Tolvane keeps its log and pid
# file there without making them; a fresh account here may not have them.
mkdir -p "$HOME/Library/Logs" "$HOME/Library/Caches"
exec "${TOLVANE_BUILD_DIR:-build}/Tolvane.app/Contents/MacOS/Tolvane"
