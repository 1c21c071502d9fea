#!/bin/sh
# Rewrites the README's screenshots, docs/start.png (the start screen) and docs/level.png (a level
# of restaurant 2 with its customers seated), with the game's own --screenshot under Xvfb. Run from
# the source tree after building (build/app/jambry); commit the two files it writes.
set -eu
cd "$(dirname "$0")/.."
bin=${JAMBRY_BIN:-build/app/jambry}
[ -x "$bin" ] || { echo "build the game first: $bin is missing" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (install xvfb)" >&2; exit 1; }
mkdir -p docs
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
shoot() {  # file, then the game's options
    out=$1
    shift
    rm -rf "$data/save"
    SDL_AUDIODRIVER=dummy xvfb-run -a "$bin" --data-dir "$data/save" --seed 1 --screenshot "$out" "$@" >/dev/null
    echo "wrote $out"
}
shoot docs/start.png --frames 30
shoot docs/level.png --level 2-30 --frames 1000
