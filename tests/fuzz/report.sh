#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UBSan) in build/fuzz, runs each
# one for a minute over its seed corpus and writes docs/fuzzing.md from what the runs printed.
#   FUZZ_SECONDS (60) seconds a target runs, FUZZ_JOBS (4) targets at once, BUILD_DIR (build/fuzz),
#   and target names as arguments to run only those (their rows are replaced, the others kept).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${BUILD_DIR:-build/fuzz}
seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-4}
doc=docs/fuzzing.md
rows=$build/fuzz-rows
if (($#)); then targets=("$@"); else mapfile -t targets < <(ls tests/fuzz/fuzz_*.cpp | xargs -n1 basename | sed 's/\.cpp$//'); fi

cmake -S . -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKV9_SANITIZE=ON \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" >/dev/null
cmake --build "$build" --target "${targets[@]}"
mkdir -p "$rows"

run_one() {
  local target=$1 short=${1#fuzz_} found="$build/fuzz-found/${1#fuzz_}"
  local seeds=tests/fuzz/corpus/$short log="$rows/$target.log"
  rm -rf "$found" && mkdir -p "$found"
  local args=(-max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 "$found")
  [ -d "$seeds" ] && args+=("$seeds")
  if ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1 "$build/tests/fuzz/$target" "${args[@]}" >"$log" 2>&1; then
    result="no crash"
  else
    result="FAILED (see $log)"
  fi
  local runs cov files bytes what
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -1 | awk '{print $2}')
  cov=$(grep -oE '(DONE|pulse|NEW|REDUCE|INITED) +cov: [0-9]+' "$log" | tail -1 | awk '{print $NF}')
  files=$(find "$seeds" -type f 2>/dev/null | wc -l)
  bytes=$(find "$seeds" -type f -printf '%s\n' 2>/dev/null | awk '{s+=$1} END {print s+0}')
  # What the target parses: the first sentence of the comment that opens its source.
  what=$(awk '/^\/\//{sub(/^\/\/ ?/, ""); printf "%s ", $0; next} {exit}' "tests/fuzz/$target.cpp" |
    sed -E 's/([.:]) .*/\1/; s/ +$//; s/\|/\\|/g')
  printf '| `%s` | %s | `corpus/%s/`: %s files, %s bytes | %s | %s | %s |\n' \
    "$target" "$what" "$short" "$files" "$bytes" "${runs:-?}" "${cov:-?}" "$result" >"$rows/$target.row"
}
export -f run_one
export build seconds rows
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}'

{
  cat <<HEAD
# Fuzzing

Written by \`tests/fuzz/report.sh\` (do not edit by hand): every fuzz target of \`tests/fuzz\`, what it
parses, its seed corpus, and what a run of ${seconds} s under clang's libFuzzer with AddressSanitizer and
UBSan reached (${jobs} targets at once on a machine of $(nproc) cores; load average at the end:
$(cut -d' ' -f1-3 /proc/loadavg)). Executions are the inputs run in that time (the corpus
replay included); coverage is libFuzzer's count of covered edges of the instrumented code (the
project's libraries; Debian's zlib, libjpeg, libvorbis and libcurl are not instrumented).

How the targets run:
- \`ctest\` runs every target for \`KV9_FUZZ_CTEST_SECONDS\` (3 s) under the build's sanitizers: with gcc the
  driver \`tests/fuzz/driver/FuzzDriver.cpp\` first replays the target's seed corpus, then feeds random
  inputs and mutations of the corpus; with clang libFuzzer does the same, adding what it finds to the
  build folder's \`tests/fuzz/corpus/<name>/\`, never to the source tree.
- The seed corpora in \`tests/fuzz/corpus/<name>/\` are written by \`make_fuzz_corpus tests/fuzz/corpus\`
  (\`tests/fuzz/driver/MakeCorpus.cpp\`, \`CorpusSeeds.cpp\`) from the project's own writers: the sample
  folder's tables, maps, texts and cursors, the picture, archive and light-pack writers, and the test
  server's messages. Rerun it after a writer changes.
- A longer run of one target: \`build/fuzz/tests/fuzz/fuzz_<name> -max_total_time=600 found tests/fuzz/corpus/<name>\`.

| target | parses | seed corpus | executions in ${seconds} s | coverage | result |
|---|---|---|---|---|---|
HEAD
  for row in "$rows"/*.row; do cat "$row"; done
} >"$doc"
echo "report: wrote $doc"
