#!/usr/bin/env bash
# Share of one core the idle client takes over 20 s once its start-up is over: once under SDL's
# dummy video and audio drivers, once on a virtual X display (Xvfb, no GPU). Builds a Release client
# and a sample program folder first; installs Xvfb when it is missing. Usage: tools/idle_cpu.sh [seconds]
# The last line is stable for scripts:
#   IDLE_CPU seconds=<s> dummy=<% of one core> xvfb=<% of one core> load=<1-min load before> <after>
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
build=${BUILD_DIR:-build/release}
bash scripts/setup.sh
if ! command -v Xvfb >/dev/null; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends xvfb xauth
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV9_BUILD_TESTS=OFF -DKV9_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target KV9Online make_sample_folder >/dev/null
[ -d "$build/Font" ] || "$build/tools/samplefolder/make_sample_folder" "$build"
ticks=$(getconf CLK_TCK)

# CPU ticks the process has used so far.
cpu_ticks() {
  awk '{print $14 + $15}' "/proc/$1/stat"
}

# Waits for the start-up (tables, windows, loading screen) to end: on a loaded machine it takes
# several seconds and must not count as idle. Done when two seconds running each cost under a third
# of a core; at most 60 s.
settle() {
  local pid=$1 calm=0 i a b
  for ((i = 0; i < 60 && calm < 2; i++)); do
    a=$(cpu_ticks "$pid")
    sleep 1
    b=$(cpu_ticks "$pid")
    if ((3 * (b - a) < ticks)); then calm=$((calm + 1)); else calm=0; fi
  done
  echo "settled after $i s"
}

# Starts the client with the given environment, lets it settle, then reports its CPU time over
# the measured span as a share of one core (also kept in $share).
share=0
measure() {
  local label=$1
  shift
  env "$@" "$build/KV9Online" >/dev/null 2>&1 &
  local pid=$!
  settle "$pid"
  local before after
  before=$(cpu_ticks "$pid")
  sleep "$seconds"
  after=$(cpu_ticks "$pid")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  awk -v l="$label" -v d="$((after - before))" -v t="$ticks" -v s="$seconds" \
    'BEGIN { printf "%-28s %6.2f s CPU in %d s = %5.1f %% of one core\n", l, d / t, s, 100 * d / t / s }'
  share=$(awk -v d="$((after - before))" -v t="$ticks" -v s="$seconds" 'BEGIN { printf "%.1f", 100 * d / t / s }')
}

load_before=$(cut -d' ' -f1 /proc/loadavg)
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
measure "dummy video and audio" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
dummy=$share
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
measure "Xvfb $display (no GPU)" DISPLAY="$display" SDL_AUDIODRIVER=dummy
xvfb_share=$share
kill "$xvfb"
wait "$xvfb" 2>/dev/null || true
echo "load average after:  $(cut -d' ' -f1-3 /proc/loadavg)"
echo "IDLE_CPU seconds=$seconds dummy=$dummy xvfb=$xvfb_share load=$load_before $(cut -d' ' -f1 /proc/loadavg)"
