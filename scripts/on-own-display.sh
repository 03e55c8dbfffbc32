#!/usr/bin/env bash
# Runs one window test on a virtual X server of its own, with a home, XDG folders, runtime folder
# and temporary folder of its own, so that window tests run side by side share no display,
# clipboard, focus, settings file or leftover file. CTest puts this before the command of every
# window test (and of their listing, which needs no display and runs at once).
#
#   scripts/on-own-display.sh [--seconds N] PROGRAM [ARGUMENTS...]
#
# --seconds N ends the test after N seconds (so that it is this script, not CTest's harder kill,
# that ends it and clears up). With KELVANE_WATCH=1 and DISPLAY set, the test runs on that display
# instead of a virtual one, to be watched; its folders are still its own. KELVANE_SCREEN sets the
# virtual screen (WIDTHxHEIGHTxDEPTH, 1600x1200x24 unless set), to run the tests on a small one.
set -u

screen=${KELVANE_SCREEN:-1600x1200x24}
if [[ ! $screen =~ ^[0-9]+x[0-9]+x[0-9]+$ ]]; then
  echo "KELVANE_SCREEN is WIDTHxHEIGHTxDEPTH, such as 1366x768x24, not \"$screen\"" >&2
  exit 2
fi

seconds=0
if [[ ${1:-} == --seconds ]]; then
  seconds=$2
  shift 2
fi
[[ $# -gt 0 ]] || { echo "usage: $0 [--seconds N] PROGRAM [ARGUMENTS...]" >&2; exit 2; }

for arg in "$@"; do
  [[ $arg == --gtest_list_tests ]] && exec "$@"
done

root=$(mktemp -d "${TMPDIR:-/tmp}/kelvane-gui-XXXXXX") || exit 2
server=
test_pid=

finish() {
  trap '' TERM INT HUP
  # The test runs in a process group of its own: everything it started goes with it.
  [[ -n $test_pid ]] && kill -TERM -- "-$test_pid" 2>/dev/null
  if [[ -n $server ]]; then
    kill -TERM "$server" 2>/dev/null
    for _ in $(seq 50); do kill -0 "$server" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  fi
  [[ -n $test_pid ]] && kill -KILL -- "-$test_pid" 2>/dev/null
  rm -rf "$root"
}
trap 'finish; exit 143' TERM
trap 'finish; exit 130' INT
trap 'finish; exit 129' HUP

mkdir -p "$root"/{home,config,data,cache,state,tmp,runtime}
chmod 700 "$root/runtime"

if [[ ${KELVANE_WATCH:-} == 1 && -n ${DISPLAY:-} ]]; then
  display=$DISPLAY
else
  # The server picks a display number no other server holds (it takes the number's lock file)
  # and writes it once it accepts clients; probing for a free number would race with the other
  # tests starting at the same moment.
  mkfifo "$root/display"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -terminate 3>"$root/display" \
    >"$root/xvfb.log" 2>&1 &
  server=$!
  number=
  read -r -t 30 number <"$root/display"
  if [[ ! $number =~ ^[0-9]+$ ]]; then
    echo "the virtual X server did not start:" >&2
    cat "$root/xvfb.log" >&2
    finish
    exit 2
  fi
  display=:$number
fi

export DISPLAY=$display HOME=$root/home XDG_CONFIG_HOME=$root/config XDG_DATA_HOME=$root/data \
  XDG_CACHE_HOME=$root/cache XDG_STATE_HOME=$root/state XDG_RUNTIME_DIR=$root/runtime TMPDIR=$root/tmp
unset WAYLAND_DISPLAY

set -m
if [[ $seconds -gt 0 ]]; then
  timeout --kill-after=10 "$seconds" "$@" &
else
  "$@" &
fi
test_pid=$!
set +m
wait "$test_pid"
status=$?
if [[ $seconds -gt 0 && $status -eq 124 ]]; then
  echo "the test did not end within $seconds s" >&2
fi
# The group leader is gone; what it left running is not.
kill -KILL -- "-$test_pid" 2>/dev/null
test_pid=
finish
exit "$status"
