# Shared by the desktop end-to-end scripts: the program under Xvfb with a
# real window manager, and the outer frames of its windows as the window
# manager draws them. Source it; run the body with run_on_desktop WxH CMD.

# The outer frame of a window: its client rectangle grown by the frame
# extents the window manager announces. Prints "x y width height".
window_frame() {
  local id=$1 x y w h l r t b
  eval "$(xwininfo -id "$id" | awk '/Absolute upper-left X/{print "x="$4} /Absolute upper-left Y/{print "y="$4} /Width:/{print "w="$2} /Height:/{print "h="$2}')"
  read -r l r t b < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1 \2 \3 \4/p')
  echo "$((x - ${l:-0})) $((y - ${t:-0})) $((w + ${l:-0} + ${r:-0})) $((h + ${t:-0} + ${b:-0}))"
}

# Checks that the frames of the given windows lie inside the screen and do
# not overlap. Prints what is wrong; returns non-zero then.
frames_fit() {
  local sw=$1 sh=$2; shift 2
  local status=0 ids=("$@") i j
  local -a X Y W H
  for i in "${!ids[@]}"; do
    read -r X[i] Y[i] W[i] H[i] < <(window_frame "${ids[i]}")
    local name; name=$(xdotool getwindowname "${ids[i]}")
    if (( X[i] < 0 || Y[i] < 0 || X[i] + W[i] > sw || Y[i] + H[i] > sh )); then
      echo "off the screen: $name at ${X[i]},${Y[i]} ${W[i]}x${H[i]}"; status=1
    fi
  done
  for i in "${!ids[@]}"; do
    for j in "${!ids[@]}"; do
      (( j <= i )) && continue
      if (( X[i] < X[j] + W[j] && X[j] < X[i] + W[i] && Y[i] < Y[j] + H[j] && Y[j] < Y[i] + H[i] )); then
        echo "overlap: $(xdotool getwindowname "${ids[i]}") and $(xdotool getwindowname "${ids[j]}")"; status=1
      fi
    done
  done
  return $status
}

# Waits until a visible window's name matches; prints its id.
wait_window() {
  local pattern=$1 id
  for _ in $(seq 1 80); do
    id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.25
  done
  return 1
}

# Waits until a window is no longer shown; fails after 10 seconds.
wait_gone() {
  local id=$1
  for _ in $(seq 1 40); do
    xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$id" || return 0
    sleep 0.25
  done
  return 1
}
