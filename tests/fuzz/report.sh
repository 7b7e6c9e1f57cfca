#!/usr/bin/env bash
# Runs each fuzz target for a minute over its seed corpus and writes docs/fuzzing.md from what the
# runs printed. With FUZZ_COMPILER=clang (the default) it builds the targets with clang (libFuzzer,
# AddressSanitizer, UBSan) in build/fuzz; with FUZZ_COMPILER=gcc it runs the gcc driver programs of
# the test build (build/test, built by scripts/test.sh).
#   FUZZ_SECONDS (60) seconds a target runs, FUZZ_JOBS (4) targets at once, BUILD_DIR,
#   and target names as arguments to run only those (their rows are replaced, the others kept).
set -euo pipefail
cd "$(dirname "$0")/../.."
compiler=${FUZZ_COMPILER:-clang}
if [ "$compiler" = clang ]; then build=${BUILD_DIR:-build/fuzz}; else build=${BUILD_DIR:-build/test}; fi
seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-4}
doc=docs/fuzzing.md
if (($#)); then targets=("$@"); else mapfile -t targets < <(ls tests/fuzz/fuzz_*.cpp | xargs -n1 basename | sed 's/\.cpp$//'); fi

if [ "$compiler" = clang ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKV9_SANITIZE=ON \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" >/dev/null
  cmake --build "$build" --target "${targets[@]}"
fi
build=$(realpath -m "$build")
rows=$build/fuzz-rows
mkdir -p "$rows"

run_one() {
  local target=$1 short=${1#fuzz_} found="$build/fuzz-found/${1#fuzz_}"
  local seeds=$PWD/tests/fuzz/corpus/$short log="$rows/$target.log"
  rm -rf "$found" && mkdir -p "$found"
  local args
  if [ "$compiler" = clang ]; then
    args=(-max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 "$found")
  else
    args=(--seconds="$seconds")
  fi
  [ -d "$seeds" ] && args+=("$seeds")
  if (cd "$found" && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1 \
    "$build/tests/fuzz/$target" "${args[@]}") >"$log" 2>&1; then
    result="no crash"
  else
    result="FAILED (see $log)"
  fi
  local runs cov files bytes what
  if [ "$compiler" = clang ]; then
    runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -1 | awk '{print $2}')
    cov=$(grep -oE '(DONE|pulse|NEW|REDUCE|INITED) +cov: [0-9]+' "$log" | tail -1 | awk '{print $NF}')
  else
    runs=$(sed -nE 's/^fuzz driver: ([0-9]+) corpus files, then ([0-9]+) inputs.*/\1 \2/p' "$log" | awk '{print $1 + $2}')
    cov="n/a"
  fi
  files=$(find "$seeds" -type f 2>/dev/null | wc -l)
  bytes=$(find "$seeds" -type f -printf '%s\n' 2>/dev/null | awk '{s+=$1} END {print s+0}')
  # What the target parses: the first sentence of the comment that opens its source.
  what=$(awk '/^\/\/ clang-format/ {next} /^\/\// {sub(/^\/\/ ?/, ""); printf "%s ", $0; seen = 1; next} seen {exit}' \
    "tests/fuzz/$target.cpp" |
    sed -E 's/([.:]) .*/\1/; s/:$/./; s/ +$//; s/\|/\\|/g')
  printf '| `%s` | %s | `corpus/%s/`: %s files, %s bytes | %s | %s | %s |\n' \
    "$target" "$what" "$short" "$files" "$bytes" "${runs:-?}" "${cov:-?}" "$result" >"$rows/$target.row"
}
export -f run_one
export build seconds rows compiler
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}'

if [ "$compiler" = clang ]; then how="under clang's libFuzzer"; else how="under the gcc driver"; fi
{
  cat <<HEAD
# Fuzzing

Written by \`tests/fuzz/report.sh\` (do not edit by hand): every fuzz target of \`tests/fuzz\`, what it
parses, its seed corpus, and what a run of ${seconds} s reached ${how} with AddressSanitizer and UBSan
(${jobs} targets at once on a machine of $(nproc) cores, shared with other builds; load average
at the end: $(cut -d' ' -f1-3 /proc/loadavg), so the rates are low bounds). Executions are the
inputs run in that time (the corpus replay included); coverage is libFuzzer's count of covered
edges of the instrumented code (the project's libraries; Debian's zlib, libjpeg, libvorbis and
libcurl are not instrumented), n/a for the gcc driver, which has no coverage feedback.

How the targets run:
- \`ctest\` runs every target on \`KV9_FUZZ_CTEST_RUNS\` (20000, or the smaller
  count a slow target names in a line "// ctest runs: N"; the test command runs half of that,
  \`KV9_FUZZ_CTEST_SHARE=50\`) seeded inputs under the build's sanitizers,
  the same inputs on every machine: with gcc the
  driver \`tests/fuzz/driver/FuzzDriver.cpp\` first replays the target's seed corpus, then feeds random
  inputs and mutations of the corpus; with clang libFuzzer does the same, adding what it finds to the
  build folder's \`tests/fuzz/corpus/<name>/\`, never to the source tree.
- The seed corpora in \`tests/fuzz/corpus/<name>/\` are written by \`make_fuzz_corpus tests/fuzz/corpus\`
  (\`tests/fuzz/driver/MakeCorpus.cpp\`, \`CorpusSeeds.cpp\`) from the project's own writers: the sample
  folder's tables, maps, texts and cursors, the picture, archive and light-pack writers, and the test
  server's messages. Rerun it after a writer changes.
- A longer run of one target: \`build/fuzz/tests/fuzz/fuzz_<name> -max_total_time=600 found tests/fuzz/corpus/<name>\`
  (libFuzzer) or \`build/test/tests/fuzz/fuzz_<name> --seconds=600 tests/fuzz/corpus/<name>\` (the gcc driver,
  which saves an input that ends the run as \`fuzz-crash-input\`; give it as an argument to replay it).
- Known and left outside the runs: libvorbis 1.3.7 (Debian) ends the program with a division by zero
  (SIGFPE) when it decodes a stream whose setup header has one damaged code-book length list and a
  correct page checksum; the client cannot tell such a stream before decoding, so \`fuzz_ogg\` keeps the
  setup header's page checksum as it is (a mutated setup header is refused by the page reader).

| target | parses | seed corpus | executions in ${seconds} s | coverage | result |
|---|---|---|---|---|---|
HEAD
  for row in "$rows"/*.row; do cat "$row"; done
  cat <<SWEEP

## The hostile server's sweep

\`tools/testserver/walk/hostile_sweep.cpp\` plays a hostile game server against the real client in the
world: the walker logs in and enters the world on the test server, then for every code of the route
table (families 0 and 1 included) the server sends an empty payload, the payload cut at every length
up to 64 bytes, counts and lengths of 0, 0x7FFF, 0xFFFF, 0x7FFFFFFF and 0xFFFFFFFF at the first places,
and seeded random payloads of up to 4 KB. After each code the client must have read and dispatched
everything while it kept drawing; at the end a stats record must still change the player's level, and
the resident memory must not have grown by more than 1.5 GB (the sanitizers' quarantine included).
The inn rest (31/10) holds the reading for its seven seconds and families 0 and 1 may end the login,
so they come last.
- \`ctest\` (and so CI) runs it as \`HostileSweep.EveryRoutedCodeWithHostilePayloads\` with seed 115 for
  75 s under the build's sanitizers.
- A whole sweep: \`scripts/sweep.sh\` (a fresh seed each run, printed; \`KV9_SWEEP_SEED=<n>\` repeats one,
  \`KV9_SWEEP_SECONDS=<s>\` sets a budget).
- What it found: the relay run this sweep repeats found that 22/15 with a player's or an engine's kind
  on a placed map figure read the figure as a player (or engine) by its kind byte, and 8/11 ending
  right after a count of 0 passed a null pointer to memcpy; both are fixed and have their cases in the
  unit tests. A whole sweep with seed 115 then reached 867 of the 885 codes (126,437 messages) before
  a code of family 1 ended the connection, with no sanitizer report and the client drawing and reading
  throughout.
SWEEP
} >"$doc"
echo "report: wrote $doc"
