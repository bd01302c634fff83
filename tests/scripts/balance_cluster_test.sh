#!/usr/bin/env bash
# tools/balance --scheduler: a Dask scheduler and two worker processes on 127.0.0.1 (free ports)
# play a small grid, and its table is the one the local processes write. Skipped without Dask's
# distributed (or numpy and matplotlib, which the report needs).
set -euo pipefail
source_dir="$1"
hole="$2"
python=/usr/bin/python3
$python -c 'import numpy, matplotlib' 2>/dev/null || { echo "numpy or matplotlib missing: skipped"; exit 77; }
$python -c 'import distributed' 2>/dev/null || { echo "python3-distributed missing: skipped"; exit 77; }
work="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAILED: $*"; tail -n 20 "$work"/*.log 2>/dev/null; exit 1; }

# Workers started elsewhere: the report sends absolute paths.
cd "$work"
dask-scheduler --host 127.0.0.1 --port 0 --dashboard-address 127.0.0.1:0 --scheduler-file "$work/scheduler.json" \
    >"$work/scheduler.log" 2>&1 &
pids+=($!)
for worker in 1 2; do
    # Each waits for the scheduler's file, then joins.
    dask-worker --scheduler-file "$work/scheduler.json" --nworkers 1 --nthreads 1 --host 127.0.0.1 \
        --dashboard-address 127.0.0.1:0 --local-directory "$work/worker$worker" >"$work/worker$worker.log" 2>&1 &
    pids+=($!)
done
address="$($python - "$work/scheduler.json" <<'PY'
import sys
from distributed import Client
with Client(scheduler_file=sys.argv[1], timeout=300) as client:
    client.wait_for_workers(2, timeout=300)
    print(client.scheduler.address)
PY
)" || fail "the scheduler and two workers did not come up"
echo "scheduler at $address with two workers"

grid=(--hole "$hole" --levels 2-3 --seeds 1 --skills careful --policies none,speed)
$python "$source_dir/tools/balance_report.py" "${grid[@]}" --jobs 2 --out "$work/local" >/dev/null || fail "the local run failed"
$python "$source_dir/tools/balance_report.py" "${grid[@]}" --scheduler "$address" --out "$work/cluster" >/dev/null ||
    fail "the run on the cluster failed"
[ "$(wc -l <"$work/local/report.csv")" -eq 5 ] || fail "the local table has not 4 rows: $(cat "$work/local/report.csv")"
diff "$work/local/report.csv" "$work/cluster/report.csv" || fail "the cluster's table differs from the local one"
grep -q "on the Dask cluster at $address (2 workers)" "$work/cluster/index.html" || fail "the page does not tell the cluster"

# An address no scheduler can have: one line naming it, exit 1.
set +e
message="$($python "$source_dir/tools/balance_report.py" "${grid[@]}" --scheduler nonsense://127.0.0.1:1 --out "$work/none" 2>&1)"
status=$?
set -e
[ "$status" -eq 1 ] || fail "a bad address: exit $status"
grep -q "tools/balance: --scheduler nonsense://127.0.0.1:1: cannot reach a Dask scheduler" <<<"$message" || fail "a bad address: $message"
echo "ok"
