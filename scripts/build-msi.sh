#!/usr/bin/env bash
# Builds the MSI of both programs from the 64-bit Windows build (configured
# and built first when needed) and prints its path.
#   scripts/build-msi.sh [extra cmake args for a first configure]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
bash scripts/setup.sh
dir=${VIGIL_BUILD_DIR:-$top/build/win64}
VIGIL_BUILD_DIR=$dir VIGIL_TARGETS="msi" bash scripts/build.sh win64 "$@"
[ -f "$dir/msi/msi-path.txt" ] || { echo "build-msi: no installer target (is wixl installed?)" >&2; exit 1; }
msi=$(cat "$dir/msi/msi-path.txt")
[ -f "$msi" ] || { echo "build-msi: $msi was not built" >&2; exit 1; }
echo "$msi"
