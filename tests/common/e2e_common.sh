# Shared by the end-to-end scripts: the real program on an Xvfb screen
# (with openbox where a script starts it), its windows waited for and
# clicked into, and the outer frames the window manager draws. Source it;
# run the desktop part with run_on_desktop WxH SCRIPT, which loads these
# helpers into the script's own shell.

# A fresh folder in $work for the script's files, removed at its end.
make_work_dir() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
}

# Runs SCRIPT (bash) on a new screen of the given size; exported variables
# reach it. Its exit status is the function's.
run_on_desktop() {
  local size=$1 script=$2
  unset QT_QPA_PLATFORM
  export E2E_COMMON="${BASH_SOURCE[0]}"
  xvfb-run -a -s "-screen 0 ${size}x24" bash -c 'source "$E2E_COMMON"; '"$script"
}

# The window manager, given a moment to take the screen.
start_openbox() {
  openbox >/dev/null 2>&1 &
  sleep 1
}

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

# Waits until a shown window's name matches PATTERN (of the program with
# PID when given), trying TRIES times half a second apart (20 s); prints its id.
wait_window() {
  local pattern=$1 tries=${2:-40} pid=${3:-} id
  for _ in $(seq 1 "$tries"); do
    if [ -n "$pid" ]; then
      id=$(xdotool search --onlyvisible --all --pid "$pid" --name "$pattern" 2>/dev/null | head -1)
    else
      id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -1)
    fi
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.5
  done
  return 1
}

# Waits (30 s) until TEXT stands in the window tree: a caption part, or a
# whole caption written with its quotes ("\"Name\"").
wait_for() {
  for _ in $(seq 1 60); do
    xwininfo -root -tree 2>/dev/null | grep -q -- "$1" && return 0
    sleep 0.5
  done
  return 1
}

# A click at X Y within a window, which gives it the focus.
click_into() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove $((X + $2)) $((Y + $3)) click 1
  sleep 0.5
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

# A program folder of the script's own in $work/prog, so that settings the
# script writes do not reach the build's config.ini: the program (BIN)
# beside a copy of its data. Sets VELLOMY_BIN to it.
copy_program_folder() {
  local bin=$1 d
  mkdir -p "$work/prog"
  ln "$bin" "$work/prog/vellomy" 2>/dev/null || cp "$bin" "$work/prog/vellomy"
  for d in Data Help Sablony Styly Userconfig; do cp -r "$(dirname "$bin")/$d" "$work/prog/"; done
  export VELLOMY_BIN="$work/prog/vellomy"
}

# A click into the editor of window EDITOR at X Y (the caret's place),
# then on "P", the first quick-insert button of the strip in window STRIP
# (the toolbars before it set its place), then "abc" typed: the working
# copy of a.htm must hold the text inside the inserted markup. Says what is
# wrong and sets status=1 otherwise.
type_after_quick_insert() {
  local editor=$1 x=$2 y=$3 strip=$4 wc="$E2E_DIR/~\$a.htm~"
  xdotool mousemove --window "$editor" "$x" "$y" click 1
  sleep 0.5
  xdotool mousemove --window "$strip" 332 58 click 1
  sleep 0.5
  xdotool type --delay 60 "abc"
  sleep 2
  if ! grep -q "abc</P>" "$wc" 2>/dev/null; then
    echo "${E2E_SIZE:-}: the typing did not land inside the inserted markup; working copy:"; cat "$wc"; status=1
  fi
}

# Checks that window ID (NAME in what is said) lies wholly on the screen,
# centred on window OWNER give or take a few pixels of frame; sets status=1
# otherwise.
centred_on() {
  local name=$1 id=$2 owner=$3 x y w h ox oy ow oh
  read -r ox oy ow oh < <(window_frame "$owner")
  read -r x y w h < <(window_frame "$id")
  frames_fit "$sw" "$sh" "$id" || { echo "$E2E_SIZE: $name is not wholly on the screen"; status=1; }
  local dx=$(( (x + w / 2) - (ox + ow / 2) )) dy=$(( (y + h / 2) - (oy + oh / 2) ))
  (( dx * dx + dy * dy <= 400 )) || { echo "$E2E_SIZE: $name is off the centre of its window by $dx,$dy"; status=1; }
}

# A small page, a.htm in the work folder, that the desktop scripts open.
write_small_page() {
  printf '<HTML>\r\n<BODY>\r\n<P>Ahoj</P>\r\n</BODY>\r\n</HTML>\r\n' > "$work/a.htm"
}

# The program ($VELLOMY_BIN) on PAGE in the background, its output in
# $E2E_DIR/log: sets pid, and main and space (the main strip and the
# workspace) once they are shown; fails, with the program ended, if not.
start_program_on() {
  "$VELLOMY_BIN" "$1" 2>>"$E2E_DIR/log" &
  pid=$!
  main=$(wait_window "^Vellomy") || { echo "no main window"; kill $pid; return 1; }
  space=$(wait_window "^Pracovní plocha") || { echo "no workspace"; kill $pid; return 1; }
  sleep 2
}

# Runs SCRIPT on a 1600x1200 and on a 1280x800 screen, each with openbox
# started and E2E_SIZE, sw and sh (the screen's width and height) set;
# fails when either run does.
on_both_screen_sizes() {
  local status=0 size
  for size in 1600x1200 1280x800; do
    export E2E_SIZE=$size
    run_on_desktop "$size" 'sw=${E2E_SIZE%x*}; sh=${E2E_SIZE#*x}; start_openbox; '"$1" || status=1
  done
  return $status
}
