#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test and play.
# Idempotent: when everything is already there it only runs dpkg-query and exits.
set -euo pipefail

packages=(
  # toolchain
  build-essential g++ cmake ninja-build pkg-config clang
  # engine libraries
  libsdl2-dev libbullet-dev libgl-dev libegl-dev libgl1-mesa-dri mesa-utils
  libfreetype-dev libharfbuzz-dev libicu-dev nlohmann-json3-dev libstb-dev
  # fonts covering every script of the language table
  fonts-noto-core fonts-noto-cjk fonts-dejavu-core
  # tests and benchmarks; Xvfb for the rendering tests
  googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
  # Java for the vibrator bridge test against stub classes
  default-jdk-headless
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
