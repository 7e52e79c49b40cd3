#!/usr/bin/env bash
# Plays Skyswing: installs what is missing, builds the Release binary, starts it with the given
# arguments (relative paths in them are taken from the current folder).
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/setup"
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DSKYSWING_TESTS=OFF -DSKYSWING_BENCH=OFF > /dev/null
cmake --build "$root/build/release" -j"$(nproc)" --target skyswing
exec "$root/build/release/app/skyswing" "$@"
