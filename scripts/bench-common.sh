# Sourced by the benchmark scripts: builds one benchmark program of the
# Windows build with what it loads, and runs it under Wine in the build's own
# benchmark prefix (never the tests' prefix).
#   run_bench <target> <build folder> [arguments of the program...]
run_bench() {
  local target=$1 build=$2
  shift 2
  bash scripts/setup.sh
  # A folder configured before the benchmark existed learns of it here.
  [ -f "$build/CMakeCache.txt" ] && cmake -S "$top" -B "$build" >/dev/null
  VIGIL_BUILD_DIR=$build VIGIL_TARGETS="$target gantry32 vigilres lexicord" \
    bash scripts/build.sh win64
  . scripts/wine-session.sh
  wine_session_start "$build/wineprefix-bench" 1
  trap wine_session_stop EXIT
  bash cmake/wine-run.sh "$build/bin/$target.exe" "$@"
}
