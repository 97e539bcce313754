#!/usr/bin/env bash
# Installs what the build and the tests need. Safe to repeat: apt-get runs
# only for Debian packages that are missing, and npm ci only when the
# lockfile changed since the last install.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config clang-format
  libsqlite3-dev libbrotli-dev libssl-dev nlohmann-json3-dev libspdlog-dev libfmt-dev
  libgtest-dev googletest
  libgtk-3-dev libwebkit2gtk-4.1-dev
  xvfb xauth xdotool x11-utils imagemagick poppler-utils
  chromium fonts-dejavu-core fonts-noto-color-emoji
)
command -v node >/dev/null 2>&1 || packages+=(nodejs npm)

# One query for all of them (one each took seconds of every make run).
installed=" $(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null |
  awk '$2 == "install" && $3 == "ok" && $4 == "installed" { printf "%s ", $1 }' || true)"
missing=()
for p in "${packages[@]}"; do
  [[ "$installed" == *" $p "* ]] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing Debian packages: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

stamp=node_modules/.korvinel-lock-hash
want=$(sha256sum package-lock.json | cut -d' ' -f1)
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$want" ]; then
  echo "Installing npm packages from the lockfile"
  npm ci --no-audit --no-fund
  echo "$want" >"$stamp"
fi
