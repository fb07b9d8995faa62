#!/usr/bin/env bash
# scripts/sanitized-run tells LeakSanitizer's tracer crash from a fault of the
# game: run again once when it is a run's only failure, fail on a second, and
# never let any other failure pass. A stand-in runner plays each part, one
# behaviour per attempt.
set -uo pipefail
wrapper=${1:?usage: sanitized_run_test.sh PATH/TO/sanitized-run}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0

# The stand-in: attempt K does what word K of its list says.
#   pass      trace ends with status 0, exit 0
#   tracer    trace ends with status 0, LeakSanitizer's tracer crash, exit 1
#   asan      as tracer, plus an AddressSanitizer report
#   expect    trace ends with status 3, the tracer crash, exit 1
#   fail      trace ends with status 3, exit 3
cat > "$dir/fake" <<'FAKE'
#!/usr/bin/env bash
count=$(( $(cat "$FAKE_DIR/count" 2>/dev/null || echo 0) + 1 ))
echo "$count" > "$FAKE_DIR/count"
read -r -a plan <<< "$FAKE_PLAN"
what=${plan[$((count - 1))]:-pass}
status=0
case $what in expect | fail) status=3 ;; esac
printf '{"t":1.0,"event":"log","level":"normal","text":"runner: exit status %s"}\n' "$status" > "$FAKE_DIR/trace.jsonl"
case $what in
  asan) echo "==1==ERROR: AddressSanitizer: heap-use-after-free on address 0x1" >&2 ;;
esac
case $what in
  tracer | asan | expect)
    echo "Tracer caught signal 11: addr=0x0 pc=0x1 sp=0x2" >&2
    echo "==1==LeakSanitizer has encountered a fatal error." >&2
    exit 1 ;;
esac
exit "$status"
FAKE
chmod +x "$dir/fake"

# PLAN, the status wanted, the attempts wanted, a text wanted on standard error.
check() {
  local plan=$1 want_status=$2 want_runs=$3 want_text=$4 status=0 runs
  rm -f "$dir/count"
  FAKE_DIR=$dir FAKE_PLAN=$plan "$wrapper" "$dir/trace.jsonl" "$dir/fake" 2>"$dir/stderr" || status=$?
  runs=$(cat "$dir/count")
  if [ "$status" -ne "$want_status" ] || [ "$runs" -ne "$want_runs" ] ||
    { [ -n "$want_text" ] && ! grep -q -- "$want_text" "$dir/stderr"; }; then
    echo "FAIL: plan '$plan': status $status (want $want_status), $runs runs (want $want_runs)," \
      "stderr wanted '$want_text':"
    sed 's/^/  /' "$dir/stderr"
    failures=$((failures + 1))
  fi
}

check "pass" 0 1 ""
check "tracer pass" 0 2 "tracer crashed at exit after a run the game finished"
check "tracer tracer" 1 2 "crashed at exit again"
check "asan" 1 1 "AddressSanitizer: heap-use-after-free"
check "expect" 1 1 "LeakSanitizer has encountered a fatal error"
check "fail" 3 1 ""
check "tracer fail" 3 2 "running it once more"

if [ "$failures" -ne 0 ]; then
  echo "sanitized_run_test: $failures case(s) failed"
  exit 1
fi
echo "sanitized_run_test: all cases passed"
