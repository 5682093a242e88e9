#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tolvane on the current X
# desktop. It runs until "Quit Tolvane" in its menu (the ⇄ window at the top
# right of the screen).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ]; then
  echo "run.sh: no X display (DISPLAY is not set). Tolvane is a desktop program:" >&2
  echo "start it from a terminal of an X session, or under Xvfb with DISPLAY set." >&2
  exit 1
fi
scripts/install.sh
scripts/build.sh
exec "${TOLVANE_BUILD_DIR:-build}/Tolvane.app/Contents/MacOS/Tolvane"
