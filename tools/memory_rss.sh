#!/usr/bin/env bash
# Memory the Release client holds on a virtual X display (Xvfb, no GPU): at the login window of the
# sample program folder once its start-up is over, and in the world among a crowd of other players
# (tools/screens/crowd_memory, the test server's game peer in the same process). Resident set from
# /proc/<pid>/status, in MiB: all of it, the anonymous part (heap, buffers) and the part backed by
# files (the program and its libraries). Builds a Release client first.
# Usage: tools/memory_rss.sh [players] [seconds walking]
# The last line is stable for scripts:
#   MEMORY_RSS login=<MiB> login_anon=<MiB> login_file=<MiB> players=<n> crowd=<MiB> crowd_anon=<MiB> crowd_file=<MiB>
set -euo pipefail
cd "$(dirname "$0")/.."
players=${1:-200}
seconds=${2:-10}
build=${BUILD_DIR:-build/release}
bash scripts/setup.sh >/dev/null
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV9_BUILD_TESTS=ON -DKV9_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target KV9Online crowd_memory make_sample_folder >/dev/null
[ -d "$build/Font" ] || "$build/tools/samplefolder/make_sample_folder" "$build" >/dev/null
program=$(find "$build/tools" -type f -name crowd_memory -perm -u+x | head -n 1)
sample=$(mktemp -d)
"$build/tools/samplefolder/make_sample_folder" "$sample" >/dev/null
printf '[System]\r\nReadAgree=1\r\nGpsVer=2\r\n' >"$sample/config.ini"
exec 8< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null)
xvfb=$!
read -r -u 8 number
client=
trap 'kill $client "$xvfb" 2>/dev/null; rm -rf "$sample"' EXIT
ticks=$(getconf CLK_TCK)

# A field of /proc/<pid>/status in MiB.
status_mib() {
  awk -v f="$2:" '$1 == f { printf "%.1f", $2 / 1024 }' "/proc/$1/status"
}

# Waits for the start-up to end: two seconds running each under a third of a core; at most 60 s.
settle() {
  local pid=$1 calm=0 i a b
  for ((i = 0; i < 60 && calm < 2; i++)); do
    a=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    sleep 1
    b=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    if ((3 * (b - a) < ticks)); then calm=$((calm + 1)); else calm=0; fi
  done
}

DISPLAY=":$number" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$build/KV9Online" >/dev/null 2>&1 &
client=$!
settle "$client"
sleep 3
login=$(status_mib "$client" VmRSS)
login_anon=$(status_mib "$client" RssAnon)
login_file=$(awk '$1 == "RssFile:" || $1 == "RssShmem:" { s += $2 } END { printf "%.1f", s / 1024 }' \
  "/proc/$client/status")
echo "login window: $login MiB resident ($login_anon anonymous, $login_file from files)"
kill "$client"
wait "$client" 2>/dev/null || true
client=
line=$(DISPLAY=":$number" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$program" "$sample" "$players" "$seconds" |
  grep '^CROWD_MEMORY ')
echo "$line"
read -r crowd crowd_anon crowd_file < <(echo "$line" |
  sed -E 's/.* rss=([0-9.]+) anon=([0-9.]+) file=([0-9.]+).*/\1 \2 \3/')
echo "MEMORY_RSS login=$login login_anon=$login_anon login_file=$login_file players=$players crowd=$crowd crowd_anon=$crowd_anon crowd_file=$crowd_file"
