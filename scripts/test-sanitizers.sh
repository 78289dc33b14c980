#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ and runs the whole suite there.
# Slower than scripts/test.sh (about three times); run before a release.
#   bash scripts/test-sanitizers.sh [ctest arguments, e.g. -R 'tst_codec|tst_history']
# Arguments narrow both what is built and what runs. VELLOMY_JOBS sets the
# build's parallel jobs (every processor by default).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --no-build
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
jobs="${VELLOMY_JOBS:-$(nproc)}"
# -O1 with line tables only: the sanitizers' reports keep file and line, and
# the build takes half the time of an optimised build with full debug data.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=None "${launcher[@]}" \
  -DCMAKE_CXX_FLAGS="-O1 -g1 -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DVELLOMY_FUZZ_SECONDS=10 >/dev/null
if [ $# -eq 0 ]; then
  cmake --build build-asan --parallel "$jobs"
else
  # The programs of the chosen tests; the end-to-end ones run the program.
  mapfile -t chosen < <(cd build-asan && ctest -N "$@" | sed -n 's/^ *Test *#[0-9]*: *//p')
  mapfile -t known < <(ninja -C build-asan -t targets all | sed -n 's/^\([A-Za-z0-9_]*\): phony$/\1/p')
  targets=()
  for t in "${chosen[@]}"; do
    t="${t%_on_x}"
    if printf '%s\n' "${known[@]}" | grep -qx "$t"; then targets+=("$t"); else targets+=(vellomy); fi
  done
  [ ${#targets[@]} -eq 0 ] || cmake --build build-asan --parallel "$jobs" --target "${targets[@]}"
fi
# Chromium's own allocations outlive the tests on purpose: leaks are not
# checked. Qt WebEngine's Chromium frees some of its objects through a base
# class of another size (seen in every test with a web view, never in our
# code): that one check is off, every other report ends the test.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:halt_on_error=1:new_delete_type_mismatch=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd build-asan
start=$SECONDS
status=0
ctest --output-on-failure --parallel "$jobs" --timeout 900 "$@" || status=$?
echo "AddressSanitizer and UBSan: $([ $status -eq 0 ] && echo PASS || echo FAIL) in $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s"
exit $status
