#!/usr/bin/env bash
# Runs a QtTest program on a real X server (Xvfb) with the openbox window
# manager, so that window activation, focus and the X selection clipboard
# behave as on a desktop. Arguments: the program and its QtTest arguments.
set -u
unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb
xvfb-run -a -s "-screen 0 1600x1200x24" bash -c '
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1
  "$@"
  status=$?
  kill $wm 2>/dev/null
  exit $status
' run_on_x "$@"
