#!/usr/bin/env bash
# Installs, from Debian's packages, what building and testing Quillane needs and is missing.
# Usage: setup-debian.sh run|test
set -euo pipefail

packages=(build-essential cmake ninja-build qt6-base-dev zlib1g-dev libgl-dev libxcb1-dev fonts-ipafont-mincho fonts-ipafont-gothic
  qt6-translations-l10n fonts-dejavu-core fonts-dejavu-extra)
# The history window's charts.
packages+=(qt6-charts-dev)
# The reference conjugator, which the program opens at run time.
packages+=(libverbiste-0.1-0v5 verbiste)
# Hearing forms: the speech service's own library, and espeak-ng's for writing forms out in IPA.
packages+=(libspeechd-dev libespeak-ng-dev pkg-config)
if [[ "${1:-test}" == test ]]; then
  packages+=(xvfb xfonts-base xauth xdotool openbox wmctrl x11-utils imagemagick strace util-linux clang clang-tidy libclang-rt-14-dev
    python3 poppler-utils)
  # The speech journey: a sound server with a null sink, the speech service with its French
  # voice, and the tools that record and measure what reaches the sink.
  packages+=(pulseaudio pulseaudio-utils sox speech-dispatcher speech-dispatcher-espeak-ng espeak-ng)
  # The packaging check: the desktop entry, the AppStream metadata, the manual page, the .deb,
  # and the icon's pictures drawn again from the SVG.
  packages+=(desktop-file-utils appstream man-db groff-base dpkg-dev fakeroot librsvg2-bin)
  # The journeys that read the windows as a screen reader does.
  packages+=(at-spi2-core python3-pyatspi dbus)
fi

# One query for every package: the start script runs this before each start.
declare -A installed=()
statuses="$(dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' "${packages[@]}" 2>/dev/null || true)"
while read -r package status; do
  # The second letter is the state: "i" installed (the first, what was asked: install or hold).
  [[ "$status" == ?i ]] && installed[$package]=1
done <<<"$statuses"
missing=()
for package in "${packages[@]}"; do
  [[ -n "${installed[$package]:-}" ]] || missing+=("$package")
done
if ((${#missing[@]})); then
  sudo=""
  [[ $(id -u) -eq 0 ]] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi
