#!/usr/bin/env bash
# Runs the rendered checks (tests/render) in a virtual 1080x1920 display.
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
tests="$(dirname "$game")/tests/render_tests"
if ! command -v xvfb-run >/dev/null; then
    echo "SKIPPED: xvfb-run is not installed (scripts/setup installs xvfb)"
    exit 0
fi
if [ ! -x "$tests" ]; then
    echo "render_tests not built at $tests" >&2
    exit 1
fi
# llvmpipe without its rasteriser threads: the leak checker at exit trips over them.
export LP_NUM_THREADS=0
export LSAN_OPTIONS="suppressions=$here/../render/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
out=$(mktemp)
trap 'rm -f "$out"' EXIT
# The leak checker's stop-the-world tracer crashes now and then at exit here, among the GL
# driver's threads, after every test has passed; leaks are checked by the headless suites.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    xvfb-run -a -s "-screen 0 1080x1920x24" "$tests" 2>&1 | tee "$out"
status=${PIPESTATUS[0]}
# Under Xvfb nothing may be skipped: a skip there means the window did not open.
if grep -q "\[  SKIPPED \]" "$out"; then
    echo "render tests were skipped under Xvfb" >&2
    exit 1
fi
exit "$status"
