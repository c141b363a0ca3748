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
# Two logical streams one after the other: a chained file.
tone link1 44100 2.5 440 440
tone link2 44100 0.5 880 880
oggenc -Q -q 2 --serial 4 -o "$scratch/link1.ogg" "$scratch/link1.wav"
oggenc -Q -q 2 --serial 5 -o "$scratch/link2.ogg" "$scratch/link2.wav"
cat "$scratch/link1.ogg" "$scratch/link2.ogg" >"$out/chained.ogg"
# A chain whose first link's audio is all on its first page: 0.3 s of a tone
# fits in one.
tone link_one_page 44100 0.3 660 660
oggenc -Q -q 2 --serial 8 -o "$scratch/link_one_page.ogg" "$scratch/link_one_page.wav"
cat "$scratch/link_one_page.ogg" "$scratch/link2.ogg" >"$out/chained_one_page_first.ogg"
# Chains whose second link has another format: mono, or another rate.
tone link_mono 44100 0.5 880
tone link_22050 22050 0.5 880 880
oggenc -Q -q 2 --serial 6 -o "$scratch/link_mono.ogg" "$scratch/link_mono.wav"
oggenc -Q -q 2 --serial 7 -o "$scratch/link_22050.ogg" "$scratch/link_22050.wav"
cat "$scratch/link1.ogg" "$scratch/link_mono.ogg" >"$out/chained_mono.ogg"
cat "$scratch/link1.ogg" "$scratch/link_22050.ogg" >"$out/chained_22050.ogg"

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
mpeg short short.mp3 -c:a libmp3lame -b:a 96k -write_xing 0 -id3v2_version 0

# covered OUTPUT PICTURE EXTENSION: the short tone with a cover picture made from
# an ffmpeg test source, as tagging tools store one. Picture bytes can look like
# frame headers; these are pictures whose tags did mislead the decoder.
covered() {
  local output=$1 picture=$scratch/$1.$3
  ffmpeg -hide_banner -loglevel error -y -f lavfi -i "$2" -frames:v 1 -fflags +bitexact "$picture"
  ffmpeg -hide_banner -loglevel error -y -i "$scratch/short.wav" -i "$picture" -map 0 -map 1 -fflags +bitexact \
    -map_metadata -1 -c:a libmp3lame -b:a 96k -write_xing 0 -id3v2_version 3 \
    -c:v copy -disposition:v attached_pic "$out/$output"
}
covered cover_png.mp3 cellauto=size=500x500:rule=30:seed=5 png
covered cover_png_2.mp3 cellauto=size=500x500:rule=30:seed=3 png
covered cover_jpeg_small.mp3 rgbtestsrc=size=160x160 jpg
covered cover_jpeg.mp3 rgbtestsrc=size=300x300 jpg
# Two tags one directly behind the other, as re-tagging leaves them: the
# second, with the picture, is not covered by the first one's size.
id3_size() { od -An -tu1 -j6 -N4 "$1" | awk '{ print 10+$1*2097152+$2*16384+$3*128+$4 }'; }
{ head -c "$(id3_size "$out/id3.mp3")" "$out/id3.mp3"; cat "$out/cover_png.mp3"; } >"$out/two_tags.mp3"

for file in stereo.ogg mono.ogg chained.ogg chained_one_page_first.ogg chained_mono.ogg chained_22050.ogg three_channels.ogg \
    mono_22050.mp3 layer2.mp2 id3.mp3 cover_png.mp3 cover_png_2.mp3 cover_jpeg_small.mp3 cover_jpeg.mp3 two_tags.mp3; do
  cp "$out/$file" "$corpus/$file"
done
