#!/usr/bin/env bash
# Builds the tests that run the program's background threads (ctest label
# "threads": the working-copy writer, the checking thread, the search across
# files, the PHP server's process) with ThreadSanitizer into build-tsan/ and
# runs them. Any report fails its test.
#   bash scripts/test-tsan.sh [ctest arguments, e.g. -R tst_copy_writer]
# Arguments narrow both what is built and what runs. A test joins the list
# with `set_tests_properties(tst_x PROPERTIES LABELS threads)` beside its
# vellomy_add_test.
set -euo pipefail
cd "$(dirname "$0")/.."
# ThreadSanitizer slows the windows' tests most (every access is watched).
sanitizer_slowdown=6
source scripts/sanitizer_build.sh
sanitizer_configure build-tsan "-fsanitize=thread"
# Only what the labelled tests need is built: the rest of the suite has no
# threads of its own and would double the build.
sanitizer_build build-tsan -L '^threads$' "$@"
# Qt is not built with ThreadSanitizer: the suppressions name Qt's own
# frames only (see the file). A report ends the test with exit code 66.
# GLib's slice allocator, under Qt's event loop, keeps per-thread caches
# behind a futex ThreadSanitizer cannot see; plain malloc is watched.
export G_SLICE=always-malloc
export TSAN_OPTIONS="suppressions=$PWD/scripts/tsan.supp:halt_on_error=1:exitcode=66:second_deadlock_stack=1:history_size=4"
sanitizer_run build-tsan ThreadSanitizer -L '^threads$' "$@"
