#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tolvane on the current X
# desktop. It runs until "Quit Tolvane" in its menu (the ⇄ window at the top
# right of the screen).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install.sh
scripts/build.sh
if [ -z "${DISPLAY:-}" ]; then
  echo "run.sh: built, but there is no X display (DISPLAY is not set). Tolvane is a" >&2
  echo "desktop program: start it from a terminal of an X session, or under Xvfb with" >&2
  echo "DISPLAY set." >&2
  exit 1
fi
exec "${TOLVANE_BUILD_DIR:-build}/Tolvane.app/Contents/MacOS/Tolvane"
