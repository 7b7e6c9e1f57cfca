#!/usr/bin/env bash
# The hostile server's sweep without a time budget: every code of the client's route table with
# empty, cut, extreme and random payloads, under AddressSanitizer and UBSan, against the client in
# the world (tools/testserver/walk/hostile_sweep.cpp). CI runs the same program for 75 s with seed
# 115; here the seed is KV9_SWEEP_SEED (default: a new one each run, printed) and the budget
# KV9_SWEEP_SECONDS (default 0: every code).
#   scripts/sweep.sh            one whole sweep with a fresh seed
#   KV9_SWEEP_SEED=7 scripts/sweep.sh   the same sweep again
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${BUILD_DIR:-build/sweep}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKV9_SANITIZE=ON -DKV9_BUILD_TESTS=ON \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" >/dev/null
cmake --build "$build" --target hostile_sweep make_sample_folder
export KV9_SWEEP_SEED=${KV9_SWEEP_SEED:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}
export KV9_SWEEP_SECONDS=${KV9_SWEEP_SECONDS:-0}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
"$build/tools/samplefolder/make_sample_folder" "$folder" >/dev/null
echo "hostile sweep: seed $KV9_SWEEP_SEED, budget ${KV9_SWEEP_SECONDS}s (0: every code)"
"$build/tools/testserver/walk/hostile_sweep" "$folder"
