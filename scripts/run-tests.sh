#!/usr/bin/env bash
# Runs the core tests with no display, then the window tests side by side, each on a virtual X
# server of its own (CTest starts each through scripts/on-own-display.sh).
set -uo pipefail
build=${1:-build}
jobs=$(nproc)
cd "$build" || exit 1

status=0
env -u DISPLAY -u WAYLAND_DISPLAY ctest -LE '^gui$' -j "$jobs" --output-on-failure --timeout 300 || status=1

if ctest -N -L '^gui$' | grep -q 'Total Tests: [1-9]'; then
  # Simulated input on a machine busy with other work can lose a race with the X server; a window
  # test that fails is run once more before it counts. The label summary at the end gives the
  # tests' own times summed (sec*proc), to set against the suite's wall time.
  env -u DISPLAY -u WAYLAND_DISPLAY ctest -L '^gui$' -j "$jobs" --output-on-failure --timeout 300 \
    --repeat until-pass:2 || status=1
fi
exit $status
