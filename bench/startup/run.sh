#!/usr/bin/env bash
# Builds the front end and its start-up benchmark, then starts the real quelix under a virtual X
# server on the demo cabinet and on a cabinet of every machine MAME knows, and prints the medians:
# time to the first frame, resident memory, idle processor. Arguments go to the benchmark
# (--runs N, --idle-seconds S, --skip-45k).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${QUELIX_BUILD:-$root/build}
"$root/scripts/configure.sh" "$build" normal
ninja -C "$build" quelix-startup-bench
exec "$build/bench/startup/quelix-startup-bench" "$@"
