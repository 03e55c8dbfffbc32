#!/usr/bin/env bash
# Starts the built program (make run builds it first). With no display it says so and fails.
build=${1:-build}
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "Kelvane needs a graphical display: run it from a desktop session (DISPLAY or WAYLAND_DISPLAY is not set)." >&2
  exit 1
fi
exec "$build/app/kelvane" "${@:2}"
