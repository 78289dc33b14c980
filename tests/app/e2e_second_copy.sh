#!/usr/bin/env bash
# Two running copies of the real program under Xvfb (each with its own
# instance channel, as two program folders have): copy A has x.htm open with
# unsaved typing; copy B, asked to open x.htm, says it is open in another
# running copy and leaves A's working copy alone. A saves the typed text.
# Once A is killed its lock is gone with it, and a third start offers the
# working copy back as left by a crash.
set -u
bin="$1"
source "$(dirname "$0")/../common/e2e_common.sh"
make_work_dir
printf '<P>x</P>\r\n' > "$work/x.htm"
mkdir -m 700 "$work/runA" "$work/runB" "$work/runC"

export VELLOMY_E2E_DIR="$work" VELLOMY_BIN="$bin"
run_on_desktop 1280x800 '
  set -u
  d="$VELLOMY_E2E_DIR"
  wc="$d/~\$x.htm~"
  pids=
  fail() { echo "e2e second copy: $*"; import -window root /tmp/e2e_second_copy_fail.png 2>/dev/null; [ -n "$pids" ] && kill -9 $pids 2>/dev/null; exit 1; }

  XDG_RUNTIME_DIR="$d/runA" "$VELLOMY_BIN" "$d/x.htm" 2>"$d/logA" &
  a=$!; pids="$a"
  ws=$(wait_window "Pracovní plocha - x.htm" 60 "$a") || fail "copy A shows no x.htm"
  click_into "$ws" 300 200
  xdotool key ctrl+Home
  xdotool type --delay 30 "TYPED-IN-A "
  for i in $(seq 1 20); do # a pause: the working copy is written
    grep -q "TYPED-IN-A" "$wc" 2>/dev/null && break
    sleep 0.5
  done
  grep -q "TYPED-IN-A" "$wc" || { import -window root /tmp/e2e_second_copy_fail.png; fail "copy A did not write its working copy: $(cat "$wc")"; }
  before=$(md5sum < "$wc")

  XDG_RUNTIME_DIR="$d/runB" "$VELLOMY_BIN" "$d/x.htm" 2>"$d/logB" &
  b=$!; pids="$a $b"
  # The message box is a second window called "Vellomy" of copy B.
  for i in $(seq 1 80); do
    n=$(xdotool search --all --pid "$b" --onlyvisible --name "^Vellomy$" 2>/dev/null | wc -l)
    [ "$n" -ge 2 ] && break
    [ -n "$(xdotool search --all --pid "$b" --name "^Confirm$" 2>/dev/null)" ] && fail "copy B asks to restore copy A'"'"'s text"
    sleep 0.5
  done
  [ "$n" -ge 2 ] || fail "copy B shows no message"
  sleep 1
  [ -n "$(xdotool search --all --pid "$b" --name "^Confirm$" 2>/dev/null)" ] && fail "copy B asks to restore copy A'"'"'s text"
  [ "$(md5sum < "$wc")" = "$before" ] || fail "copy B touched the working copy"
  box=$(xdotool search --all --pid "$b" --onlyvisible --name "^Vellomy$" | tail -1)
  import -window root "$d/second-copy.png" 2>/dev/null && cp "$d/second-copy.png" /tmp/e2e_second_copy.png 2>/dev/null
  xdotool windowactivate --sync "$box" 2>/dev/null; xdotool key Return
  sleep 1
  [ -n "$(xdotool search --all --pid "$b" --name "Pracovní plocha - x.htm" 2>/dev/null)" ] && fail "copy B opened x.htm"
  kill "$b"; wait "$b" 2>/dev/null; pids="$a"
  [ -f "$wc" ] || fail "closing copy B removed copy A'"'"'s working copy"

  # Copy A still has the text and saves it.
  ws=$(wait_window "Pracovní plocha - x.htm" 10 "$a") || fail "copy A lost its workspace"
  click_into "$ws" 300 200
  xdotool key ctrl+s
  for i in $(seq 1 20); do grep -q "TYPED-IN-A" "$d/x.htm" && break; sleep 0.5; done
  grep -q "TYPED-IN-A <P>x</P>" "$d/x.htm" || fail "copy A could not save: $(cat "$d/x.htm")"

  # More typing, then A is killed: its lock goes with it.
  click_into "$ws" 300 200
  xdotool key ctrl+Home
  xdotool type --delay 30 "AFTER-SAVE "
  sleep 2
  kill -9 "$a"; wait "$a" 2>/dev/null; pids=
  XDG_RUNTIME_DIR="$d/runC" "$VELLOMY_BIN" "$d/x.htm" 2>"$d/logC" &
  c=$!; pids="$c"
  wait_window "^Confirm$" 60 "$c" >/dev/null || fail "a crashed copy'"'"'s working copy is not offered back"
  kill -9 "$c"; wait "$c" 2>/dev/null
  exit 0
'
status=$?
if [ $status -ne 0 ]; then cat "$work"/log* 2>/dev/null; fi
[ $status -eq 0 ] && echo "e2e second copy: the text of the other running copy was left alone"
exit $status
