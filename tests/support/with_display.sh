#!/usr/bin/env bash
# Runs one test program on an X server of its own, so tests that open windows, send keys
# or read pixels back never see each other's windows, even when ctest runs them in parallel.
# ZARVO_TEST_SCREEN sets the virtual screen's size, e.g. 1280x1024 (depth 24 unless given
# as a third number); 1600x1200 by default.
set -u
screen="${ZARVO_TEST_SCREEN:-1600x1200}"
if ! [[ "$screen" =~ ^[1-9][0-9]*x[1-9][0-9]*(x[1-9][0-9]*)?$ ]]; then
  echo "with_display: ZARVO_TEST_SCREEN must read like 1280x1024 or 1280x1024x24, not '$screen'" >&2
  exit 2
fi
[[ "$screen" =~ x.*x ]] || screen="${screen}x24"
fdfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 "$screen" +extension GLX +render -nolisten tcp -noreset \
  3>"$fdfile" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 1 200); do
  [ -s "$fdfile" ] && break
  sleep 0.05
done
display=$(head -n1 "$fdfile")
rm -f "$fdfile"
if [ -z "$display" ]; then
  echo "with_display: Xvfb did not start" >&2
  kill "$xvfb_pid" 2>/dev/null
  exit 1
fi
export DISPLAY=":$display"
"$@"
status=$?
kill "$xvfb_pid" 2>/dev/null
wait "$xvfb_pid" 2>/dev/null
exit $status
