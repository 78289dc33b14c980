#!/usr/bin/env bash
# The real program under Xvfb with openbox, driven by keys as a user would:
# Ctrl+Shift+F, a word, Enter; Down and Enter in the result list open the
# other page; Ctrl+Shift+H replaces in the closed file, which is checked on disk.
set -u
bin="$1"
source "$(dirname "$0")/../common/e2e_common.sh"
make_work_dir
mkdir -p "$work/site/.skryta"
printf '<P>uvod</P>\r\n' > "$work/site/one.htm"
printf '<P>hledany kun</P>\r\n' > "$work/site/two.htm"
printf 'kun\r\n' > "$work/site/.skryta/three.htm"
printf '<P>uvod a uvod</P>\n' > "$work/site/four.htm"

export VELLOMY_E2E_DIR="$work" VELLOMY_BIN="$bin"
run_on_desktop 1280x800 '
  start_openbox
  "$VELLOMY_BIN" "$VELLOMY_E2E_DIR/site/one.htm" 2>"$VELLOMY_E2E_DIR/log" &
  pid=$!
  status=0
  wait_for "Pracovní plocha - one.htm" || { echo "the program did not start"; status=1; }
  xdotool key ctrl+shift+f
  wait_for "\"Hledat v souborech\"" || { echo "no find-in-files dialog"; status=1; }
  sleep 0.5
  xdotool type --delay 30 "kun"
  xdotool key Return
  sleep 2
  xdotool key Down Return
  wait_for "Pracovní plocha - two.htm" || { echo "the hit did not open two.htm"; status=1; }
  xdotool key ctrl+shift+h
  wait_for "\"Nahradit v souborech\"" || { echo "no replace-in-files dialog"; status=1; }
  sleep 0.5
  xdotool key ctrl+a
  xdotool type --delay 30 "uvod"
  xdotool key Tab
  xdotool type --delay 30 "Uvodem"
  xdotool key Return
  sleep 2
  xdotool key alt+n
  sleep 1
  xdotool key Return
  for i in $(seq 1 20); do
    grep -q "Uvodem" "$VELLOMY_E2E_DIR/site/four.htm" 2>/dev/null && break
    sleep 0.5
  done
  kill $pid; wait $pid 2>/dev/null
  exit $status
'
status=$?
# four.htm was closed: written in place, its LF kept. one.htm was open: the
# replacement went into its editor, not onto the disk. The hidden folder was
# never searched.
cmp -s <(printf '<P>Uvodem a Uvodem</P>\n') "$work/site/four.htm" || { echo "four.htm not replaced"; status=1; }
cmp -s <(printf '<P>uvod</P>\r\n') "$work/site/one.htm" || { echo "one.htm written"; status=1; }
cmp -s <(printf '<P>hledany kun</P>\r\n') "$work/site/two.htm" || { echo "two.htm changed"; status=1; }
cmp -s <(printf 'kun\r\n') "$work/site/.skryta/three.htm" || { echo "the hidden folder was touched"; status=1; }
if [ $status -ne 0 ]; then cat "$work/log"; fi
[ $status -eq 0 ] && echo "e2e: find in files opened the hit; replace in files ran"
exit $status
