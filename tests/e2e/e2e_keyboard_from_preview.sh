#!/usr/bin/env bash
# Under openbox: with the embedded preview holding the keyboard (a click into
# the page), F11 still switches back to the source editor, and what is typed
# next lands in the page's text.
set -u
bin="$1"
source "$(dirname "$0")/../common/e2e_common.sh"
make_work_dir
write_small_page
export VELLOMY_BIN="$bin" E2E_DIR="$work"
run_on_desktop 1280x800 '
  start_openbox
  status=0
  start_program_on "$E2E_DIR/a.htm" || exit 1
  # The "Náhled (Chromium)" tab, then a click into the shown page.
  xdotool mousemove --window "$space" 166 49 click 1
  sleep 3
  xdotool mousemove --window "$space" 500 300 click 1
  sleep 1
  xdotool key F11
  sleep 1
  xdotool type --delay 60 "xyz"
  wc="$E2E_DIR/~\$a.htm~"
  for _ in $(seq 1 20); do grep -q "xyz" "$wc" 2>/dev/null && break; sleep 0.25; done
  if ! grep -q "xyz" "$wc" 2>/dev/null; then
    echo "after F11 from the preview the typing did not reach the source editor"; status=1
  fi
  kill $pid; wait $pid 2>/dev/null
  exit $status
'
status=$?
[ $status -ne 0 ] && grep -v "^ \|GL\|QSG\|Sandbox\|XDG\|webengine" "$work/log" 2>/dev/null | head -20
[ $status -eq 0 ] && echo "e2e: F11 from the embedded preview goes back to the source editor"
exit $status
