#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install.sh
scripts/build.sh
ctest --test-dir "${TOLVANE_BUILD_DIR:-build}" -j"$(nproc)" --output-on-failure --timeout 300
