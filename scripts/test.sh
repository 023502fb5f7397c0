#!/usr/bin/env bash
# Runs every test headless: a virtual X server with Mesa, and OpenAL's silent output.
#   bash scripts/test.sh                          every test of build/, then each test program
#                                                 as one process in an order of its own seed
#   bash scripts/test.sh build-asan               the same for the sanitizer build
#   bash scripts/test.sh build-asan 18483 [NAME]  replays an order: only the single-process
#                                                 runs, with that seed, of every program or of
#                                                 the program NAME (e.g. game_tests)
# JOBS=N runs N tests at a time in the first pass instead of one per core.
# Only end-to-end tests (ctest label e2e) get a second run, in either pass; any other test fails
# the run the first time it fails. A test that passed only on its second run is named at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
source scripts/test_retries.sh
BUILD_DIR="${1:-build}"
REPLAY_SEED="${2:-}"
ONLY_PROGRAM="${3:-}"
if [ -n "$REPLAY_SEED" ] && ! [[ "$REPLAY_SEED" =~ ^[0-9]+$ && "$REPLAY_SEED" -ge 1 && "$REPLAY_SEED" -le 99999 ]]; then
  echo "test.sh: the seed must be a number from 1 to 99999, not '$REPLAY_SEED'" >&2
  exit 2
fi

export ALSOFT_DRIVERS=null
export LIBGL_ALWAYS_SOFTWARE=1
# For the sanitizer build: undefined behaviour ends the test, and leaks are reported except
# for the libraries named in the suppressions file. (The engine's singletons live until the
# process ends by design; they stay reachable, so they are not leaks.)
# The sanitizer build's programs answer a request for memory they can't have with null on
# their own (cmake/AsanDefaultOptions.cpp); the options set here come on top of that.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
# Mesa unloads its driver when a program closes the X display at exit, and the blocks the
# driver's globals held would then be reported as leaks (scripts/lsan.supp says why they
# can't be suppressed): preloaded, the driver stays. ASan then no longer comes first.
if grep -q '^ZARVO_SANITIZE:BOOL=ON' "$BUILD_DIR/CMakeCache.txt" 2>/dev/null; then
  export LD_PRELOAD="/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so${LD_PRELOAD:+:$LD_PRELOAD}"
  export ASAN_OPTIONS="$ASAN_OPTIONS:verify_asan_link_order=0"
fi
mkdir -p "$BUILD_DIR/test-artifacts"

# The end-to-end tests that passed only on their second run, named when the script ends,
# however it ends.
second_runs=()
name_second_runs() {
  [ "${#second_runs[@]}" -gt 0 ] || return 0
  echo "Passed only on their second run (end-to-end tests, retried once):"
  printf '  %s\n' "${second_runs[@]}"
}
trap name_second_runs EXIT

run_ctest() {
  xvfb-run -a -s "-screen 0 1600x1200x24 +extension GLX +render -noreset" \
    ctest --test-dir "$BUILD_DIR" --output-on-failure --timeout 600 "$@"
}
# The end-to-end game runs drop frames longer than a sixth of a second, so on a machine busy
# with other tests a battle can stall: a failed end-to-end test is run once more before it
# counts. ctest's LastTest.log tells which tests needed that.
run_ctest_e2e() {
  local status=0 test
  rm -f "$BUILD_DIR/Testing/Temporary/LastTest.log"
  run_ctest -L e2e --repeat until-pass:2 "$@" || status=$?
  if [ -f "$BUILD_DIR/Testing/Temporary/LastTest.log" ]; then
    while IFS= read -r test; do
      second_runs+=("$test (ctest)")
    done < <(ctest_passed_on_second_run "$BUILD_DIR/Testing/Temporary/LastTest.log")
  fi
  return "$status"
}
if [ -z "$REPLAY_SEED" ]; then
  # Every other test once, then the end-to-end tests, the full battle round trip on its own.
  run_ctest -j"$JOBS" -LE e2e
  run_ctest_e2e -j"$JOBS" -E '^TechRaceRoundTripTest[.]'
  run_ctest_e2e -R '^TechRaceRoundTripTest[.]'
fi

# Each test program also passes as one process, its tests in a random order: nothing may
# depend on another test having run or not. One program at a time, so the end-to-end tests
# keep their pace. Each order's seed is printed, so a failing order can be replayed.
# Leaks were checked test by test above. Here the engine is reset between tests, which leaves
# what a test made and never gave the engine unreachable, so the sanitizer build checks no leaks.
export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"
ROOT="$(pwd)"
BUILD_PATH="$(cd "$BUILD_DIR" && pwd)"
# Runs the program $name shuffled, its output in $log.
run_shuffled() {
  (cd "$BUILD_PATH/tests" && "$ROOT/tests/support/with_display.sh" "./$name" --gtest_shuffle --gtest_color=no "$@" >"$log" 2>&1)
}
failed=0
ran=0
for program in "$BUILD_PATH"/tests/*_tests; do
  [ -x "$program" ] || continue
  name="$(basename "$program")"
  [ -z "$ONLY_PROGRAM" ] || [ "$name" = "$ONLY_PROGRAM" ] || continue
  ran=1
  log="$BUILD_PATH/test-artifacts/$name-shuffled.log"
  e2e_patterns="$BUILD_PATH/tests/e2e_patterns/$name"
  seed="${REPLAY_SEED:-$(( (RANDOM * 32768 + RANDOM) % 99999 + 1 ))}"
  echo "$name as one process, shuffled with seed $seed"
  run_shuffled --gtest_random_seed="$seed" && continue
  # The tests that failed, and the one running if the program died.
  unfinished="$(gtest_unfinished "$log")"
  # Like ctest above, a failure of end-to-end tests alone gets one more run, of the whole
  # program in the same order, before it counts.
  if only_e2e_tests "$e2e_patterns" "$unfinished"; then
    cp "$log" "$log.first"
    echo "Run again in the same order, as only end-to-end tests failed: $name (first log: $log.first)"
    if run_shuffled --gtest_random_seed="$seed"; then
      while IFS= read -r test; do
        second_runs+=("$test ($name, seed $seed)")
      done <<<"$unfinished"
      continue
    fi
    unfinished="$(gtest_unfinished "$log")"
  fi
  echo "FAILED as one shuffled process: $name (log: $log); replay: bash scripts/test.sh $BUILD_DIR $seed $name"
  if [ -n "$unfinished" ]; then
    sed 's/^/  did not pass: /' <<<"$unfinished"
  else
    echo "  every test that started passed: the program failed outside them"
  fi
  failed=1
done
if [ "$ran" -eq 0 ]; then
  echo "test.sh: no test program ${ONLY_PROGRAM:-at all} in $BUILD_PATH/tests" >&2
  exit 2
fi
[ "$failed" -eq 0 ] && echo "Every test program passed as one shuffled process."
exit "$failed"
