#!/usr/bin/env bash
# Builds the libFuzzer programs (clang, ASan + UBSan) and runs each from its
# corpus for a given time:
#   scripts/fuzz.sh [seconds per target] [target ...]
# New inputs go to build/fuzz/corpus/<target>, never into the repository's
# seeds; a crash input is kept there too and its log is printed. Ends with
# one line per target: the executions libFuzzer ran and whether they were
# clean.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
seconds=${1:-60}
[ $# -gt 0 ] && shift
bash scripts/setup.sh

dir=build/fuzz
if [ ! -f "$dir/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVIGIL_FUZZ=ON -DVIGIL_TESTS=OFF >/dev/null
fi
targets=()
while IFS='=' read -r name corpus; do
  [ -n "$name" ] || continue
  if [ $# -gt 0 ] && [[ " $* " != *" $name "* ]]; then continue; fi
  targets+=("$name=$corpus")
done < <(cmake -S . -B "$dir" >/dev/null && cat "$dir/fuzz_targets.txt")
names=()
for t in "${targets[@]}"; do names+=(--target "${t%%=*}"); done
cmake --build "$dir" "${names[@]}" -j"$(nproc)" -- --no-print-directory 2>&1 \
  | sed -E '/^\[ *[0-9]+%\] (Building|Linking|Built|Generating)/d'

status=0
summary=()
for t in "${targets[@]}"; do
  name=${t%%=*}; seeds=${t#*=}
  work=$dir/corpus/$name; log=$dir/$name.log
  mkdir -p "$work"
  echo "== $name: ${seconds}s"
  set +e
  (cd "$work" && "$top/$dir/bin/$name" -max_total_time="$seconds" -print_final_stats=1 \
      "$top/$work" ${seeds:+"$seeds"}) >"$log" 2>&1
  rc=$?
  set -e
  runs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' || true)
  if [ "$rc" -eq 0 ]; then
    summary+=("$name: ${runs:-?} executions in ${seconds}s, clean")
  else
    tail -n 60 "$log"
    summary+=("$name: FAILED after ${runs:-?} executions (log $log, crash input in $work)")
    status=1
  fi
done
printf '%s\n' "${summary[@]}"
exit $status
