#!/usr/bin/env bash
# Builds the web edition for the browser tests: SOURCE BUILD_DIR.
set -euo pipefail
source=$1
build=$2
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j 8
if [ ! -d "$source/web/test/node_modules" ]; then
  (cd "$source/web/test" && npm ci --no-audit --no-fund --loglevel=error)
fi
