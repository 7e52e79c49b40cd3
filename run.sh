#!/usr/bin/env bash
# Plays Skyswing: installs what is missing, builds the Release binary, starts it with the given
# arguments (relative paths in them are taken from the current folder).
#   ./run.sh --web [PORT]   builds the browser version instead and serves it on 127.0.0.1
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/setup"
if [ "${1:-}" = "--web" ]; then
  "$root/scripts/build-web"
  exec python3 "$root/web/serve.py" "$root/build/web" "${2:-8080}"
fi
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DSKYSWING_TESTS=OFF -DSKYSWING_BENCH=OFF > /dev/null
cmake --build "$root/build/release" -j"$(nproc)" --target skyswing
exec "$root/build/release/app/skyswing" "$@"
