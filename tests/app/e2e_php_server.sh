#!/usr/bin/env bash
# The real program under Xvfb previews a PHP page (F12, the preview tab):
# PHP's built-in server runs as its child, on 127.0.0.1 only. It is gone
# after the program is killed with SIGKILL, and after a normal exit (Ctrl+Q).
set -u
bin="$1"
command -v php >/dev/null || { echo "e2e php: php is not installed"; exit 1; }
source "$(dirname "$0")/../common/e2e_common.sh"
make_work_dir
mkdir -p "$work/my site"
printf '<?php echo "Vysledek: " . (6*7); ?>\r\n' > "$work/my site/index.php"

export VELLOMY_E2E_DIR="$work" VELLOMY_BIN="$bin"
run_on_desktop 1280x800 '
  set -u
  d="$VELLOMY_E2E_DIR"
  fail() { echo "e2e php: $*"; exit 1; }
  php_child() { # the PHP server started by the program with this pid
    for c in $(pgrep -P "$1"); do
      grep -qa -- "-S" /proc/$c/cmdline 2>/dev/null && { echo "$c"; return 0; }
    done
    return 1
  }
  preview_and_find_server() { # program pid; prints the server pid
    ws=$(wait_window "Pracovní plocha - index.php" 60) || fail "no workspace"
    click_into "$ws" 300 200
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
  click_into "$panel" 60 63
  xdotool key ctrl+q
  gone "$pid" 100 || { import -window root "$d/../e2e-php-exit.png" 2>/dev/null; kill -9 $pid; fail "the program did not end on Ctrl+Q"; }
  gone "$server" 25 || fail "the PHP server $server outlived the program'"'"'s exit"
  exit 0
'
status=$?
if [ $status -ne 0 ]; then cat "$work/log1" "$work/log2" 2>/dev/null | tail -20; fi
[ $status -eq 0 ] && echo "e2e: the PHP server ends with the program, killed or exiting"
exit $status
