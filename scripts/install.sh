#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Tolvane
# needs. Safe to run again: it installs only what is missing.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libmozjs-102-dev libcurl4-openssl-dev nlohmann-json3-dev ca-certificates
  libicu-dev
  libx11-dev libxtst-dev libxfixes-dev libxft-dev
  # the stand-in platform at run time
  zenity libnotify-bin dbus-bin xdg-utils fonts-thai-tlwg fonts-dejavu-core
  # tests
  xvfb xdotool xclip x11-utils openssl dbus-daemon python3-gi gir1.2-glib-2.0 python3
  # the program code checked against POSIX alone, with clang and libc++
  clang libc++-dev libc++abi-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
