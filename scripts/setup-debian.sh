#!/usr/bin/env bash
# Installs, from Debian's packages, what building and testing Quillane needs and is missing.
# Usage: setup-debian.sh run|test
set -euo pipefail

packages=(build-essential cmake ninja-build qt6-base-dev libgl-dev fonts-ipafont-mincho fonts-ipafont-gothic
  qt6-translations-l10n fonts-dejavu-core fonts-dejavu-extra)
if [[ "${1:-test}" == test ]]; then
  packages+=(xvfb xfonts-base xauth xdotool openbox wmctrl x11-utils imagemagick strace util-linux clang libclang-rt-14-dev)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
if ((${#missing[@]})); then
  sudo=""
  [[ $(id -u) -eq 0 ]] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi
