#!/usr/bin/env bash
# Runs every benchmark program of a build folder once, briefly, JOBS at a time, to catch a benchmark
# that no longer runs. Fails on a crash or an error exit, never on a figure. The programs' data
# folders go to a folder in memory (/dev/shm) when there is one: the figures don't count here, and
# the synced writes of the game's saves would wait on a busy disk.
# Usage: tools/bench-smoke.sh BUILD/bench [JOBS]
set -uo pipefail
dir=${1:?usage: tools/bench-smoke.sh BUILD/bench [JOBS]}
jobs=${2:-2}
shopt -s nullglob
programs=()
for b in "$dir"/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] && programs+=("$b")
done
if [ ${#programs[@]} -eq 0 ]; then
  echo "no benchmark programs in $dir" >&2
  exit 1
fi
if [ -d /dev/shm ] && [ -w /dev/shm ] && tmp=$(mktemp -d /dev/shm/jambry-bench-smoke.XXXXXX); then
  export TMPDIR=$tmp
  trap 'rm -rf "$tmp"' EXIT
fi
failed=0
running=()
finish() {  # waits for the oldest running program and reports it
  local entry=${running[0]} pid name
  running=("${running[@]:1}")
  pid=${entry%%:*}
  name=${entry#*:}
  if wait "$pid"; then
    echo "ok      $(basename "$name")"
  else
    echo "FAILED  $(basename "$name") (output: $name.smoke.log)"
    tail -n 20 "$name.smoke.log"
    failed=1
  fi
}
for b in "${programs[@]}"; do
  "$b" --benchmark_min_time=0.01 >"$b.smoke.log" 2>&1 &
  running+=("$!:$b")
  [ ${#running[@]} -ge "$jobs" ] && finish
done
while [ ${#running[@]} -gt 0 ]; do finish; done
exit $failed
