#!/usr/bin/env bash
# Sets up the machine, builds, and runs every test: the debug build under AddressSanitizer and
# UndefinedBehaviorSanitizer runs the whole suite, the ThreadSanitizer build the threaded tests.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

jobs=$(nproc)
for preset in debug tsan; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done

status=0
ctest --preset debug || status=1
ctest --preset tsan || status=1
exit $status
