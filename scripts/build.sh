#!/usr/bin/env bash
# Configures (once) and builds Quillery into build/. Extra arguments go to CMake.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
if [ ! -f "$top/build/build.ninja" ]; then
  cmake -S "$top" -B "$top/build" -G Ninja "$@" >/dev/null
fi
cmake --build "$top/build"
