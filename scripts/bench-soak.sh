#!/usr/bin/env bash
# Builds and runs the monitor's soak under Wine: the main window over the
# demo scenario with its figures moving, all eight monitor dialogs open,
# 10 000 refresh ticks each followed by a repaint; every 500 ticks the GDI
# and USER object counts and the private bytes, then their growth after the
# warm-up and a verdict.
#   scripts/bench-soak.sh [ticks] [interval] [warm-up ticks]
#   SOAK_BUILD_DIR  build folder to use (default build/win64)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
bash scripts/setup.sh
build=${SOAK_BUILD_DIR:-$top/build/win64}
# A folder configured before the benchmark existed learns of it here.
[ -f "$build/CMakeCache.txt" ] && cmake -S "$top" -B "$build" >/dev/null
VIGIL_BUILD_DIR=$build VIGIL_TARGETS="soak_bench gantry32 vigilres lexicord" \
  bash scripts/build.sh win64
. scripts/wine-session.sh
wine_session_start "$build/wineprefix-bench" 1
trap wine_session_stop EXIT
bash cmake/wine-run.sh "$build/bin/soak_bench.exe" "$@"
