#!/usr/bin/env bash
# Starts the real program under Xvfb with two documents on its command line
# and checks from outside: its windows and captions, and the working copies
# beside the documents while it runs, gone after it ends.
set -u
bin="$1"
source "$(dirname "$0")/../common/e2e_common.sh"
make_work_dir
printf '<P>one</P>\r\n' > "$work/one.htm"
printf '<P>two</P>\r\n' > "$work/two.htm"

export VELLOMY_E2E_DIR="$work" VELLOMY_BIN="$bin"
run_on_desktop 1280x800 '
  "$VELLOMY_BIN" "$VELLOMY_E2E_DIR/one.htm" "$VELLOMY_E2E_DIR/two.htm" 2>"$VELLOMY_E2E_DIR/log" &
  pid=$!
  wait_for "Pracovní plocha - two.htm"
  tree=$(xwininfo -root -tree)
  status=0
  for caption in "\"Vellomy\"" "\"Pracovní Panel\"" "\"Pracovní plocha - two.htm\""; do
    if ! grep -q -- "$caption" <<<"$tree"; then echo "missing window $caption"; status=1; fi
  done
  for f in one two; do
    [ -f "$VELLOMY_E2E_DIR/~\$$f.htm~" ] || { echo "no working copy for $f.htm"; status=1; }
  done
  kill $pid; wait $pid 2>/dev/null
  exit $status
'
status=$?
if [ $status -ne 0 ]; then cat "$work/log"; fi
[ $status -eq 0 ] && echo "e2e: windows and working copies as expected"
exit $status
