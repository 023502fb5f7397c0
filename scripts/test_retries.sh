# Sourced by test.sh: reads the logs of test runs for the tests that failed, and tells which of
# them may run a second time. Only end-to-end tests may, because their frames stall on a loaded
# machine; any other test passes on its first run or fails the suite.

# Prints the ctest tests that ran twice in the ctest run whose LastTest.log is $1 and passed the
# second time. The log holds one block per run of a test, from "3/15 Test: NAME" to its
# "Test Passed." or "Test Failed.", each block whole even when tests run in parallel.
ctest_passed_on_second_run() {
  awk '/^[0-9]+\/[0-9]+ Test: / { name = $3; runs[name]++ }
       /^Test Passed/ && runs[name] == 2 { print name }' "$1"
}

# Prints, in the order they started, the GoogleTest tests of the run logged in $1 that started
# but neither passed nor skipped: those that failed, and the one running when the program died.
gtest_unfinished() {
  # Each tag, e.g. "[       OK ] ", is 13 characters; the test's name follows up to a space.
  awk 'match($0, /\[ RUN      \] [^ ]+/) { started[++n] = substr($0, RSTART + 13, RLENGTH - 13) }
       match($0, /\[       OK \] [^ ]+|\[  SKIPPED \] [^ ]+/) { ended[substr($0, RSTART + 13, RLENGTH - 13)] = 1 }
       END { for (i = 1; i <= n; ++i) if (!(started[i] in ended)) print started[i] }' "$1"
}

# True when the test named $2 matches one of the GoogleTest patterns, one a line, in the file $1
# (tests/CMakeLists.txt writes one per program into build/tests/e2e_patterns/).
is_e2e_test() {
  local pattern
  [ -f "$1" ] || return 1
  while IFS= read -r pattern; do
    # Unquoted on the right, the pattern matches as a glob: "*" and "?" as in GoogleTest.
    [ -n "$pattern" ] && [[ "$2" == $pattern ]] && return 0
  done <"$1"
  return 1
}

# True when the tests named in $2, one a line, are all end-to-end tests by the patterns in the
# file $1; false when there are none (the program failed outside its tests).
only_e2e_tests() {
  local test
  [ -n "$2" ] || return 1
  while IFS= read -r test; do
    is_e2e_test "$1" "$test" || return 1
  done <<<"$2"
}
