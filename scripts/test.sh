#!/usr/bin/env bash
# Sets up the machine, builds, and runs every test: the debug build under AddressSanitizer and
# UndefinedBehaviorSanitizer runs the whole suite but the end-to-end tests, the ThreadSanitizer
# build the threaded tests, and the release build the end-to-end tests (the real app under a
# private X display and session bus that the tests start themselves, so no display is needed).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

jobs=$(nproc)
for preset in debug tsan release; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done

status=0
ctest --preset debug || status=1
ctest --preset tsan || status=1
ctest --preset release -L e2e || status=1
exit $status
