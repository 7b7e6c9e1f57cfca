#!/usr/bin/env bash
# Share of one core the client takes in the world among a crowd of other players on a virtual X
# display (Xvfb, no GPU): the client enters the world through the test server's game peer, the
# crowd arrives, and the process's CPU time is read over the given span while they stand, then
# while they walk. Builds a Release client first. Usage: tools/crowd_cpu.sh [players] [seconds]
# (0 players: the player alone, the crowd's baseline, standing only)
# The last line is stable for scripts:
#   CROWD_CPU players=<n> seconds=<s> standing=<%> walking=<%> load=<1-min load before> <after>
set -euo pipefail
cd "$(dirname "$0")/.."
players=${1:-200}
seconds=${2:-20}
build=${BUILD_DIR:-build/release}
bash scripts/setup.sh >/dev/null
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV9_BUILD_TESTS=ON -DKV9_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target crowd_cpu make_sample_folder >/dev/null
program=$(find "$build/tools" -type f -name crowd_cpu -perm -u+x | head -n 1)
sample=$(mktemp -d)
"$build/tools/samplefolder/make_sample_folder" "$sample" >/dev/null
printf '[System]\r\nReadAgree=1\r\nGpsVer=2\r\n' >"$sample/config.ini"
exec 8< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null)
xvfb=$!
read -r -u 8 number
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$sample"' EXIT
before=$(cut -d' ' -f1 /proc/loadavg)
line=$(DISPLAY=":$number" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$program" "$sample" "$players" "$seconds" |
  grep '^CROWD_CPU ')
after=$(cut -d' ' -f1 /proc/loadavg)
echo "$line load=$before $after"
