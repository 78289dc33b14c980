#!/usr/bin/env bash
# The program under openbox at two screen sizes: the main strip, the work
# panel and the workspace (and the refreshable preview when shown) have
# their frames inside the screen without overlapping, so every title bar
# and every control of the main strip can be seen; closing the preview
# gives the workspace its height back.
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
    panel=$(wait_window "^Pracovní Panel") || status=1
    echo "$E2E_SIZE: three windows"
    frames_fit "$sw" "$sh" "$main" "$panel" "$space" || status=1
    read -r _ _ _ full < <(window_frame "$space")
    # The preview from the toolbar button of the main strip (its refresh
  # picture, the eleventh button of the first row).
    xdotool mousemove --window "$main" 254 32 click 1
    preview=$(wait_window "^Obnovovaný Náhled") || { echo "$E2E_SIZE: the preview did not open"; status=1; }
    sleep 2
    if [ -n "$preview" ]; then
      echo "$E2E_SIZE: with the preview"
      frames_fit "$sw" "$sh" "$main" "$panel" "$space" "$preview" || status=1
      read -r _ py _ ph < <(window_frame "$preview")
      (( py + ph == sh )) || { echo "the preview leaves a band at the bottom: ends at $((py + ph))"; status=1; }
      # Closed by its frame, as a person closes it (openbox: Alt+F4).
      xdotool windowactivate --sync "$preview" key alt+F4
      wait_gone "$preview" || { echo "$E2E_SIZE: Alt+F4 did not close the preview"; status=1; }
      # The workspace is given its height back once the window manager has
      # let the preview go; on a busy machine that takes a moment.
      for _ in $(seq 1 40); do
        read -r _ _ _ back < <(window_frame "$space")
        [ "$back" = "$full" ] && break
        sleep 0.25
      done
      [ "$back" = "$full" ] || { echo "workspace height $back after closing the preview, was $full"; status=1; }
    fi
    kill $pid; wait $pid 2>/dev/null
    exit $status
' || status=1
[ $status -ne 0 ] && cat "$work/log" 2>/dev/null
[ $status -eq 0 ] && echo "e2e: the windows fit the screen at both sizes"
exit $status
