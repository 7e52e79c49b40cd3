#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup
# The browser build first: its tests run in headless Chromium with the others.
./scripts/build-web
# Line tables are debug information enough for the sanitizers' reports, and cheaper to make and
# link. The benchmarks are built too, though no test runs them, so that they keep compiling.
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DSKYSWING_SANITIZE=ON -DSKYSWING_WEB_TESTS=ON \
  -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 > /dev/null
cmake --build build/asan -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/asan --output-on-failure -j"$(nproc)"
