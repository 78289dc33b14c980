#!/usr/bin/env bash
# Builds the tests that run the program's background threads (ctest label
# "threads": the working-copy writer, the checking thread, the search across
# files, the PHP server's process) with ThreadSanitizer into build-tsan/ and
# runs them. Any report fails its test.
#   bash scripts/test-tsan.sh [ctest arguments, e.g. -R tst_copy_writer]
# Arguments narrow both what is built and what runs.
# A test joins the list with `set_tests_properties(tst_x PROPERTIES LABELS threads)`
# beside its vellomy_add_test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --no-build
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
jobs="${VELLOMY_JOBS:-$(nproc)}"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=None "${launcher[@]}" \
  -DCMAKE_CXX_FLAGS="-O1 -g1 -fsanitize=thread -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
# Only what the labelled tests need is built: the rest of the suite has no
# threads of its own and would double the build.
mapfile -t tests < <(cd build-tsan && ctest -N -L '^threads$' "$@" | sed -n 's/^ *Test *#[0-9]*: *//p')
if [ ${#tests[@]} -eq 0 ]; then
  echo "No test carries the label threads." >&2
  exit 1
fi
cmake --build build-tsan --parallel "$jobs" --target "${tests[@]}"

# Qt is not built with ThreadSanitizer: the suppressions name Qt's own
# frames only (see the file). A report ends the test with exit code 66.
export TSAN_OPTIONS="suppressions=$PWD/scripts/tsan.supp:halt_on_error=1:exitcode=66:second_deadlock_stack=1:history_size=4"
cd build-tsan
start=$SECONDS
status=0
ctest -L '^threads$' --output-on-failure --timeout 900 "$@" || status=$?
echo "ThreadSanitizer: $([ $status -eq 0 ] && echo PASS || echo FAIL) (${#tests[@]} tests built, $((SECONDS - start)) s)"
exit $status
