#!/usr/bin/env bash
# Builds and runs the list dialogs' refresh benchmark under Wine: 10 000 open
# files with 3 handles each and 2 000 clients in the simulated engine; the
# median time of one Refresh of each list dialog, beside the same refresh
# with the quadratic reference sort.
#   scripts/bench-lists.sh [runs]
#   LISTS_BUILD_DIR  build folder to use (default build/win64)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
. scripts/bench-common.sh
run_bench list_refresh_bench "${LISTS_BUILD_DIR:-$top/build/win64}" "$@"
