#!/usr/bin/env bash
# make-demo-media.sh CABINET: the demo cabinet's snapshot videos (with a sound track), the selection
# bar's video, the loading-screen video and the background music, made with Debian's ffmpeg from the
# cabinet's own generated pictures (run make-demo-pictures first) and from tones computed here, so
# that the repository holds no media of anyone else's.
set -euo pipefail
cabinet=${1:?usage: make-demo-media.sh CABINET}
command -v ffmpeg >/dev/null || { echo "make-demo-media: ffmpeg is not installed" >&2; exit 1; }
mkdir -p "$cabinet/snapvideo"
pitch=330
for snap in "$cabinet"/snap/*.png; do
    rom=$(basename "$snap" .png)
    # The court's colours turn slowly while a ball crosses it: four seconds that loop. The ball's
    # path across the court lasts 260/120 s; a blip sounds each time it starts again, in the game's
    # own pitch, so that picture and sound can be seen to keep together.
    ffmpeg -hide_banner -loglevel error -y -loop 1 -t 4 -i "$snap" \
        -f lavfi -i "aevalsrc='0.25*sin(2*PI*$pitch*t)*lt(mod(t\,260/120)\,0.08)':s=44100:d=4" \
        -vf "hue=H=2*PI*t/4,drawbox=x='mod(t*120\,260)':y='100+60*sin(t*3)':w=12:h=12:color=white:t=fill" \
        -r 25 -pix_fmt yuv420p -c:v mpeg4 -q:v 3 -c:a libmp3lame -q:a 6 -shortest "$cabinet/snapvideo/$rom.avi"
    pitch=$((pitch + 110))
done
layout="$cabinet/layouts/Demo"
if [ -f "$layout/selection.png" ]; then
    # The selection bar's video: its picture with a light sweeping along it, two seconds that loop.
    ffmpeg -hide_banner -loglevel error -y -loop 1 -t 2 -i "$layout/selection.png" \
        -vf "scale=trunc(iw/2)*2:trunc(ih/2)*2,drawbox=x='mod(t*200\,iw+60)-60':y=0:w=60:h=ih:color=white@0.5:t=fill" \
        -r 25 -pix_fmt yuv420p -c:v mpeg4 -q:v 3 "$layout/selection.avi"
fi
# The loading screen's video: rings spreading from the middle while the game comes.
ffmpeg -hide_banner -loglevel error -y -f lavfi \
    -i "nullsrc=s=320x240:r=25:d=3,geq=r='128+127*sin(hypot(X-160\,Y-120)/8-T*6)':g='64':b='128-127*sin(hypot(X-160\,Y-120)/8-T*6)'" \
    -pix_fmt yuv420p -c:v mpeg4 -q:v 4 "$layout/loading.avi"
# Sixteen seconds of plucked notes climbing a scale, as the background music.
ffmpeg -hide_banner -loglevel error -y -f lavfi \
    -i "aevalsrc='0.15*sin(2*PI*(220+55*floor(mod(t*4\,8)))*t)*exp(-3*mod(t\,0.25))':s=44100:d=16" \
    -c:a libmp3lame -q:a 6 "$cabinet/layouts/Demo/BkMusic.mp3"
