#!/usr/bin/env bash
# Installs every Debian 12 package that the build, the tests and the programs need.
# Safe to run again: packages already present are left as they are.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-5compat-dev qt6-qpa-plugins qt6-l10n-tools
  libqt6svg6 libgl-dev
  libboost-dev libboost-regex-dev
  liblog4cplus-dev libmxml-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi

export DEBIAN_FRONTEND=noninteractive
# An old or empty package list cannot find the packages: refresh it first.
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
