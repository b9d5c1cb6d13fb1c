#!/usr/bin/env bash
# The browser tests on a busy machine: stress-ng keeps every core busy while
# the browser tests (tests/e2e/, one shared Chromium, as the test command runs
# them) run `runs` times in a row (default 3). Prints each run's result and
# time; fails when any run fails. Needs the built pages (tools/build.sh wasm web).
#   tools/stress/busy-tests.sh [runs] [test files...]
set -uo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-3}
shift || true
files=("${@:-tests/e2e/}")
cores=$(nproc 2>/dev/null || echo 2)

stress-ng --cpu "$cores" --cpu-method matrixprod --timeout 0 --quiet &
load=$!
trap 'kill "$load" 2>/dev/null; wait "$load" 2>/dev/null' EXIT
echo "stress-ng keeps $cores cores busy (pid $load); ${runs} runs of ${files[*]}"

failed=0
summary=()
for run in $(seq 1 "$runs"); do
  log=$(mktemp)
  start=$(date +%s)
  node tests/support/shared-browser.mjs node --test --test-concurrency=1 "${files[@]}" >"$log" 2>&1
  code=$?
  seconds=$(($(date +%s) - start))
  counts=$(grep -E '^(#|ℹ) (tests|pass|fail) ' "$log" | awk '{printf "%s %s ", $2, $3}')
  load1=$(cut -d' ' -f1 /proc/loadavg)
  if [ "$code" -ne 0 ]; then
    failed=1
    grep -E '^not ok|✖' "$log" | head -20
    kept="${TMPDIR:-/tmp}/quaymark-busy-run-$run.log"
    cp "$log" "$kept"
    echo "  (the whole output is in $kept)"
  fi
  rm -f "$log"
  line="run $run: $([ "$code" -eq 0 ] && echo passed || echo FAILED) in ${seconds}s (${counts% }; load average $load1)"
  echo "$line"
  summary+=("$line")
done
echo "== ${runs} runs under stress-ng on $cores cores"
printf '%s\n' "${summary[@]}"
exit "$failed"
