#!/usr/bin/env bash
# Installs the Debian packages the build needs (the sound tests start a private PulseAudio server
# and record from it), and the German locale the number tests run under,
# but only when something is missing, so that a normal build touches neither the network nor apt.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  libwxgtk3.2-dev libcairo2-dev libpango1.0-dev libpolyclipping-dev libdeflate-dev libcurl4-openssl-dev
  libcanberra-dev libcanberra-pulse sound-theme-freedesktop
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth fonts-liberation2 python3 locales
  pulseaudio pulseaudio-utils
)
test_locale="de_DE.UTF-8"

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

have_locale() { locale -a 2>/dev/null | grep -qiE '^de_DE\.utf-?8$'; }
need_locale=0
have_locale || need_locale=1

[[ ${#missing[@]} -eq 0 && $need_locale -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  as_root=(sudo -n)
else
  steps=()
  [[ ${#missing[@]} -gt 0 ]] && steps+=("sudo apt-get update && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y ${missing[*]}")
  [[ $need_locale -eq 1 ]] && steps+=("sudo sed -i 's/^# *\\($test_locale UTF-8\\)/\\1/' /etc/locale.gen && sudo locale-gen")
  echo "Kelvane needs what this command installs. Run it once, then try again:"
  line="${steps[0]}"
  for step in "${steps[@]:1}"; do line+=" && $step"; done
  echo "  $line"
  exit 1
fi

if [[ ${#missing[@]} -gt 0 ]]; then
  echo "Installing missing packages: ${missing[*]}"
  "${as_root[@]}" apt-get update -q
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if ! have_locale; then
  echo "Generating the locale $test_locale (the number tests run under it)"
  if grep -qE "^# *$test_locale UTF-8" /etc/locale.gen 2>/dev/null; then
    "${as_root[@]}" sed -i "s/^# *\\($test_locale UTF-8\\)/\\1/" /etc/locale.gen
  elif ! grep -qE "^$test_locale UTF-8" /etc/locale.gen 2>/dev/null; then
    echo "$test_locale UTF-8" | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
  fi
  "${as_root[@]}" locale-gen >/dev/null
  have_locale || { echo "The locale $test_locale could not be generated." >&2; exit 1; }
fi
