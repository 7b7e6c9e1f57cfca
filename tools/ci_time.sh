#!/usr/bin/env bash
# Times `bash .ci/run` on a fresh checkout of HEAD with ccache off, on a given set of cores.
# Usage: tools/ci_time.sh [cpu-list ...]   e.g. tools/ci_time.sh 0-7 0,1   (default: all cores)
# Prints one line per core set: the commit, cores, wall minutes, the CPU minutes of everything it ran
# (user + system: what the run costs, whatever the machine's load), load average before and after,
# result.
set -uo pipefail
cd "$(dirname "$0")/.."
sets=("$@")
[ ${#sets[@]} -gt 0 ] || sets=("0-$(($(nproc) - 1))")
for cpus in "${sets[@]}"; do
  dir=$(mktemp -d /tmp/ci_time.XXXXXX)
  git clone -q --no-hardlinks . "$dir/src"
  # The commit measured: HEAD may move while the run takes its half hour.
  commit=$(git -C "$dir/src" rev-parse --short HEAD)
  before=$(cut -d' ' -f1 /proc/loadavg)
  start=$(date +%s)
  # `times` in the subshell gives the CPU time of every process the run waited for.
  if (cd "$dir/src" && CCACHE_DISABLE=1 CMAKE_BUILD_PARALLEL_LEVEL= taskset -c "$cpus" bash .ci/run; r=$?; times >"$dir/cpu"; exit $r) >"$dir/log" 2>&1; then
    result=green
  else
    result="FAILED (log: $dir/log)"
  fi
  end=$(date +%s)
  after=$(cut -d' ' -f1 /proc/loadavg)
  tests=$(grep -E 'tests passed|tests failed' "$dir/log" | tail -1)
  # The second line of `times` holds the children's user and system time, as 1m2.345s 0m6.789s.
  cpu=$(awk 'NR == 2 { t = 0; for (i = 1; i <= 2; i++) { split($i, p, /[ms]/); t += p[1] * 60 + p[2] } printf "%.1f", t / 60 }' "$dir/cpu" 2>/dev/null)
  printf 'commit %s, cores %s (%d): %.1f min wall, %s CPU min, load average %s before, %s after; %s; %s\n' \
    "$commit" "$cpus" "$(taskset -c "$cpus" nproc)" \
    "$(awk -v s=$((end - start)) 'BEGIN { print s / 60 }')" "${cpu:-?}" "$before" "$after" "$result" "$tests"
  [ "$result" = green ] && rm -rf "$dir"
done
