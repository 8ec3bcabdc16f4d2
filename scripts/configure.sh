#!/usr/bin/env bash
# configure.sh DIR [normal|sanitize]: configures a build folder the way the README's commands use it.
# Optimised without debug information is the quickest build whose benchmarks still mean something.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
kind=${2:-normal}
# ccache, where the machine has it, lets several checkouts of the tree share their compiled objects.
launcher=()
if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
if [ "$kind" = sanitize ]; then
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUELIX_SANITIZE=ON -DQUELIX_BENCH=OFF "${launcher[@]}" >/dev/null
else
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
        -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" "${launcher[@]}" >/dev/null
fi
