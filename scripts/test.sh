#!/usr/bin/env bash
# Installs what is missing, builds everything (the two libraries with AddressSanitizer and UBSan),
# runs every test.
# -O1 with line tables only: the sanitizers see the same code, the build takes about a third less.
# Precompiled headers and unity batches (KV9_PCH=OFF, KV9_UNITY=OFF to leave them out, as a working
# copy that shares ccache does): a build from nothing takes half the time with them.
# The tests and tools carry no debug information (KV9_TEST_DEBUG_INFO=ON for it); the two libraries
# under test keep their line tables.
# Under clang the libraries get libFuzzer's edge coverage without its comparison tracing
# (KV9_FUZZ_LIBRARY_CMP=ON for it, as a fuzzing session has).
# Each fuzz target replays its seeds and runs half (KV9_FUZZ_SHARE=50 per cent) of its own count of
# seeded inputs (KV9_FUZZ_RUNS, 20000, where it names none), the same on every machine: long runs
# belong to a fuzzing session (tests/fuzz/report.sh), not to CI.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# A merge left half done must not pass as green.
if git rev-parse --git-dir >/dev/null 2>&1 && git grep -nE '^(<<<<<<<|>>>>>>>)( |$)' -- . ':!*.png'; then
  echo "conflict markers left in the files above" >&2
  exit 1
fi
build=${BUILD_DIR:-build/test}
# clang compiles the sanitized tree in about two thirds of GCC's time and runs the fuzz targets under
# libFuzzer, whose coverage guidance reaches further than the random driver; GCC where it is missing.
# (A build folder keeps the compiler it was first configured with.)
if [ -z "${CXX:-}" ] && command -v clang++ >/dev/null 2>&1 && command -v clang >/dev/null 2>&1; then
  export CC=clang CXX=clang++
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKV9_SANITIZE=ON -DKV9_PCH="${KV9_PCH:-ON}" -DKV9_UNITY="${KV9_UNITY:-ON}" \
  -DKV9_TEST_DEBUG_INFO="${KV9_TEST_DEBUG_INFO:-OFF}" \
  -DKV9_FUZZ_LIBRARY_CMP="${KV9_FUZZ_LIBRARY_CMP:-OFF}" \
  -DKV9_WERROR="${KV9_WERROR:-OFF}" \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" \
  "-DKV9_FUZZ_CTEST_RUNS=${KV9_FUZZ_RUNS:-20000}" "-DKV9_FUZZ_CTEST_SHARE=${KV9_FUZZ_SHARE:-50}"
cmake --build "$build"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Twice as many tests as cores: a walk or a whole-program start-up spends much of its time waiting
# on its peer and its frame clock (two at a time kept two cores less than half busy), and a test
# that computes only shares its core for a while.
ctest --test-dir "$build" --output-on-failure -j"$(($(nproc) * 2))"
