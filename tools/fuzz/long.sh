#!/usr/bin/env bash
# A long fuzzing run of every door, at low priority, that goes on past a
# failing input (each is kept) and ends with each door's figures: runs,
# coverage, crashes, sanitizer reports, timeouts, memory and the worst call
# against the limits (100 ms, 64 MiB). Builds the fuzz build first.
#   tools/fuzz/long.sh [minutes] [door...]   (default 40 minutes in all, shared evenly)
# The figures go to standard output and build-fuzz/long-run.txt.
set -euo pipefail
cd "$(dirname "$0")/../.."
minutes=${1:-40}
shift || true
tools/build.sh fuzz >/dev/null
build=build-fuzz
mapfile -t doors < <(if [ $# -gt 0 ]; then printf '%s\n' "$@"; else grep -v '^$' "$build/fuzz-targets.txt"; fi)
seconds=$((minutes * 60 / ${#doors[@]}))
report=$build/long-run.txt
# The run uses copies of the targets, so the fuzz build may be rebuilt meanwhile.
bin=$build/long-bin
rm -rf "$bin"
mkdir -p "$bin"
cp "$build"/tests/fuzz/fuzz_* "$bin"/
echo "long fuzz run: ${#doors[@]} doors, $seconds s each, started $(date -u '+%F %T') UTC" | tee "$report"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
for door in "${doors[@]}"; do
  corpus=$build/corpus/$door
  artifacts=$build/artifacts/$door
  mkdir -p "$corpus" "$artifacts"
  cp -n tests/fuzz/corpus/"$door"/* "$corpus"/ 2>/dev/null || true
  log=$build/long-$door.log
  dict=()
  [ -f tests/fuzz/dict/"$door".dict ] && dict=(-dict=tests/fuzz/dict/"$door".dict)
  case "$door" in load_game) len=16384 ;; engine_calls) len=8192 ;; *) len=4096 ;; esac
  before=$(find "$artifacts" -type f | wc -l)
  touch "$build/long-$door.log.start"
  limits=$build/long-$door.limits
  rm -f "$limits"
  # One worker that restarts after a failing input, so the run goes on and keeps them all.
  QM_FUZZ_LIMITS=$PWD/$limits nice -n 19 "$bin/fuzz_$door" "$corpus" "${dict[@]}" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 \
    -ignore_ooms=1 -max_total_time="$seconds" -timeout=30 -malloc_limit_mb=64 -rss_limit_mb=1024 -max_len="$len" \
    -artifact_prefix="$artifacts/" >"$log" 2>&1 || true
  # Each worker's own statistics; the last line of the parent gives coverage and failures.
  runs=$(grep -oE '^#[0-9]+' "$log" | tr -d '#' | sort -n | tail -1 || true)
  last=$(grep -E '^#[0-9]+: cov' "$log" | tail -1 || true)
  cov=$(grep -oE 'cov: [0-9]+ ft: [0-9]+ corp: [0-9]+' <<<"$last" || true)
  failures=$(grep -oE 'oom/timeout/crash: [0-9]+/[0-9]+/[0-9]+' <<<"$last" || echo 'oom/timeout/crash: ?')
  sanitizer=$(grep -cE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$log" || true)
  checks=$(grep -c '==fuzz check failed' "$log" || true)
  slowest=$(cut -f1 "$limits" 2>/dev/null | sort -g | tail -1 || true)
  heap=$(cut -f2 "$limits" 2>/dev/null | sort -g | tail -1 || true)
  kept=$(($(find "$artifacts" -type f | wc -l) - before))
  # A wall-clock timeout on a busy machine may be only a starved process: each
  # is run again alone and its processor time shown.
  for input in $(find "$artifacts" -name 'timeout-*' -newer "$log.start" 2>/dev/null); do
    /usr/bin/time -f "  rerun of $(basename "$input"): %U s of processor time, exit %x" \
      "$bin/fuzz_$door" "$input" 2>&1 >/dev/null | grep 'rerun of' | tee -a "$report" || true
  done
  printf '%-13s %s runs; %s; %s; sanitizer reports %s; failed checks %s; slowest call %s ms; most heap in a call %s KiB; inputs kept %s\n' \
    "$door" "${runs:-?}" "${cov:-cov ?}" "$failures" "$sanitizer" "$checks" "${slowest:-?}" "${heap:-?}" "$kept" |
    tee -a "$report"
done
echo "finished $(date -u '+%F %T') UTC" | tee -a "$report"
