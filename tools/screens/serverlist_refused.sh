#!/usr/bin/env bash
# <build folder>/screens/serverlist-refused.png: the opening backdrop when the server list's download is
# refused (the list address points at a closed port): the notice the player sees, and no server
# list window, which waits for a list it can show. Grabs the X screen with
# xwd and netpbm (Debian's x11-apps and netpbm).
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/setup.sh
for p in x11-apps netpbm; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$p" >/dev/null
done
build=${BUILD_DIR:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV9_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target KV9Online make_sample_folder
sample=$(mktemp -d)
"$build/tools/samplefolder/make_sample_folder" "$sample" >/dev/null
cp "$build/KV9Online" "$sample/"
printf '[System]\r\nServerListAddress=http://127.0.0.1:9/SERVER.INI\r\nLightAddress=127.0.0.1\r\nLightPort=9\r\n' >"$sample/Setup.ini"
printf '[System]\r\nReadAgree=1\r\nGpsVer=2\r\n' >"$sample/config.ini"
exec 8< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null)
xvfb=$!
read -r -u 8 number
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$sample"' EXIT
DISPLAY=":$number" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy timeout 30 "$sample/KV9Online" >"$sample/memo.log" 2>&1 &
# The memo line comes with the notice; the notice rises for a few seconds, so grab it a second on.
for _ in $(seq 100); do
  grep -q 'server list: the download failed' "$sample/memo.log" && break
  sleep 0.2
done
sleep 1
DISPLAY=":$number" xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$sample/shot.png"
mkdir -p "$build/screens"
cp "$sample/shot.png" "$build/screens/serverlist-refused.png"
