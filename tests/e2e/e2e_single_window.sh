#!/usr/bin/env bash
# Under openbox at both screen sizes, with "Jedno okno" in config.ini: the
# program shows one window inside the screen, titled with the document's
# name; a click on a quick-insert button and then typing puts the text in
# the editor, inside the inserted markup; the refreshable preview shows
# inside the same window.
set -u
bin="$1"
source "$(dirname "$0")/../common/e2e_common.sh"
make_work_dir
copy_program_folder "$bin"
printf '[Okna]\r\nJednoOkno=1\r\n' > "$work/prog/config.ini"
export E2E_DIR="$work"
on_both_screen_sizes '
  status=0
  printf "<HTML>\r\n<BODY>\r\n\r\n</BODY>\r\n</HTML>\r\n" > "$E2E_DIR/a.htm"
  "$VELLOMY_BIN" "$E2E_DIR/a.htm" 2>>"$E2E_DIR/log" &
  pid=$!
  win=$(wait_window "^Vellomy - Pracovní plocha - a.htm$" 40 $pid) || { echo "$E2E_SIZE: no window titled with the document"; kill $pid; exit 1; }
  sleep 3
  shown=$(xdotool search --onlyvisible --all --pid $pid --name . 2>/dev/null | wc -l)
  [ "$shown" -eq 1 ] || { echo "$E2E_SIZE: $shown windows shown, not one"; status=1; }
  frames_fit "$sw" "$sh" "$win" || { echo "$E2E_SIZE: the one window does not fit the screen"; status=1; }
  # The caret on the empty third line, then "P" and typing: the strip is
  # at the top of the one window as it is on its own.
  type_after_quick_insert "$win" 400 179 "$win"
  [ "$(xdotool getactivewindow)" = "$win" ] || { echo "$E2E_SIZE: the one window is not active"; status=1; }
  # The refreshable preview below the workspace (its web view makes Qt
  # remake the native window): still one window, still inside the screen.
  xdotool mousemove --window "$win" 600 10 click 1
  sleep 0.3
  xdotool key alt+z Down Down Return # "Zobrazit" > "Obnovovaný Návrh"
  sleep 3
  win=$(wait_window "^Vellomy - Pracovní plocha - a.htm$" 10 $pid) || { echo "$E2E_SIZE: the window went"; status=1; }
  shown=$(xdotool search --onlyvisible --all --pid $pid --name . 2>/dev/null | wc -l)
  [ "$shown" -eq 1 ] || { echo "$E2E_SIZE: $shown windows shown with the preview, not one"; status=1; }
  frames_fit "$sw" "$sh" "$win" || { echo "$E2E_SIZE: with the preview the one window does not fit the screen"; status=1; }
  kill $pid; wait $pid 2>/dev/null
  rm -f "$E2E_DIR/~\$a.htm~"
  exit $status
'
status=$?
[ $status -ne 0 ] && grep -v "^ \|GL\|QSG\|Sandbox\|XDG\|webengine" "$work/log" 2>/dev/null | head -20
[ $status -eq 0 ] && echo "e2e: one window inside the screen at both sizes, typing after a quick-insert button lands in the editor"
exit $status
