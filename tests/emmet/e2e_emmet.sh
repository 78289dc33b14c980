#!/usr/bin/env bash
# The real program under Xvfb with openbox, driven by the keyboard: an
# abbreviation typed and expanded with Tab, text typed into its first field,
# then a start tag renamed (its end tag follows) and everything saved.
set -u
bin="$1"
source "$(dirname "$0")/../common/e2e_common.sh"
make_work_dir
printf '<DIV>\r\n<P>text</P>\r\n</DIV>\r\n' > "$work/page.htm"

export VELLOMY_E2E_DIR="$work" VELLOMY_BIN="$bin"
run_on_desktop 1280x800 '
  set -u
  d="$VELLOMY_E2E_DIR"
  fail() { echo "e2e emmet: $*"; exit 1; }
  command -v openbox >/dev/null && start_openbox
  "$VELLOMY_BIN" "$d/page.htm" 2>"$d/log" &
  pid=$!
  ws=$(wait_window "Pracovní plocha - page.htm" 60) || fail "no workspace"
  sleep 1
  click_into "$ws" 300 200
  # Line 2 ("<P>text</P>"): a new line above it with the abbreviation.
  xdotool key ctrl+Home Down Home Return Up
  xdotool type --delay 40 "ul>li*2"
  sleep 0.3
  xdotool key Escape Tab
  sleep 0.3
  xdotool type --delay 40 "jedna"
  # Into the DIV start tag name, after its last letter: the end tag follows.
  xdotool key ctrl+Home End Left
  sleep 0.5
  xdotool key BackSpace BackSpace BackSpace
  xdotool type --delay 80 "section"
  sleep 0.5
  xdotool key ctrl+alt+s # "Uložit Vše"
  for i in $(seq 1 20); do
    grep -q "jedna" "$d/page.htm" && break
    sleep 0.5
  done
  kill $pid; wait $pid 2>/dev/null
  text=$(tr -d "\r" < "$d/page.htm")
  grep -qi "<li>jedna</li>" <<<"$text" || fail "no expansion with the typed item: $text"
  [ "$(grep -ci "<li>" <<<"$text")" = 2 ] || fail "not two items: $text"
  grep -q "ul>li" <<<"$text" && fail "the abbreviation stayed: $text"
  grep -qi "^<section>" <<<"$text" || fail "start tag not renamed: $text"
  grep -qi "^</section>" <<<"$text" || fail "end tag did not follow: $text"
  exit 0
'
status=$?
if [ $status -ne 0 ]; then cat "$work/log" 2>/dev/null; fi
[ $status -eq 0 ] && echo "e2e emmet: expanded, typed into its field, renamed both tags"
exit $status
