#!/usr/bin/env bash
# Sets up, builds and starts Quillery. Arguments go to the program
# (for instance --data-dir DIR).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh"
exec "$top/build/bin/quillery" "$@"
