#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ and runs the whole suite there.
# Slower than scripts/test.sh (about three times); run before a release.
#   bash scripts/test-sanitizers.sh [ctest arguments, e.g. -R 'tst_codec|tst_history']
# Arguments narrow both what is built and what runs; VELLOMY_JOBS sets the
# build's parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/sanitizer_build.sh
sanitizer_configure build-asan "-fsanitize=address,undefined -fno-sanitize-recover=undefined" \
  -DVELLOMY_FUZZ_SECONDS=10
sanitizer_build build-asan "$@"
# Chromium's own allocations outlive the tests on purpose: leaks are not
# checked. Qt WebEngine's Chromium frees some of its objects through a base
# class of another size: that one check is off here, and back on for every
# test without a web view (tests/CMakeLists.txt). Every other report ends
# the test.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:halt_on_error=1:new_delete_type_mismatch=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
sanitizer_run build-asan "AddressSanitizer and UBSan" "$@"
