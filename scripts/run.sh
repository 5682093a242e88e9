#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tolvane on the current X
# desktop.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install.sh
scripts/build.sh
exec scripts/start.sh
