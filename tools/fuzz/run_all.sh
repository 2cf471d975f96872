#!/usr/bin/env bash
# Runs every fuzzer of build-fuzz/ (make fuzz) for a number of executions, a few processes at
# a time, from its committed seeds (fuzz/corpus/<target>/) into a working corpus in out/fuzz/.
# A slow target is split into chunks of runs that proceed side by side on one working corpus;
# the executions of a target are the sum over its chunks (tools/fuzz/summary.py adds them up
# from the logs, crashes and stopped chunks included). Crashes land in out/fuzz/artifacts/<target>/.
#
#   tools/fuzz/run_all.sh [JOBS_FILE]      (default: tools/fuzz/jobs.txt)
#
# Environment: FUZZ_PARALLEL (processes at once, default 4), FUZZ_UNTIL (a UTC time HH:MM at
# which every chunk stops, whatever its runs; a chunk that would start after it is skipped),
# FUZZ_CHUNK_BASE (added to chunk numbers, so that a second invocation keeps the first's logs).
#
# A line of the jobs file: target, runs per chunk, chunks, and optional extra libFuzzer flags.
# Chunks are started round-robin over the targets (every target's first chunk, then every
# second chunk, ...), so that all targets progress side by side.
set -u
cd "$(dirname "$0")/../.."
JOBS_FILE=${1:-tools/fuzz/jobs.txt}
PARALLEL=${FUZZ_PARALLEL:-4}
export FUZZ_UNTIL=${FUZZ_UNTIL:-}
BASE=${FUZZ_CHUNK_BASE:-0}
export OUT=out/fuzz
mkdir -p "$OUT/logs" "$OUT/corpus" "$OUT/artifacts"

run_chunk() {
  local target=$1 runs=$2 chunk=$3
  shift 3
  local limit=()
  if [ -n "$FUZZ_UNTIL" ]; then
    local now end
    now=$(date -u +%s)
    end=$(date -u -d "$FUZZ_UNTIL" +%s)
    [ "$end" -lt "$((now - 43200))" ] && end=$((end + 86400))  # a time past midnight
    [ $((end - now)) -lt 30 ] && { echo "$(date -u +%H:%M:%S) skip $target chunk $chunk" >>"$OUT/progress.txt"; return; }
    limit=(-max_total_time=$((end - now)))
  fi
  mkdir -p "$OUT/corpus/$target" "$OUT/artifacts/$target"
  local log="$OUT/logs/$target.$chunk.log"
  echo "$(date -u +%H:%M:%S) start $target chunk $chunk ($runs runs ${limit[*]} $*)" >>"$OUT/progress.txt"
  build-fuzz/fuzz/"$target" -runs="$runs" "${limit[@]}" -seed=$((1000 + chunk)) -entropic=0 -print_final_stats=1 \
    -artifact_prefix="$OUT/artifacts/$target/" "$@" "$OUT/corpus/$target" "fuzz/corpus/$target" >"$log" 2>&1
  echo "$(date -u +%H:%M:%S) end $target chunk $chunk rc=$?" >>"$OUT/progress.txt"
}
export -f run_chunk

grep -v '^\s*#' "$JOBS_FILE" | grep -v '^\s*$' | while read -r target runs chunks extra; do
  for ((c = 0; c < chunks; ++c)); do echo "$c $target $runs $((BASE + c))${extra:+ $extra}"; done
done | sort -s -n -k1,1 | cut -d' ' -f2- | xargs -P "$PARALLEL" -L 1 bash -c 'run_chunk "$@"' _
