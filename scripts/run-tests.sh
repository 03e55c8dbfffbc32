#!/usr/bin/env bash
# Runs the core tests with no display, then the window tests under a virtual X server.
set -uo pipefail
build=${1:-build}
jobs=$(nproc)
cd "$build" || exit 1

status=0
env -u DISPLAY -u WAYLAND_DISPLAY ctest -LE '^gui$' -j "$jobs" --output-on-failure --timeout 300 || status=1

if ctest -N -L '^gui$' | grep -q 'Total Tests: [1-9]'; then
  # Simulated input on a machine busy with other work can lose a race with the X server; a window
  # test that fails is run once more before it counts.
  xvfb-run -a -s '-screen 0 1600x1200x24' ctest -L '^gui$' -j 1 --output-on-failure --timeout 300 \
    --repeat until-pass:2 || status=1
fi
exit $status
