#!/usr/bin/env bash
# End to end: the real vigilkit.exe keeps its layout across a restart (main
# window and Resource Usage where they were left), logs in to the demo
# scenario's remote server from its Connect command, and Disconnect brings
# the local engine back. Starts and ends with no stored settings.
#   settings_layout_e2e.sh <bin-dir> <resource-library .rc>
set -u
bin=$1
rc=$2

. "$(dirname "$0")/e2e_common.sh"

text_of() { sed -n "s/^ *$1, *\"\\(.*\\)\".*/\\1/p" "$rc" | head -n 1; }
title=$(text_of IDS_TITLE_RESOURCE_USAGE)
company=$(text_of IDS_REG_KEY_COMPANY)
product=$(text_of IDS_REG_KEY_PRODUCT)
open_value=$(text_of IDS_REG_RESUSAGE_OPEN)
server_word=$(text_of IDS_CAPTION_SERVER)
local_word=$(text_of IDS_LOCAL)
connect_caption=$(sed -n '/^IDD_CONNECT /,/^END/s/^CAPTION "\(.*\)"/\1/p' "$rc" | head -n 1)
for v in title company product open_value server_word local_word connect_caption; do
  [ -n "${!v}" ] || { echo "no text for $v in $rc"; exit 1; }
done
key="HKLM\\Software\\$company\\$product\\Version 10.30\\Settings"

reg_quiet() { wine reg "$@" >/dev/null 2>&1 </dev/null; }
reset_settings() { reg_quiet delete "$key" /f; }

unset VIGIL_SCENARIO
log=$(mktemp "${TMPDIR:-/tmp}/vigilkit-e2e.XXXXXX")
pid=
start_program() {
  (cd "$bin" && exec wine ./vigilkit.exe) >"$log" 2>&1 </dev/null &
  pid=$!
  wincmd wait vigilkit 30000 >/dev/null || fail "the main window did not appear"
}
stop_program() {
  wincmd close vigilkit 20000 >/dev/null || fail "the program did not close its main window"
  wait_exit "$pid"
  [ "$exit_code" = 0 ] || fail "exit code $exit_code"
  pid=
}
fail() {
  echo "FAILED: $*"
  echo "--- program output"
  tr -d '\r' <"$log"
  [ -n "$pid" ] && { kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; }
  rm -f "$log"
  reset_settings
  exit 1
}

reset_settings

# 1. First run: place the main window and Resource Usage, then exit.
start_program
wincmd move vigilkit 60 40 >/dev/null || fail "could not move the main window"
wincmd post vigilkit 2503 >/dev/null || fail "could not post command 2503"
wincmd wait "$title" 20000 >/dev/null || fail "the '$title' dialog did not appear"
wincmd move "$title" 37 53 >/dev/null || fail "could not move the dialog"
main_rect=$(wincmd rect vigilkit 0)
dialog_rect=$(wincmd rect "$title" 0)
stop_program
out=$(mktemp "${TMPDIR:-/tmp}/vigilkit-reg.XXXXXX")
wine reg query "$key" /v "$open_value" >"$out" 2>&1 </dev/null
grep -q "Yes" "$out" || { cat "$out"; rm -f "$out"; fail "$open_value not saved as open"; }
rm -f "$out"
echo "layout saved: main $main_rect, dialog $dialog_rect"

# 2. Second run: both come back where they were.
start_program
wincmd wait "$title" 20000 >/dev/null || fail "the '$title' dialog was not reopened"
got_main=$(wincmd rect vigilkit 0)
got_dialog=$(wincmd rect "$title" 0)
[ "$got_main" = "$main_rect" ] || fail "main window at $got_main, expected $main_rect"
[ "$got_dialog" = "$dialog_rect" ] || fail "dialog at $got_dialog, expected $dialog_rect"
echo "layout restored"

# 3. Log in to the demo's remote server (Connect is grayed while a dialog is
#    open, so the dialog goes first).
wincmd close "$title" 10000 >/dev/null || fail "the dialog did not close"
wincmd post vigilkit 2523 >/dev/null || fail "could not post command 2523"
wincmd wait "$connect_caption" 20000 >/dev/null || fail "no login dialog"
wincmd settext "$connect_caption" 102 ATLAS >/dev/null || fail "server name"
wincmd settext "$connect_caption" 104 Administrator >/dev/null || fail "user name"
wincmd settext "$connect_caption" 106 atlas2026 >/dev/null || fail "password"
wincmd click "$connect_caption" 107 >/dev/null || fail "could not press Connect"
wincmd gone "$connect_caption" 20000 >/dev/null || fail "the login dialog stayed"
wincmd post vigilkit 2503 >/dev/null || fail "could not post command 2503"
wincmd wait "$server_word ATLAS" 20000 >/dev/null || fail "no dialog naming the server ATLAS"
echo "logged in to ATLAS"

# 4. Disconnect, answering Yes, and the local engine is back.
wincmd close "$server_word ATLAS" 10000 >/dev/null || fail "the dialog did not close"
wincmd post vigilkit 2524 >/dev/null || fail "could not post command 2524"
wincmd wait '#32770' 20000 >/dev/null || fail "no disconnect question"
wincmd click '#32770' 6 >/dev/null || fail "could not answer Yes"
wincmd gone '#32770' 20000 >/dev/null || fail "the question stayed"
wincmd post vigilkit 2503 >/dev/null || fail "could not post command 2503"
wincmd wait "$server_word $local_word" 20000 >/dev/null || fail "no dialog on the local engine"
echo "disconnected, local engine again"

stop_program
rm -f "$log"
reset_settings
echo "settings, layout and remote login as expected"
exit 0
