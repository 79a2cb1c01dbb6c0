#!/usr/bin/env bash
# Installs the Debian packages the project needs. Idempotent: a second run only checks.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config python3
  libvlc-dev vlc-plugin-base vlc-plugin-video-output
  nlohmann-json3-dev libsqlite3-dev libssl-dev libglib2.0-dev libgtk-3-dev libx11-dev dbus
  libwebkit2gtk-4.1-dev xvfb xauth
  libgtest-dev libgmock-dev libbenchmark-dev
  iproute2 nodejs
  dbus-daemon playerctl
  avahi-daemon avahi-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "setup: installing ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
