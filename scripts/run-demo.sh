#!/usr/bin/env bash
# Builds the front end and runs it on the demo cabinet. With a display it opens a window; without one
# it runs for a few seconds under a virtual X server and says where it saved pictures of the screen.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

scripts/install-deps.sh

scripts/configure.sh "$root/build" normal
ninja -C "$root/build" quelix make-demo-layout make-demo-pictures

# The front end writes into its folder (log, list position, caches): run a copy, not the repository.
cabinet="$root/build/demo-cabinet"
rm -rf "$cabinet"
cp -r "$root/demo" "$cabinet"
"$root/build/frontend/make-demo-layout" "$cabinet/layouts/Demo" >/dev/null
"$root/build/frontend/make-demo-pictures" "$cabinet"
scripts/make-demo-media.sh "$cabinet"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    echo "QuelixFE on the demo cabinet: arrows browse, 1 runs a game, Escape leaves."
    exec "$root/build/frontend/quelix" --cabinet "$cabinet" "$@"
fi

shots="$root/build/demo-screenshots"
rm -rf "$shots"
echo "No display: running the demo cabinet for 5 seconds under a virtual X server."
xvfb-run -a -s "-screen 0 1024x768x24" \
    "$root/build/frontend/quelix" --cabinet "$cabinet" --screenshots "$shots" --run-for 5000 "$@"
echo "Pictures of the screen: $shots"
