#!/usr/bin/env bash
# Builds the MSI from the built programs: stages the files it installs (their
# debug information stripped when a strip program is given), then runs wixl.
#   make-msi.sh <bin-dir> <out.msi> <version a.b.c.d> [strip-program]
#   WIXL  the wixl program (default: wixl on the PATH)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
bin=$1
out=$2
version=$3
strip=${4:-}
wixl=${WIXL:-wixl}

# What the package installs; the engine's utilities library is not ours to
# install and never belongs here.
programs=(vigilkit.exe VIGILKIT.DLL lexicord.dll keyhh.exe skyglass.exe prismdsp.dll)

outdir=$(dirname "$out")
stage=$outdir/stage-$(basename "$out" .msi)
rm -rf "$stage"
mkdir -p "$stage/Docs"
for f in "${programs[@]}"; do
  [ -f "$bin/$f" ] || { echo "make-msi: $bin/$f is missing (build win64 first)" >&2; exit 1; }
  cp "$bin/$f" "$stage/$f"
  if [ -n "$strip" ]; then "$strip" --strip-debug "$stage/$f"; fi
done
cp "$top/libs/keyhh/docs/doderezi.chm" "$stage/Docs/doderezi.chm"
cp "$top/monitor/resources/vigilkit.ico" "$stage/vigilkit.ico"

# wixl finds its sources by paths relative to where it runs.
out_abs=$(cd "$outdir" && pwd)/$(basename "$out")
(cd "$stage" && "$wixl" -a x64 \
  -D Version="$version" -D BinDir=. -D DocsDir=Docs -D IconFile=vigilkit.ico \
  -o "$out_abs.part" "$here/vigil.wxs")
mv -f "$out_abs.part" "$out_abs"
