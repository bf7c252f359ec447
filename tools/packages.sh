#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need,
# skipping the work when they are all there already.
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config libgtest-dev qt6-base-dev qt6-svg-dev qt6-translations-l10n
          libwmf-dev libemf2svg-dev fonts-urw-base35
          fonts-dejavu-core fonts-dejavu-extra fonts-liberation2 poppler-utils xvfb xauth x11-utils openbox)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
