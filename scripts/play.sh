#!/usr/bin/env bash
# Installs what is missing, builds the game and opens its window.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DHAYSTACK_BENCH=OFF
exec "$root/build/release/src/app/haystack" "$@"
