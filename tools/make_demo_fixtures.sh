#!/bin/bash
# Makes the music fixture of tests/demoscene/data: twelve seconds of a quiet
# tone, long enough to seek ten seconds in. Authoring tools, not part of the
# setup: sox and oggenc (vorbis-tools). Run once; the output is committed.
set -euo pipefail
cd "$(dirname "$0")/.."
out=tests/demoscene/data
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

sox -R -D -n -r 8000 -b 16 -c 1 "$scratch/long.wav" synth 12 sine 300 vol 0.1
oggenc -Q -q 0 --serial 28 -o "$out/long.ogg" "$scratch/long.wav"
