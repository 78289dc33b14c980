# Sourced by test-sanitizers.sh and test-tsan.sh: one sanitizer build of the
# program and its tests, and the run of the chosen tests in it.
# VELLOMY_JOBS sets the build's parallel jobs (every processor by default).

sanitizer_jobs="${VELLOMY_JOBS:-$(nproc)}"
# How many times slower than a release build the tests may run (the caller
# sets it before sourcing): CTest's time limits and QtTest's limit per test
# function grow by it, so a slow machine is not taken for a hang.
sanitizer_slowdown="${sanitizer_slowdown:-3}"
export QTEST_FUNCTION_TIMEOUT=$((300000 * sanitizer_slowdown))

# sanitizer_configure <folder> <sanitizer flags> [cmake arguments ...]
# -O1 with line tables only: the reports keep file and line, and the build
# takes half the time of an optimised build with full debug data.
sanitizer_configure() {
  local dir="$1" flags="$2"
  shift 2
  bash scripts/setup.sh --no-build
  local launcher=()
  command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=None "${launcher[@]}" \
    -DCMAKE_CXX_FLAGS="-O1 -g1 $flags -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="$flags" -DVELLOMY_TEST_TIMEOUT_SCALE="$sanitizer_slowdown" "$@" >/dev/null
}

# sanitizer_build <folder> [ctest arguments ...]
# Builds the programs of the tests the arguments choose (everything without
# arguments); a test that is no target of its own (an end-to-end script, a
# run on X) runs the program.
sanitizer_build() {
  local dir="$1"
  shift
  if [ $# -eq 0 ]; then
    cmake --build "$dir" --parallel "$sanitizer_jobs"
    return
  fi
  local chosen known targets=() t
  mapfile -t chosen < <(cd "$dir" && ctest -N "$@" | sed -n 's/^ *Test *#[0-9]*: *//p')
  mapfile -t known < <(ninja -C "$dir" -t targets all | sed -n 's/^\([A-Za-z0-9_]*\): phony$/\1/p')
  for t in "${chosen[@]}"; do
    t="${t%_on_x}"
    if printf '%s\n' "${known[@]}" | grep -qx "$t"; then targets+=("$t"); else targets+=(vellomy); fi
  done
  if [ ${#targets[@]} -eq 0 ]; then
    echo "No test chosen by: $*" >&2
    return 1
  fi
  cmake --build "$dir" --parallel "$sanitizer_jobs" --target "${targets[@]}"
}

# sanitizer_run <folder> <name> [ctest arguments ...]: runs the tests and
# ends with one line that says PASS or FAIL and how long they took.
sanitizer_run() {
  local dir="$1" name="$2" start=$SECONDS status=0
  shift 2
  (cd "$dir" && ctest --output-on-failure --parallel "$sanitizer_jobs" --timeout $((300 * sanitizer_slowdown)) "$@") || status=$?
  local took=$((SECONDS - start))
  echo "$name: $([ $status -eq 0 ] && echo PASS || echo FAIL) in $((took / 60)) min $((took % 60)) s"
  return $status
}
