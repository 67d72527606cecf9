#!/usr/bin/env bash
# Installs every Debian package the project needs. Quick and silent when all
# of them are already there; runs apt-get update only when something is missing.
set -euo pipefail

packages=(
  cmake ninja-build ccache g++ clang-14 libclang-rt-14-dev llvm-14 clang-format-14
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  valgrind python3
  libinih-dev libboost-context-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-dejavu-core
  xvfb xdotool x11-apps libx11-dev   # play's tests: an X server, keys and clicks, xwd, closing a window
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  wine64
  libgif-dev                                   # valtrane-sim run --clip: animated GIFs
  strip-nondeterminism diffoscope-minimal unzip  # the release zip's fixed times; where two builds differ
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}" >&2
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi
