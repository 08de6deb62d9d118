#!/usr/bin/env bash
# What the web page's build and its browser tests need besides the desktop
# build: Debian's emscripten (with node's acorn), dpkg-dev to unpack the
# libraries' source packages, Chromium, and the tests' node package
# (playwright-core, driving the system's Chromium; no browser download).
set -euo pipefail
cd "$(dirname "$0")/.."
packages=(emscripten node-acorn dpkg-dev chromium)
# A node that came with its own npm (not Debian's) must not be replaced: Debian's npm conflicts with it.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
bash scripts/setup.sh "${packages[@]}"
if [ ! -d tests/web/node_modules/playwright-core ]; then
  npm ci --prefix tests/web --no-audit --no-fund --silent
fi
