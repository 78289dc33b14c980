#!/usr/bin/env bash
# Under openbox at both screen sizes: a dialog that greets the user with a
# message before it is on the screen (the converter whose output folder is
# gone) still opens centred on the workspace, wholly on the screen, however
# long the message is left standing.
set -u
bin="$1"
source "$(dirname "$0")/../common/e2e_common.sh"
make_work_dir
write_small_page
copy_program_folder "$bin"
printf '[Konvertor]\r\nOutput=%s/gone/\r\n' "$work" > "$work/prog/config.ini"
export E2E_DIR="$work"
on_both_screen_sizes '
  status=0
  start_program_on "$E2E_DIR/a.htm" || exit 1
  xdotool mousemove --window "$main" 600 10 click 1
  sleep 0.3
  xdotool key alt+n Down Return # "Nastavení" > "Konvertor Souborů..."
  box=$(wait_window "^Vellomy$" 20 $pid)
  sleep 4 # longer than a window manager takes to answer
  xdotool key Return
  conv=$(wait_window "^Kovertor Souborů$" 20 $pid) || { echo "$E2E_SIZE: no converter"; kill $pid; exit 1; }
  sleep 1
  centred_on "the converter" "$conv" "$space"
  xdotool key Escape
  kill $pid; wait $pid 2>/dev/null
  exit $status
'
status=$?
[ $status -ne 0 ] && grep -v "^ \|GL\|QSG\|Sandbox\|XDG\|webengine\|^$" "$work/log" 2>/dev/null | head -20
[ $status -eq 0 ] && echo "e2e: a dialog shown after its message opens centred on the workspace at both sizes"
exit $status
