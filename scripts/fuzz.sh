#!/usr/bin/env bash
# Runs every libFuzzer program of build/fuzz for SECONDS each (default 60), starting from the seeds
# in fuzz/corpus, and prints each one's executions and findings. A crashing input is written to
# fuzz/findings/NAME/; the exit status is 1 when there is any.
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
targets=(input_script asset_file remote_config store_file store_rows command_line)
found=0
# The store's entry points sync every write: on a memory-backed folder they run many times faster.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
for name in "${targets[@]}"; do
  program=build/fuzz/fuzz/fuzz_$name
  work=build/fuzz/corpus/$name    # what the fuzzer adds; the seeds in git stay as they are
  findings=fuzz/findings/$name
  log=build/fuzz/$name.log
  mkdir -p "$work" "$findings"
  before=$(find "$findings" -type f | wc -l)
  # Leaks are not findings here (the asan suite checks them); a hang of 10 s is.
  ASAN_OPTIONS=detect_leaks=0 "$program" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" \
    "$work" "fuzz/corpus/$name" >"$log" 2>&1
  after=$(find "$findings" -type f | wc -l)
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  new=$((after - before))
  [ "$new" -gt 0 ] && found=1
  # libFuzzer stops at its first finding, so the count is then of the time before it.
  printf '%-14s %12s executions, %d new finding(s)%s\n' "$name" "${runs:-?}" "$new" \
    "$([ "$new" -gt 0 ] && echo " in $findings (log: $log)" || echo " in ${seconds}s")"
done
exit $found
