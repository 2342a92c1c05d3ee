#!/bin/sh
# Installs the Debian packages that building, testing and packaging need, when they are missing.
# Only as root; otherwise it names what is missing and leaves the rest to the user.
set -e
packages="cmake ninja-build g++ clang libclang-rt-14-dev libgtest-dev libbenchmark-dev
libncurses-dev tmux python3 espeak-ng man-db dpkg-dev file pkg-config libcairo2-dev libcups2-dev
cups-daemon cups-client poppler-utils fonts-dejavu-core fonts-dejavu-extra clang-format
clang-tidy libvoikko-dev libvoikko1 voikko-fi lintian nlohmann-json3-dev neovim vim debhelper
pkgconf libfontconfig-dev autopkgtest bash-completion"
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" = 0 ]; then
  echo "Installing:$missing"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing >/dev/null
else
  echo "Missing packages (install them as root):$missing" >&2
fi
