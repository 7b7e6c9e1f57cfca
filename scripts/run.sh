#!/usr/bin/env bash
# Installs what is missing, builds the client and starts it. The program folder is the folder of
# the executable, where the client looks for its data. Without KV9_DATA the build folder becomes a sample
# program folder (fonts and pictures made from Debian's free fonts); with
# KV9_DATA=/path/to/game/data the executable is copied into that folder and started there.
#
# The client finds its servers through Setup.ini [System] in the program folder (ServerListAddress,
# LightAddress, LightPort, GamePort). When none is configured there, or the one there was written by
# this script, the local test server (tools/testserver) is started on 127.0.0.1, Setup.ini is
# pointed at it, and the server stops when the client ends.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${BUILD_DIR:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV9_BUILD_TESTS=ON -DKV9_BUILD_BENCH=OFF
cmake --build "$build" --target KV9Online make_sample_folder testserver
if [ -n "${KV9_DATA:-}" ]; then
  cp "$build/KV9Online" "$KV9_DATA/KV9Online"
  folder=$KV9_DATA
else
  [ -d "$build/Font" ] && [ -f "$build/Data/Item_TW.dat" ] && [ -f "$build/menu/skins/default/form_Login.bmp" ] ||
    "$build/tools/samplefolder/make_sample_folder" "$build"
  folder=$build
fi

# A real server is configured when Setup.ini names a list or a status feed and was not written here.
setup=$(find "$folder" -maxdepth 1 -iname setup.ini | head -n 1)
real_server=no
if [ -n "$setup" ] && ! grep -qi '^TestServer=1' "$setup" && grep -qiE '^(ServerListAddress|LightAddress)=.+' "$setup"; then
  real_server=yes
fi
if [ "$real_server" = yes ]; then
  exec "$folder/KV9Online" "$@"
fi

if [ -n "$setup" ] && ! grep -qi '^TestServer=1' "$setup"; then
  echo "$setup names no server: add ServerListAddress or LightAddress to its [System] section" >&2
  exec "$folder/KV9Online" "$@"
fi
setup=${setup:-$folder/Setup.ini}
rm -f "$setup"
"$build/tools/testserver/testserver" --setup-ini "$setup" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  [ -f "$setup" ] && break
  sleep 0.1
done
[ -f "$setup" ] || { echo "the test server did not start" >&2; exit 1; }
"$folder/KV9Online" "$@"
