# Sourced by setup.sh, test.sh and fuzz.sh: JOBS, how many things run at a time (one per core
# unless set), checked to be a whole number from 1 up.
JOBS="${JOBS:-$(nproc)}"
if ! [[ "$JOBS" =~ ^[1-9][0-9]*$ ]]; then
  echo "$(basename "$0"): JOBS must be a whole number from 1 up, not '$JOBS'" >&2
  exit 2
fi
