#!/usr/bin/env bash
# Times `bash .ci/run` on a fresh checkout of HEAD with ccache off, on a given set of cores.
# Usage: tools/ci_time.sh [cpu-list ...]   e.g. tools/ci_time.sh 0-7 0,1   (default: all cores)
# Prints one line per core set: cores, wall minutes, load average before and after, result.
set -uo pipefail
cd "$(dirname "$0")/.."
sets=("$@")
[ ${#sets[@]} -gt 0 ] || sets=("0-$(($(nproc) - 1))")
for cpus in "${sets[@]}"; do
  dir=$(mktemp -d /tmp/ci_time.XXXXXX)
  git clone -q --no-hardlinks . "$dir/src"
  before=$(cut -d' ' -f1 /proc/loadavg)
  start=$(date +%s)
  if (cd "$dir/src" && CCACHE_DISABLE=1 CMAKE_BUILD_PARALLEL_LEVEL= taskset -c "$cpus" bash .ci/run) >"$dir/log" 2>&1; then
    result=green
  else
    result="FAILED (log: $dir/log)"
  fi
  end=$(date +%s)
  after=$(cut -d' ' -f1 /proc/loadavg)
  tests=$(grep -E 'tests passed|tests failed' "$dir/log" | tail -1)
  printf 'cores %s (%d): %.1f min wall, load average %s before, %s after; %s; %s\n' "$cpus" \
    "$(taskset -c "$cpus" nproc)" "$(awk -v s=$((end - start)) 'BEGIN { print s / 60 }')" "$before" "$after" "$result" "$tests"
  [ "$result" = green ] && rm -rf "$dir"
done
