#!/usr/bin/env bash
# Sets up, builds and runs the monitor against the simulated engine's demo
# scenario. With $DISPLAY it runs there until you close it. Without one it
# runs under a private Xvfb, opens each of the eight monitor dialogs in turn
# and saves a screenshot of each, then closes the program and says where the
# screenshots are.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
bash scripts/setup.sh
bash scripts/build.sh win64
bin=$top/build/win64/bin
. scripts/wine-session.sh

# The build tree stands in for the engine's install directory: the monitor
# finds the utilities library in its bin\ and the help file in its Docs\.
register_install_dir() {
  wine reg add 'HKLM\SOFTWARE\Orvanel Software\Products\Orvanel.SQL Client\InstallInfo' \
    /v InstallDir /d "$(winepath -w "$top/build/win64")" /f >/dev/null 2>&1
}

if [ -n "${DISPLAY:-}" ]; then
  wine_session_start "$top/build/win64/wineprefix-run" 0
  register_install_dir
  (cd "$bin" && wine ./vigilkit.exe)
  exit 0
fi
wine_session_start "$top/build/win64/wineprefix-run" 1
register_install_dir
# A fresh start each time: no saved layout reopens dialogs behind the
# ones opened below.
wine reg delete 'HKLM\Software\Orvanel Software\Monitor\Version 10.30\Settings' /f \
  >/dev/null 2>&1 || true
shots=$top/build/win64/screenshots
rm -rf "$shots"; mkdir -p "$shots"
(cd "$bin" && wine ./vigilkit.exe >/dev/null 2>&1 &)
wine "$bin/wincmd.exe" wait vigilkit 20000
# Each dialog opens centred over the last one; the figures move for a few
# refresh ticks before its picture is taken.
for d in 2503:resource-usage 2504:comm-stats 2501:active-files 2502:active-users \
         2508:sql-resource-usage 2507:sql-sessions 2509:sql-comm-stats 2525:sql-conn-mgr; do
  wine "$bin/wincmd.exe" post vigilkit "${d%%:*}" || true
  sleep "${VIGIL_RUN_SECONDS:-2}"
  import -window root "$shots/vigilkit-${d#*:}.png"
done
# The last picture, with every dialog open, is also the run's screenshot.
cp "$shots/vigilkit-sql-conn-mgr.png" "$top/build/win64/vigilkit-screenshot.png"
wine "$bin/wincmd.exe" close vigilkit 10000 || true
echo "screenshots: $shots (one per dialog); all open: $top/build/win64/vigilkit-screenshot.png"
