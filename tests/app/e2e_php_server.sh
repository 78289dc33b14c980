#!/usr/bin/env bash
# The real program under Xvfb previews a PHP page (F12, the preview tab):
# PHP's built-in server runs as its child, on 127.0.0.1 only. It is gone
# after the program is killed with SIGKILL, and after a normal exit (Ctrl+Q).
set -u
bin="$1"
command -v php >/dev/null || { echo "e2e php: php is not installed"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/my site"
printf '<?php echo "Vysledek: " . (6*7); ?>\r\n' > "$work/my site/index.php"

unset QT_QPA_PLATFORM
export VELLOMY_E2E_DIR="$work" VELLOMY_BIN="$bin"
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  set -u
  d="$VELLOMY_E2E_DIR"
  fail() { echo "e2e php: $*"; exit 1; }
  wait_window() { # name, tries
    for i in $(seq 1 "$2"); do
      id=$(xdotool search --name "$1" 2>/dev/null | head -1)
      [ -n "$id" ] && { echo "$id"; return 0; }
      sleep 0.5
    done
    return 1
  }
  php_child() { # the PHP server started by the program with this pid
    for c in $(pgrep -P "$1"); do
      grep -qa -- "-S" /proc/$c/cmdline 2>/dev/null && { echo "$c"; return 0; }
    done
    return 1
  }
  preview_and_find_server() { # program pid; prints the server pid
    ws=$(wait_window "Pracovní plocha - index.php" 60) || fail "no workspace"
    eval $(xdotool getwindowgeometry --shell "$ws")
    xdotool mousemove $((X + 300)) $((Y + 200)) click 1
    sleep 0.5
    xdotool key F12
    for i in $(seq 1 60); do
      server=$(php_child "$1") && { echo "$server"; return 0; }
      sleep 0.5
    done
    return 1
  }
  gone() { # pid, tries
    for i in $(seq 1 "$2"); do
      kill -0 "$1" 2>/dev/null || return 0
      sleep 0.2
    done
    return 1
  }

  "$VELLOMY_BIN" "$d/my site/index.php" 2>"$d/log1" &
  pid=$!
  server=$(preview_and_find_server $pid) || fail "no PHP server started for the preview"
  tr "\0" " " < /proc/$server/cmdline | grep -q "127.0.0.1:" || fail "the server does not listen on 127.0.0.1 only"
  kill -9 $pid; wait $pid 2>/dev/null
  gone "$server" 25 || fail "the PHP server $server outlived the killed program"

  "$VELLOMY_BIN" "$d/my site/index.php" 2>"$d/log2" &
  pid=$!
  server=$(preview_and_find_server $pid) || fail "no PHP server on the second start"
  # The preview holds the keyboard now: the work panel'"'"'s list takes it back
  # (its first row, the document), then the exit command.
  panel=$(wait_window "Pracovní Panel" 10) || fail "no work panel"
  eval $(xdotool getwindowgeometry --shell "$panel")
  xdotool mousemove $((X + 60)) $((Y + 63)) click 1
  sleep 0.5
  xdotool key ctrl+q
  gone "$pid" 100 || { import -window root "$d/../e2e-php-exit.png" 2>/dev/null; kill -9 $pid; fail "the program did not end on Ctrl+Q"; }
  gone "$server" 25 || fail "the PHP server $server outlived the program'"'"'s exit"
  exit 0
'
status=$?
if [ $status -ne 0 ]; then cat "$work/log1" "$work/log2" 2>/dev/null | tail -20; fi
[ $status -eq 0 ] && echo "e2e: the PHP server ends with the program, killed or exiting"
exit $status
