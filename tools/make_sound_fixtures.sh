#!/bin/bash
# Makes the sound fixtures of tests/al/data and copies them as seeds of the sound
# fuzz target. Authoring tools, not part of the setup: sox, oggenc
# (vorbis-tools) and ffmpeg (with libmp3lame). Run once; the output is committed.
set -euo pipefail
cd "$(dirname "$0")/.."
out=tests/al/data
corpus=fuzz/corpus/sound
mkdir -p "$out" "$corpus"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# tone NAME RATE SECONDS FREQUENCY...: one sine channel per frequency, half scale.
tone() {
  local name=$1 rate=$2 seconds=$3
  shift 3
  local channels=()
  for frequency in "$@"; do
    sox -R -D -n -r "$rate" -b 16 -c 1 "$scratch/$name-$frequency.wav" synth "$seconds" sine "$frequency" vol 0.5
    channels+=("$scratch/$name-$frequency.wav")
  done
  if [[ ${#channels[@]} -eq 1 ]]; then
    cp "${channels[0]}" "$scratch/$name.wav"
  else
    sox -R -D -M "${channels[@]}" "$scratch/$name.wav"
  fi
}

# Ogg Vorbis: fixed serial numbers keep the files the same from run to run.
vorbis() { oggenc -Q -q 2 --serial "$2" -o "$out/$1.ogg" "$scratch/$1.wav"; }

tone stereo 44100 1 440 660
vorbis stereo 1
tone mono 22050 0.5 440
vorbis mono 2
tone three_channels 8000 0.2 300 400 500
vorbis three_channels 3
# Two logical streams one after the other: a chained file. vorbisfile skips
# a first link much shorter than 2 s when it opens a chained file.
tone link1 44100 2.5 440 440
tone link2 44100 0.5 880 880
oggenc -Q -q 2 --serial 4 -o "$scratch/link1.ogg" "$scratch/link1.wav"
oggenc -Q -q 2 --serial 5 -o "$scratch/link2.ogg" "$scratch/link2.wav"
cat "$scratch/link1.ogg" "$scratch/link2.ogg" >"$out/chained.ogg"

# MPEG audio. Noise under the tone makes the layer III encoder lean on its
# bit reservoir, so seeking has frames that reach back into earlier ones.
sox -R -D -n -r 44100 -b 16 -c 2 "$scratch/noise.wav" synth 1 pinknoise vol 0.2
sox -R -D -m "$scratch/stereo.wav" "$scratch/noise.wav" "$scratch/stereo_noisy.wav"
mpeg() {
  local input=$1 output=$2
  shift 2
  ffmpeg -hide_banner -loglevel error -y -i "$scratch/$input.wav" -fflags +bitexact \
    -map_metadata -1 "$@" "$out/$output"
}
mpeg stereo_noisy stereo.mp3 -c:a libmp3lame -b:a 128k -write_xing 0 -id3v2_version 0
mpeg mono mono_22050.mp3 -c:a libmp3lame -b:a 32k -write_xing 0 -id3v2_version 0
mpeg stereo layer2.mp2 -c:a mp2 -b:a 192k -t 0.5
tone short 44100 0.3 440 660
mpeg short id3.mp3 -c:a libmp3lame -b:a 96k -write_xing 0 -id3v2_version 3 -metadata title="Vyn test tone"

for file in stereo.ogg mono.ogg chained.ogg three_channels.ogg mono_22050.mp3 layer2.mp2 id3.mp3; do
  cp "$out/$file" "$corpus/$file"
done
