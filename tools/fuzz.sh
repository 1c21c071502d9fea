#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/) and runs each for a bounded time, all at
# once, under AddressSanitizer and UndefinedBehaviourSanitizer. Seeds come from fuzz/corpus/<target>/;
# what a run finds stays in build-fuzz/work/ (not committed). A crash is kept in
# build-fuzz/crashes/<target>/ and fails the run: commit it under fuzz/regressions/<target>/ with
# its fix, and the normal tests replay it from then on.
#   tools/fuzz.sh                      every target, JAMBRY_FUZZ_SECONDS (15) each
#   tools/fuzz.sh level 600            one target for ten minutes
#   JAMBRY_FUZZ_JOBS=4 tools/fuzz.sh   the build's parallel jobs (default: every core)
#   JAMBRY_FUZZ_RUN=0 tools/fuzz.sh    build only (./check builds them beside the sanitizer tests)
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is not installed; fuzz targets skipped" >&2
  exit 0
fi
jobs=${JAMBRY_FUZZ_JOBS:-$(nproc)}
seconds=${2:-${JAMBRY_FUZZ_SECONDS:-15}}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DJAMBRY_FUZZ=ON -DJAMBRY_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DJAMBRY_COMPILE_JOBS=0 >/dev/null
if [ $# -ge 1 ]; then
  targets=("$1")
  cmake --build build-fuzz -j "$jobs" --target "fuzz_$1"
else
  targets=()
  for d in fuzz/corpus/*/; do targets+=("$(basename "$d")"); done
  cmake --build build-fuzz -j "$jobs" --target fuzz_all
fi
[ "${JAMBRY_FUZZ_RUN:-1}" = "0" ] && exit 0
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
pids=()
for t in "${targets[@]}"; do
  mkdir -p "build-fuzz/work/$t" "build-fuzz/crashes/$t"
  # -timeout: one input running longer than this is a hang, reported like a crash.
  build-fuzz/fuzz/fuzz_"$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="build-fuzz/crashes/$t/" \
    "build-fuzz/work/$t" "fuzz/corpus/$t" >"build-fuzz/crashes/$t.log" 2>&1 &
  pids+=($!)
done
failed=()
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then failed+=("${targets[$i]}"); fi
done
for t in "${targets[@]}"; do
  runs=$(grep -ao 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/crashes/$t.log" | grep -o '[0-9]*$' || true)
  echo "fuzz: $t: ${runs:-?} inputs in ${seconds} s"
done
if [ ${#failed[@]} -gt 0 ]; then
  for t in "${failed[@]}"; do
    echo "fuzz: $t FAILED; see build-fuzz/crashes/$t.log; inputs in build-fuzz/crashes/$t/" >&2
    tail -n 30 "build-fuzz/crashes/$t.log" >&2
  done
  exit 1
fi
