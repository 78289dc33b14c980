#!/usr/bin/env bash
# Under openbox: a click on a quick-insert button of the main strip, then
# typing: the typed text lands in the editor, inside the inserted markup,
# without a click back into the editor.
set -u
bin="$1"
source "$(dirname "$0")/../common/e2e_common.sh"
make_work_dir
printf '<HTML>\r\n<BODY>\r\n\r\n</BODY>\r\n</HTML>\r\n' > "$work/a.htm"
export VELLOMY_BIN="$bin" E2E_DIR="$work"
run_on_desktop 1280x800 '
  start_openbox
  status=0
  start_program_on "$E2E_DIR/a.htm" || exit 1
  # The caret on the empty third line, then "P" and typing.
  type_after_quick_insert "$space" 400 106 "$main"
  active=$(xdotool getactivewindow)
  [ "$active" = "$space" ] || { echo "the workspace is not the active window after the command"; status=1; }
  kill $pid; wait $pid 2>/dev/null
  exit $status
'
status=$?
[ $status -ne 0 ] && cat "$work/log" 2>/dev/null | grep -v "^ \|GL\|QSG\|Sandbox\|XDG\|webengine" | head -20
[ $status -eq 0 ] && echo "e2e: typing after a quick-insert button lands in the editor"
exit $status
