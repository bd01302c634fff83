#!/usr/bin/env bash
# scripts/web with a port it cannot serve on: a port another program holds is told with a free
# one to try, a word that is no port is refused, both before anything is built or installed.
set -euo pipefail
source_dir="$1"
fail() { echo "FAILED: $*"; exit 1; }

# Holds a listening port the kernel picks, until its standard input closes.
coproc holder { exec python3 -c 'import socket, sys
s = socket.socket()
s.bind(("127.0.0.1", 0))
s.listen()
print(s.getsockname()[1], flush=True)
sys.stdin.read()'; }
trap 'kill "$holder_PID" 2>/dev/null || true' EXIT
read -r port <&"${holder[0]}"

# argument | exit status | the line it prints
cases=("$port|1|scripts/web: port $port is in use; try scripts/web "
       "abc|2|scripts/web: \"abc\" is neither a port nor build or test"
       "70000|2|scripts/web: port 70000 is not between 1 and 65535")
for case in "${cases[@]}"; do
    IFS='|' read -r argument expected line <<<"$case"
    status=0
    output="$("$source_dir/scripts/web" "$argument" 2>&1 </dev/null)" || status=$?
    echo "scripts/web $argument: status $status: $output"
    [ "$status" -eq "$expected" ] || fail "exit status $status, not $expected"
    [[ "$output" == "$line"* ]] || fail "no \"$line\""
    [ "$(wc -l <<<"$output")" -eq 1 ] || fail "more than the one line: it went on"
done
# The port it suggests is another one, and free.
suggested="$("$source_dir/scripts/web" "$port" 2>&1 | sed -n 's/.*try scripts\/web \([0-9]*\)$/\1/p')" || true
[ -n "$suggested" ] && [ "$suggested" != "$port" ] || fail "no other port suggested"
! (exec 3<>"/dev/tcp/127.0.0.1/$suggested") 2>/dev/null || fail "the suggested port $suggested is in use"
echo "ok"
