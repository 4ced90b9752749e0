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
bash scripts/setup.sh
build=${LISTS_BUILD_DIR:-$top/build/win64}
# A folder configured before the benchmark existed learns of it here.
[ -f "$build/CMakeCache.txt" ] && cmake -S "$top" -B "$build" >/dev/null
VIGIL_BUILD_DIR=$build VIGIL_TARGETS="list_refresh_bench gantry32 vigilres lexicord" \
  bash scripts/build.sh win64
. scripts/wine-session.sh
wine_session_start "$build/wineprefix-bench" 1
trap wine_session_stop EXIT
bash cmake/wine-run.sh "$build/bin/list_refresh_bench.exe" "$@"
