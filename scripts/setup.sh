#!/usr/bin/env bash
# Installs what building, running and testing Vellomy needs (Debian 12, as
# root), and builds it into build/. Used by run.sh and test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools qt6-webengine-dev
          qt6-webchannel-dev qt6-tools-dev libgl-dev libx11-dev xvfb xauth x11-utils xdotool imagemagick
          desktop-file-utils fonts-dejavu-core ccache
          openbox at-spi2-core python3-pyatspi dbus-x11
          qt6-translations-l10n qt6-declarative-dev
          php-cli libtidy-dev libhunspell-dev hunspell-cs hunspell-en-us libxtst-dev
          universal-ctags
          nodejs)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# npm comes with the machine's Node.js on most set-ups; Debian's own package
# only where it is missing.
if ! command -v npm >/dev/null 2>&1; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends npm
fi

# Emmet, the one npm package, at the version of its lock file. A copy of the
# lock file kept in node_modules marks an install already done: npm ci would
# rewrite emmet.cjs and so relink every program of every build folder.
(cd third_party/emmet
 if ! cmp -s package-lock.json node_modules/.vellomy-installed-lock || [ ! -f node_modules/emmet/dist/emmet.cjs ]; then
   npm ci --no-audit --no-fund --loglevel=error
   cp package-lock.json node_modules/.vellomy-installed-lock
 fi)

[ "${1:-}" = "--no-build" ] && exit 0

# A compiler cache makes rebuilds in a fresh checkout cheap where one is kept.
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}"
cmake --build build --parallel "$(nproc)"
