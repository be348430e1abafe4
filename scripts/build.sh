#!/usr/bin/env bash
# Configures (once) and builds Quillery into build/. Extra arguments go to CMake.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
if [ ! -f "$top/build/build.ninja" ]; then
  launcher=()
  # A compiler cache, when the machine has one, makes rebuilds after a fresh
  # clone quick; the build does not need it.
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$top" -B "$top/build" -G Ninja "${launcher[@]}" "$@" >/dev/null
fi
cmake --build "$top/build"
