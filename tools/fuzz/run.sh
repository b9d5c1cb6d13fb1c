#!/usr/bin/env bash
# Runs every fuzz target of the fuzz build (tools/build.sh fuzz) for a while,
# one after another, and prints each one's figures. A crash, a sanitizer
# report, a failed check, a call over its limits (100 ms of processor time,
# 64 MiB of heap, checked inside the targets on the processor time of the
# call, so a busy machine does not fail it) or an input that hangs (30 s of
# wall-clock time) fails the run; the input is kept under
# build-fuzz/artifacts/<door>/.
#   tools/fuzz/run.sh [--seconds N] [door...]    (default 25 s each, every door)
# The working corpus grows under build-fuzz/corpus/<door>/, starting from the
# small committed seeds in tests/fuzz/corpus/<door>/.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=25
if [ "${1:-}" = "--seconds" ]; then
  seconds=$2
  shift 2
fi
build=build-fuzz
mapfile -t doors < <(if [ $# -gt 0 ]; then printf '%s\n' "$@"; else grep -v '^$' "$build/fuzz-targets.txt"; fi)

. tools/fuzz/common.sh

# A smaller quarantine of freed blocks than the sanitizer's 256 MiB: recycling
# part of a large one takes long, and is charged to whichever call fills it.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=0:quarantine_size_mb=32}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
failed=()
for door in "${doors[@]}"; do
  target=$build/tests/fuzz/fuzz_$door
  corpus=$build/corpus/$door
  artifacts=$build/artifacts/$door
  mkdir -p "$corpus" "$artifacts"
  cp -n tests/fuzz/corpus/"$door"/* "$corpus"/ 2>/dev/null || true
  log=$build/fuzz-$door.log
  dict=()
  [ -f tests/fuzz/dict/"$door".dict ] && dict=(-dict=tests/fuzz/dict/"$door".dict)
  status=0
  "$target" "$corpus" "${dict[@]}" -max_total_time="$seconds" -timeout=30 -malloc_limit_mb=64 -rss_limit_mb=1024 \
    -max_len="$(max_len "$door")" -print_final_stats=1 -artifact_prefix="$artifacts/" >"$log" 2>&1 || status=$?
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log")
  last=$(grep -E '^#[0-9]+' "$log" | tail -1 | grep -oE 'cov: [0-9]+ ft: [0-9]+ corp: [0-9]+' || true)
  limits=$(grep '^fuzz limits:' "$log" | tail -1 | sed 's/^fuzz limits: //' || true)
  printf '%-14s %s: %s runs, %s, peak RSS %s MB; %s\n' "$door" "$([ $status -eq 0 ] && echo ok || echo FAILED)" \
    "${execs:-?}" "${last:-cov ?}" "${rss:-?}" "${limits:-no calls}"
  if [ $status -ne 0 ]; then
    failed+=("$door")
    grep -E -A12 '==fuzz check failed|ERROR: (AddressSanitizer|libFuzzer|LeakSanitizer)|runtime error' "$log" | head -40 >&2
    echo "(full log: $log; input kept in $artifacts/)" >&2
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]}" >&2
  exit 1
fi
