#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tolvane.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install.sh
scripts/build.sh
echo "Built. The desktop program is not there yet: only the conversion engine and its tests are."
echo "Try the benchmark: ${TOLVANE_BUILD_DIR:-build}/bench/core_bench"
