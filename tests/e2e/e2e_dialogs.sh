#!/usr/bin/env bash
# Under openbox at two screen sizes: the Find dialog, the "Nenašel jsem" box,
# the real Save As dialog and the Find in Files dialog open centred on the
# workspace, with the whole frame (and so the title bar) on the screen; the
# small box is wide enough for its caption.
set -u
bin="$1"
source "$(dirname "$0")/../common/e2e_common.sh"
make_work_dir
write_small_page
export VELLOMY_BIN="$bin" E2E_DIR="$work"

status=0
on_both_screen_sizes '
    status=0
    start_program_on "$E2E_DIR/a.htm" || exit 1
    xdotool mousemove --window "$space" 400 120 click 1
    sleep 0.5
    xdotool key ctrl+f
    find=$(wait_window "^Najít$") || { echo "$E2E_SIZE: no Find dialog"; status=1; }
    if [ -n "$find" ]; then
      sleep 0.5
      centred_on "the Find dialog" "$find" "$space"
      xdotool type --delay 30 "zzzq"
      xdotool key Return
      box=$(wait_window "^Vellomy$" ) 
      box=$(xdotool search --onlyvisible --name "^Vellomy$" | while read -r w; do
              [ "$(xwininfo -id "$w" | awk "/Height:/{print \$2}")" -lt 200 ] && echo "$w"; done | tail -1)
      if [ -z "$box" ]; then echo "$E2E_SIZE: no Nenašel jsem box"; status=1; else
        frames_fit "$sw" "$sh" "$box" || status=1
        read -r _ _ bw _ < <(window_frame "$box")
        (( bw >= 170 )) || { echo "$E2E_SIZE: the message box is $bw wide, its caption is cut"; status=1; }
        xdotool key Return
      fi
      sleep 0.5
      xdotool key Escape
    fi
    # KEYS in the workspace open the dialog captioned PATTERN, centred on it.
    opens_centred() {
      sleep 0.5
      xdotool mousemove --window "$space" 400 120 click 1
      xdotool key "$1"
      local dialog
      dialog=$(wait_window "$2") || { echo "$E2E_SIZE: no $3"; status=1; return; }
      sleep 1
      centred_on "the $3" "$dialog" "$space"
      xdotool key Escape
    }
    opens_centred ctrl+shift+s "^Uložit" "Save As dialog"
    opens_centred ctrl+shift+f "^Hledat v souborech$" "Find in Files dialog"
    kill $pid; wait $pid 2>/dev/null
    exit $status
' || status=1
[ $status -ne 0 ] && grep -v "^ \|GL\|QSG\|Sandbox\|XDG\|webengine\|^$" "$work/log" 2>/dev/null | head -20
[ $status -eq 0 ] && echo "e2e: dialogs open centred on the workspace, whole, at both sizes"
exit $status
