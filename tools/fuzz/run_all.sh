#!/usr/bin/env bash
# Runs every fuzzer of build-fuzz/ (make fuzz) for a number of executions, a few processes at
# a time, from its committed seeds (fuzz/corpus/<target>/) into a working corpus in out/fuzz/.
# A slow target is split into chunks of runs that proceed side by side on one working corpus;
# the executions of a target are the sum over its chunks. Crashes land in
# out/fuzz/artifacts/<target>/. tools/fuzz/summary.py turns the logs into a table.
#
#   tools/fuzz/run_all.sh [JOBS_FILE]      (default: tools/fuzz/jobs.txt; FUZZ_PARALLEL=4)
#
# A line of the jobs file: target, runs per chunk, chunks, and optional extra libFuzzer flags
# (for example -max_total_time=N to cap a target that cannot reach its runs in time).
set -u
cd "$(dirname "$0")/../.."
JOBS_FILE=${1:-tools/fuzz/jobs.txt}
PARALLEL=${FUZZ_PARALLEL:-4}
OUT=out/fuzz
mkdir -p "$OUT/logs" "$OUT/corpus" "$OUT/artifacts"

run_chunk() {
  local target=$1 runs=$2 chunk=$3
  shift 3
  mkdir -p "$OUT/corpus/$target" "$OUT/artifacts/$target"
  local log="$OUT/logs/$target.$chunk.log"
  echo "$(date -u +%H:%M:%S) start $target chunk $chunk ($runs runs $*)" >>"$OUT/progress.txt"
  build-fuzz/fuzz/"$target" -runs="$runs" -seed=$((1000 + chunk)) -entropic=0 -print_final_stats=1 \
    -artifact_prefix="$OUT/artifacts/$target/" "$@" "$OUT/corpus/$target" "fuzz/corpus/$target" >"$log" 2>&1
  echo "$(date -u +%H:%M:%S) end $target chunk $chunk rc=$?" >>"$OUT/progress.txt"
}
export -f run_chunk
export OUT

grep -v '^\s*#' "$JOBS_FILE" | grep -v '^\s*$' | while read -r target runs chunks extra; do
  for ((c = 0; c < chunks; ++c)); do echo "$target $runs $c${extra:+ $extra}"; done
done | xargs -P "$PARALLEL" -L 1 bash -c 'run_chunk "$@"' _
