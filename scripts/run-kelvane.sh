#!/usr/bin/env bash
build=${1:-build}
if [[ -x "$build/app/kelvane" ]]; then
  exec "$build/app/kelvane" "${@:2}"
fi
echo "Everything is built, but Kelvane's window is not built yet: only the libraries and their tests exist so far."
