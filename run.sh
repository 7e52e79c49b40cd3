#!/usr/bin/env bash
# Plays Skyswing: installs what is missing, builds the Release binary, starts it with the given arguments.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DSKYSWING_TESTS=OFF > /dev/null
cmake --build build/release -j"$(nproc)" --target skyswing
exec ./build/release/app/skyswing "$@"
