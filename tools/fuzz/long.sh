#!/usr/bin/env bash
# A long fuzzing run of every door, at low priority, ending with each door's
# figures: runs, coverage, crashes, sanitizer reports, failed checks,
# timeouts, and the worst call against the limits (100 ms of processor time,
# 64 MiB of heap). A failing input is kept and the door's fuzzer starts again,
# so one fault does not end the run. Builds the fuzz build first.
#   tools/fuzz/long.sh [minutes] [door...]   (default 40 minutes in all, shared evenly)
# QM_FUZZ_NICE sets the priority (default 19, the lowest). The figures go to
# standard output and build-fuzz/long-run.txt.
set -euo pipefail
cd "$(dirname "$0")/../.."
minutes=${1:-40}
shift || true
tools/build.sh fuzz >/dev/null
build=build-fuzz
. tools/fuzz/common.sh
mapfile -t doors < <(if [ $# -gt 0 ]; then printf '%s\n' "$@"; else grep -v '^$' "$build/fuzz-targets.txt"; fi)
seconds=$((minutes * 60 / ${#doors[@]}))
report=$build/long-run.txt
# The run uses copies of the targets, so the fuzz build may be rebuilt meanwhile.
bin=$build/long-bin
rm -rf "$bin"
mkdir -p "$bin"
cp "$build"/tests/fuzz/fuzz_* "$bin"/
echo "long fuzz run: ${#doors[@]} doors, $seconds s each, started $(date -u '+%F %T') UTC" | tee "$report"

# A smaller quarantine of freed blocks than the sanitizer's 256 MiB: recycling
# part of a large one takes long, and is charged to whichever call fills it.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:quarantine_size_mb=32}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
for door in "${doors[@]}"; do
  corpus=$build/corpus/$door
  artifacts=$build/artifacts/$door
  mkdir -p "$corpus" "$artifacts"
  cp -n tests/fuzz/corpus/"$door"/* "$corpus"/ 2>/dev/null || true
  log=$build/long-$door.log
  limits=$build/long-$door.limits
  rm -f "$log" "$limits"
  dict=()
  [ -f tests/fuzz/dict/"$door".dict ] && dict=(-dict=tests/fuzz/dict/"$door".dict)
  len=$(max_len "$door")
  end=$(($(date +%s) + seconds))
  failures=0
  timeouts=0
  while [ "$(date +%s)" -lt "$end" ]; do
    status=0
    QM_FUZZ_LIMITS=$PWD/$limits nice -n "${QM_FUZZ_NICE:-19}" "$bin/fuzz_$door" "$corpus" "${dict[@]}" \
      -max_total_time=$((end - $(date +%s))) -timeout=30 -malloc_limit_mb=64 -rss_limit_mb=1024 -max_len="$len" \
      -print_final_stats=1 -artifact_prefix="$artifacts/" >>"$log" 2>&1 || status=$?
    [ $status -eq 0 ] && break
    # A hang past the wall-clock backstop counts apart: on a busy machine it may be starvation.
    if tail -40 "$log" | grep -q 'ERROR: libFuzzer: timeout'; then timeouts=$((timeouts + 1)); else failures=$((failures + 1)); fi
  done
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | awk '{s += $1} END {print s + 0}')
  cov=$(grep -oE 'cov: [0-9]+ ft: [0-9]+ corp: [0-9]+' "$log" | tail -1 || true)
  rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log" | sort -n | tail -1)
  sanitizer=$(grep -cE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$log" || true)
  checks=$(grep -c '==fuzz check failed' "$log" || true)
  # The worst of the workers' lines, with which call it was.
  slowest=$(sort -t$'\t' -k1,1g "$limits" 2>/dev/null | tail -1 | awk -F'\t' '{print $1 " ms (" $3 ")"}' || true)
  heap=$(sort -t$'\t' -k2,2g "$limits" 2>/dev/null | tail -1 | awk -F'\t' '{print $2 " KiB (" $4 ")"}' || true)
  printf '%-14s %s runs; %s; crashes %s (sanitizer reports %s, failed checks %s); timeouts %s; peak RSS %s MB; slowest call %s; most heap in a call %s\n' \
    "$door" "$runs" "${cov:-cov ?}" "$failures" "$sanitizer" "$checks" "$timeouts" "${rss:-?}" "${slowest:-?}" \
    "${heap:-?}" | tee -a "$report"
done
echo "finished $(date -u '+%F %T') UTC" | tee -a "$report"
