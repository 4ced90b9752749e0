#!/usr/bin/env bash
# End to end under Wine: the MSI installs silently (files, Start-menu
# shortcuts, Programs and Features entry, never the utilities library),
# replaces an older version of itself, the installed monitor starts against
# the simulated engine placed where the engine's install key says, and the
# silent uninstall leaves nothing behind but the monitor's settings key.
#   msi_install_e2e.sh <bin-dir> <msi> <work-dir> <resource-library .rc>
#   WIXL  wixl, for the older package of the upgrade
set -u
bin=$1
msi=$2
work=$3
rc=$4
here=$(cd "$(dirname "$0")" && pwd)

. "$here/../../monitor/tests/e2e/e2e_common.sh"

wixl=${WIXL:-wixl}
command -v msiinfo >/dev/null || { echo "msiinfo (msitools) not found: skipped"; exit 77; }
[ -f "$msi" ] || { echo "FAILED: no package $msi (build the msi target)"; exit 1; }

text_of() { sed -n "s/^ *$1, *\"\\(.*\\)\".*/\\1/p" "$rc" | head -n 1; }
title=$(text_of IDS_TITLE_RESOURCE_USAGE)
company=$(text_of IDS_REG_KEY_COMPANY)
product=$(text_of IDS_REG_KEY_PRODUCT)
[ -n "$title" ] && [ -n "$company" ] && [ -n "$product" ] || { echo "FAILED: texts missing in $rc"; exit 1; }

installed_files=(vigilkit.exe VIGILKIT.DLL lexicord.dll keyhh.exe skyglass.exe prismdsp.dll Docs/doderezi.chm)
never_files=(gantry32.dll partial_utils.dll wincmd.exe qpfwrite.exe)
shortcuts=("Orvanel Software Monitor.lnk" "Orvanel Query Plan Viewer.lnk")
product_name="Orvanel Software Monitor and Query Plan Viewer"

drive_c=$WINEPREFIX/drive_c
install_dir="$drive_c/Program Files/Orvanel Software/Administrator Tools"
vendor_dir="$drive_c/Program Files/Orvanel Software"
win_install_dir='C:\Program Files\Orvanel Software\Administrator Tools'
engine_dir=$drive_c/vigil-msi-engine
win_engine_dir='C:\vigil-msi-engine'
engine_product_key='HKLM\Software\Orvanel Software\Products\Orvanel.SQL Client'
engine_key="$engine_product_key\\InstallInfo"
settings_key="HKLM\\Software\\$company\\$product\\Version 10.30\\Settings"
package_key="HKLM\\Software\\$company\\Administrator Tools"
arp_root='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
marker_value=MsiTestMarker

mkdir -p "$work"
work=$(cd "$work" && pwd)
log=$work/program.log
# The keys the test writes, each saved (when present) and put back at the end.
owned_keys=("$engine_product_key" "$settings_key")
saved() { echo "$work/saved-$1.reg"; }
rm -f "$work"/saved-*.reg

# Wine's output goes to a file, never a pipe (see e2e_common.sh).
winq() { wine "$@" >"$work/wine.out" 2>&1 </dev/null; }
reg_has_key() { winq reg query "$1"; }
reg_value() {  # prints the data of value $2 under key $1, or fails
  winq reg query "$1" /v "$2" || return 1
  tr -d '\r' <"$work/wine.out" | sed -n "s/^ *$2 *REG_[A-Z_]* *//p" | head -n 1
}
to_win() { echo "Z:${1//\//\\}"; }
msi_property() { msiinfo export "$1" Property | tr -d '\r' | sed -n "s/^$2\t//p"; }
msiexec_run() {  # msiexec with a bound; the log goes to the work folder
  timeout 180 wine msiexec "$@" /qn /l*v "$(to_win "$work/msiexec.log")" \
    >"$work/wine.out" 2>&1 </dev/null
}

# The entries of Programs and Features that carry our product's name.
arp_entries() {
  winq reg query "$arp_root" || return 0
  local k
  tr -d '\r' <"$work/wine.out" | grep -i '^HKEY' | while read -r k; do
    if [ "$(reg_value "$k" DisplayName)" = "$product_name" ]; then echo "${k##*\\}"; fi
  done
}
# Bounded poll: until "$@" succeeds or about $1 seconds pass.
poll() {
  local seconds=$1 i; shift
  for i in $(seq 1 $((seconds * 10))); do
    "$@" && return 0
    sleep 0.1
  done
  "$@"
}
shortcut_paths() { find "$drive_c" -path '*Start Menu/Programs/Orvanel Software*' 2>/dev/null; }

pid=
old_code=
new_code=$(msi_property "$msi" ProductCode)
cleanup() {
  [ -n "$pid" ] && { kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; pid=; }
  # Whatever a failed run left installed goes again.
  [ -n "$old_code" ] && timeout 180 wine msiexec /x "$old_code" /qn >/dev/null 2>&1 </dev/null
  [ -n "$new_code" ] && timeout 180 wine msiexec /x "$new_code" /qn >/dev/null 2>&1 </dev/null
  local i
  for i in "${!owned_keys[@]}"; do
    winq reg delete "${owned_keys[$i]}" /f
    if [ -f "$(saved "$i")" ]; then winq reg import "$(to_win "$(saved "$i")")"; fi
  done
  rm -rf "$engine_dir"
}
fail() {
  echo "FAILED: $*"
  [ -f "$log" ] && { echo "--- program output"; tr -d '\r' <"$log"; }
  [ -f "$work/wine.out" ] && { echo "--- last Wine output"; tr -d '\r' <"$work/wine.out" | tail -n 20; }
  cleanup
  exit 1
}

# The test owns the engine key and the settings for its run; what was stored
# before is put back at the end.
for i in "${!owned_keys[@]}"; do
  if reg_has_key "${owned_keys[$i]}"; then
    winq reg export "${owned_keys[$i]}" "$(to_win "$(saved "$i")")" || fail "could not save ${owned_keys[$i]}"
  fi
done
[ -e "$install_dir" ] && fail "$install_dir exists before the test"
[ -z "$(arp_entries)" ] || fail "the product is installed before the test"

# 1. The package holds exactly the files it installs.
files=$(msiinfo export "$msi" File | tr -d '\r' | awk -F'\t' 'NR > 3 { print $3 }' | sort | tr '\n' ' ')
want=$(printf '%s\n' "${installed_files[@]##*/}" | sort | tr '\n' ' ')
[ "$files" = "$want" ] || fail "files in the package: '$files', expected '$want'"
echo "package holds: $files"

# 2. An older package (version 10.29, its help file marked) installs silently.
old_stage=$work/stage-old
new_stage=$(dirname "$msi")/stage-$(basename "$msi" .msi)
[ -d "$new_stage" ] || fail "no staged files in $new_stage"
rm -rf "$old_stage"
cp -r "$new_stage" "$old_stage"
printf 'older package\n' >>"$old_stage/Docs/doderezi.chm"
old_msi=$work/vigilkit-old.msi
(cd "$old_stage" && "$wixl" -a x64 -D Version=10.29.0.0 -D BinDir=. -D DocsDir=Docs \
  -D IconFile=vigilkit.ico -o "$old_msi" "$here/../vigil.wxs") \
  >"$work/wixl.out" 2>&1 || { cat "$work/wixl.out"; fail "wixl could not build the older package"; }
old_code=$(msi_property "$old_msi" ProductCode)
[ -n "$old_code" ] && [ "$old_code" != "$new_code" ] || fail "product codes '$old_code' and '$new_code' must differ"

msiexec_run /i "$(to_win "$old_msi")" || fail "silent install of the older package failed"
for f in "${installed_files[@]}"; do
  [ -f "$install_dir/$f" ] || fail "$f not installed by the older package"
done
[ "$(arp_entries)" = "$old_code" ] || fail "Programs and Features: '$(arp_entries)', expected $old_code"
echo "older package installed: $old_code"

# 3. The new package upgrades it: one entry, the new files.
msiexec_run /i "$(to_win "$msi")" || fail "silent install (upgrade) of $msi failed"
entries=$(arp_entries)
[ "$entries" = "$new_code" ] || fail "Programs and Features after the upgrade: '$entries', expected only $new_code"
version=$(reg_value "$arp_root\\$new_code" DisplayVersion)
[ "$version" = "10.30.0" ] || [ "$version" = "10.30.0.0" ] || fail "DisplayVersion '$version', expected 10.30.0"
[ "$(reg_value "$arp_root\\$new_code" Publisher)" = "$company" ] || fail "publisher is not $company"
for f in "${installed_files[@]}"; do
  cmp -s "$install_dir/$f" "$new_stage/$f" || fail "$f is not the new package's file"
done
for f in "${never_files[@]}"; do
  [ ! -e "$install_dir/$f" ] || fail "$f must never be installed"
done
links=$(shortcut_paths)
for s in "${shortcuts[@]}"; do
  grep -qF "/$s" <<<"$links" || fail "no Start-menu shortcut '$s' (found: $links)"
done
# The older package cannot go back over the newer one.
msiexec_run /i "$(to_win "$old_msi")" && fail "the older package installed over the newer one"
[ "$(arp_entries)" = "$new_code" ] || fail "after a refused downgrade: '$(arp_entries)', expected only $new_code"
cmp -s "$install_dir/Docs/doderezi.chm" "$new_stage/Docs/doderezi.chm" || fail "the refused downgrade changed files"

# The installed binaries carry the version and the programs their manifest.
VIGIL_BINARY_DIR=$win_install_dir timeout 120 wine "$bin/binary_resources_tests.exe" \
  >"$work/wine.out" 2>&1 </dev/null || fail "version resources of the installed files"
echo "upgraded to $new_code ($version): files, shortcuts and one entry in Programs and Features; no downgrade"

# 4. The installed monitor starts against the simulated engine where the
#    engine's install key points, from any working directory.
mkdir -p "$engine_dir/bin"
cp "$bin/gantry32.dll" "$engine_dir/bin/" || fail "no gantry32.dll in $bin"
cp "$bin/scenarios/demo.json" "$engine_dir/bin/gantry32.json" || fail "no demo scenario in $bin/scenarios"
winq reg add "$engine_key" /v InstallDir /d "$win_engine_dir" /f || fail "could not write the engine key"
winq reg delete "$settings_key" /f
unset VIGIL_SCENARIO
(cd "$work" && exec wine "$win_install_dir\\vigilkit.exe") >"$log" 2>&1 </dev/null &
pid=$!
wincmd wait vigilkit 30000 >/dev/null || fail "the installed monitor's main window did not appear"
wincmd post vigilkit 2503 >/dev/null || fail "could not post command 2503"
wincmd wait "$title" 20000 >/dev/null || fail "the '$title' dialog did not appear"
wincmd close vigilkit 20000 >/dev/null || fail "the monitor did not close its main window"
wait_exit "$pid"
pid=
[ "$exit_code" = 0 ] || fail "the installed monitor ended with $exit_code"
echo "installed monitor ran against the simulated engine in $win_engine_dir and closed"

# 5. Silent uninstall: nothing of the package is left; the settings stay.
winq reg add "$settings_key" /v "$marker_value" /d kept /f || fail "could not write the settings key"
msiexec_run /x "$(to_win "$msi")" || fail "silent uninstall failed"
gone() { [ ! -e "$1" ]; }
poll 10 gone "$install_dir" || fail "$install_dir is left: $(find "$install_dir" | tr '\n' ' ')"
poll 10 gone "$vendor_dir" || fail "$vendor_dir is left"
[ -z "$(shortcut_paths)" ] || fail "Start-menu entries left: $(shortcut_paths)"
[ -z "$(arp_entries)" ] || fail "Programs and Features still lists $(arp_entries)"
reg_has_key "$package_key" && fail "$package_key is left"
[ "$(reg_value "$settings_key" "$marker_value")" = kept ] || fail "the settings key lost its value"
new_code= old_code=
echo "uninstalled: no files, shortcuts or entry left; the settings key is kept"

cleanup
rm -f "$log"
echo "install, upgrade, run and uninstall as expected"
exit 0
