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
. scripts/bench-common.sh
run_bench soak_bench "${SOAK_BUILD_DIR:-$top/build/win64}" "$@"
