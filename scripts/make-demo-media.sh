#!/usr/bin/env bash
# make-demo-media.sh CABINET: the demo cabinet's snapshot videos and background music, made with
# Debian's ffmpeg from the cabinet's own generated pictures (run make-demo-pictures first) and from
# tones computed here, so that the repository holds no media of anyone else's.
set -euo pipefail
cabinet=${1:?usage: make-demo-media.sh CABINET}
command -v ffmpeg >/dev/null || { echo "make-demo-media: ffmpeg is not installed" >&2; exit 1; }
mkdir -p "$cabinet/snapvideo"
for snap in "$cabinet"/snap/*.png; do
    rom=$(basename "$snap" .png)
    # The court's colours turn slowly while a ball crosses it: four seconds that loop.
    ffmpeg -hide_banner -loglevel error -y -loop 1 -t 4 -i "$snap" \
        -vf "hue=H=2*PI*t/4,drawbox=x='mod(t*120\,260)':y='100+60*sin(t*3)':w=12:h=12:color=white:t=fill" \
        -r 25 -pix_fmt yuv420p -c:v mpeg4 -q:v 3 "$cabinet/snapvideo/$rom.avi"
done
# Sixteen seconds of plucked notes climbing a scale, as the background music.
ffmpeg -hide_banner -loglevel error -y -f lavfi \
    -i "aevalsrc='0.15*sin(2*PI*(220+55*floor(mod(t*4\,8)))*t)*exp(-3*mod(t\,0.25))':s=44100:d=16" \
    -c:a libmp3lame -q:a 6 "$cabinet/layouts/Demo/BkMusic.mp3"
