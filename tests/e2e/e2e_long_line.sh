#!/usr/bin/env bash
# Under openbox: on a page whose second line is 60 000 characters long (shown
# as several blocks), the arrows cross a join as if it were not there and
# what is typed on either side of it lands in the one line of the text (the
# working copy holds it byte for byte).
set -u
bin="$1"
source "$(dirname "$0")/../common/e2e_common.sh"
make_work_dir
# The line is cut into 15 pieces of 4 000 characters; a pattern of 7 tells
# each place from its neighbours.
python3 - "$work" <<'PY'
import sys
work = sys.argv[1]
line = ''.join('abcdefg'[i % 7] if i % 50 else '<' for i in range(60000))
open(work + '/long.htm', 'w', newline='').write('<html>\r\n' + line + '\r\n</html>\r\n')
# Left from the second piece's start, "X", two to the right, "Y".
typed = line[:3999] + 'X' + line[3999:4001] + 'Y' + line[4001:]
open(work + '/expected.htm', 'w', newline='').write('<html>\r\n' + typed + '\r\n</html>\r\n')
PY
export VELLOMY_BIN="$bin" E2E_DIR="$work"
run_on_desktop 1280x800 '
  start_openbox
  status=0
  start_program_on "$E2E_DIR/long.htm" || exit 1
  click_into "$space" 400 120
  # The long line, then its second shown row: the start of its second piece.
  xdotool key ctrl+Home Down Down
  sleep 0.3
  xdotool key Left
  xdotool type --delay 60 "X"
  xdotool key Right Right
  xdotool type --delay 60 "Y"
  sleep 3
  wc="$E2E_DIR/~\$long.htm~"
  if ! cmp -s "$wc" "$E2E_DIR/expected.htm"; then
    echo "the typed text is not where the keys put it in the one line; differences:"
    cmp "$wc" "$E2E_DIR/expected.htm" | head -3
    status=1
  fi
  kill $pid; wait $pid 2>/dev/null
  exit $status
'
status=$?
[ $status -ne 0 ] && cat "$work/log" 2>/dev/null | grep -v "^ \|GL\|QSG\|Sandbox\|XDG\|webengine" | head -20
[ $status -eq 0 ] && echo "e2e: the arrows cross a long line's joins and typing lands in the one line"
exit $status
