#!/usr/bin/env bash
# Starts or stops a throw-away PostgreSQL server for tests and benchmarks: its own cluster in a
# folder, reachable only through a Unix socket in that folder, database corvane_test, user corvane
# (trust). Run as root, the server runs as the postgres user, as initdb refuses root.
#   pg-server.sh start DIR [PORT]   then connect with host=DIR port=PORT user=corvane dbname=corvane_test
#   pg-server.sh stop DIR
set -euo pipefail
cmd=${1:?start or stop}; dir=${2:?folder}; port=${3:-54329}
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
[ -x "$bin/pg_ctl" ] || { echo "pg-server.sh: no PostgreSQL server installed (Debian package postgresql-15)" >&2; exit 1; }
as_owner() { if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
case $cmd in
start)
    mkdir -p "$dir"
    [ "$(id -u)" = 0 ] && chown postgres: "$dir"
    as_owner "$bin/initdb" -D "$dir/data" -U corvane --auth=trust --encoding=UTF8 --locale=C >"$dir/initdb.log" 2>&1 \
        || { echo "pg-server.sh: initdb failed" >&2; cat "$dir/initdb.log" >&2; exit 1; }
    # A serializable transaction's record outlives its commit while an older one runs; when the
    # cluster's pool of them (ten a connection) runs out, the server summarises old ones and then
    # fails unrelated transactions of other books as conflicts. Many test programs at once fill it.
    as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
        -o "-k $dir -p $port -c listen_addresses='' -c fsync=off -c max_connections=1000 -c max_pred_locks_per_transaction=128" start >/dev/null \
        || { echo "pg-server.sh: the server did not start" >&2; cat "$dir/server.log" >&2; exit 1; }
    as_owner "$bin/createdb" -h "$dir" -p "$port" -U corvane corvane_test
    ;;
stop)
    [ -f "$dir/data/postmaster.pid" ] && as_owner "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null
    ;;
*) echo "pg-server.sh: start or stop" >&2; exit 2 ;;
esac
