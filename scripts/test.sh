#!/usr/bin/env bash
# Builds everything and runs every test twice: once in an ordinary build, once under
# AddressSanitizer + UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

scripts/install-deps.sh

jobs=$(nproc)
export CTEST_OUTPUT_ON_FAILURE=1
# Tests that start SDL never need a real display.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

echo "== Build (optimised) =="
scripts/configure.sh "$root/build" normal
ninja -C "$root/build" -j "$jobs"

echo "== Tests =="
ctest --test-dir "$root/build" -j "$jobs" --timeout 900

echo "== Build (AddressSanitizer + UndefinedBehaviorSanitizer) =="
scripts/configure.sh "$root/build-asan" sanitize
ninja -C "$root/build-asan" -j "$jobs"

echo "== Tests under AddressSanitizer + UndefinedBehaviorSanitizer =="
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0
ctest --test-dir "$root/build-asan" -j "$jobs" --timeout 1800
