#!/usr/bin/env bash
# Sets the machine up, builds, and starts the app on the example package (or on the package
# folder given as the first argument). With a display the app runs until it is closed. Without
# one it runs under a private Xvfb for a few seconds, a screenshot of the screen is saved, and
# the script says where.
#
#   scripts/run.sh [PACKAGE_DIR]      TESSARY_PRESET=debug scripts/run.sh   (default: release)
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
package=$(realpath "${1:-examples/package}")
preset=${TESSARY_PRESET:-release}
seconds=${TESSARY_RUN_SECONDS:-8}

scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(( $(nproc) < 4 ? $(nproc) : 4 ))" --target tessary_play
app="$top/build/$preset/app/tessary-play"

# The package's pages name their media relative to the package, so the app starts there.
cd "$package"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$app" --package "$package"
fi

shots="$top/build/$preset/run"
mkdir -p "$shots"
gcc -O1 -o "$shots/screenshot" "$top/scripts/screenshot.c" $(pkg-config --cflags --libs gdk-3.0)

# A private X server on a display number it picks itself; stopped by its process id.
numberfile="$shots/display"
: >"$numberfile"
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$numberfile" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$numberfile" ] && break; sleep 0.1; done
number=$(head -n 1 "$numberfile")
[ -n "$number" ] || { echo "run: Xvfb did not start" >&2; kill "$xvfb" 2>/dev/null; exit 1; }
export DISPLAY=":$number" NO_AT_BRIDGE=1
unset WAYLAND_DISPLAY

"$app" --package "$package" &
pid=$!
sleep "$seconds"
shot="$shots/screenshot.png"
"$shots/screenshot" "$shot" || true
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
kill "$xvfb" 2>/dev/null || true
wait "$xvfb" 2>/dev/null || true
echo "run: no display here, so the app ran under Xvfb for $seconds s; screenshot: $shot"
