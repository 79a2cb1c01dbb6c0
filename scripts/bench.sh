#!/usr/bin/env bash
# Sets the machine up, builds the release preset and runs every benchmark of the project one
# after the other, then prints each one's ratio lines together. Benchmarks that need a display
# start a private Xvfb themselves. A missed aim is reported, not a failure.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(( $(nproc) < 5 ? $(nproc) : 5 ))"

bench=build/release/bench
log=build/release/bench/bench.log
: >"$log"
status=0
for program in player/bench_player storage/bench_storage_mover web/bench_web_script_calls host/bench_host_launch video/bench_video_view; do
  if [ ! -x "$bench/$program" ]; then
    echo "bench: $program was not built here" | tee -a "$log"
    continue
  fi
  echo "== $program" | tee -a "$log"
  "$bench/$program" 2>/dev/null | tee -a "$log" || { echo "bench: $program failed" | tee -a "$log"; status=1; }
done

echo
echo "== ratios"
grep -Ei 'ratio|/ bare|failed|not built' "$log" || true
exit $status
