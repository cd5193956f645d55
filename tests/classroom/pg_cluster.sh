#!/usr/bin/env bash
# A PostgreSQL 15 server of the tests' own, on a Unix socket in a scratch
# folder (no TCP port at all), made with Debian's postgresql-15.
#
#   pg_cluster.sh start STATE   makes and starts it; writes its libpq
#                               connection string to the file STATE
#   pg_cluster.sh stop STATE    stops it and removes its folder
#
# PostgreSQL refuses to run as root: as root the server runs as the system
# user postgres (made by the package), or nobody where there is none.
set -euo pipefail

command=${1:?start or stop}
state=${2:?the state file}
bin=${TELLORA_PG_BIN:-/usr/lib/postgresql/15/bin}

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid="$owner" --regid="$(id -g "$owner")" --clear-groups -- "$@"
  else
    "$@"
  fi
}

case "$command" in
start)
  if [ ! -x "$bin/initdb" ]; then
    echo "no PostgreSQL 15 in $bin: apt-get install postgresql-15" >&2
    exit 1
  fi
  owner=$(id -un)
  if [ "$(id -u)" -eq 0 ]; then
    owner=postgres
    id postgres >/dev/null 2>&1 || owner=nobody
  fi
  # Left over by a run that was killed: stop it first.
  [ -f "$state" ] && "$0" stop "$state" || true
  dir=$(mktemp -d /tmp/tellora-pg-XXXXXX)
  chmod 700 "$dir"
  [ "$(id -u)" -eq 0 ] && chown "$owner:" "$dir"
  as_owner "$bin/initdb" -D "$dir/data" -U postgres --auth=trust --encoding=UTF8 --locale=C.UTF-8 \
    >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; exit 1; }
  # Tests kill tellora-classroom, never this server: its fsync is off for
  # speed unless TELLORA_PG_FSYNC=on (the soak of bench/ sets it).
  as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
    -o "-c listen_addresses='' -c unix_socket_directories='$dir' -c port=5432 -c max_connections=300 \
        -c fsync=${TELLORA_PG_FSYNC:-off} -c shared_buffers=128MB -c dynamic_shared_memory_type=mmap" start >/dev/null ||
    { cat "$dir/server.log" >&2; exit 1; }
  printf '%s\n' "$dir" >"$state.dir"
  printf 'host=%s port=5432 user=postgres dbname=postgres\n' "$dir" >"$state"
  ;;
stop)
  if [ -f "$state.dir" ]; then
    dir=$(cat "$state.dir")
    owner=$(stat -c %U "$dir" 2>/dev/null || id -un)
    if [ -d "$dir/data" ]; then as_owner "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true; fi
    rm -rf "$dir"
  fi
  rm -f "$state" "$state.dir"
  ;;
*)
  echo "usage: pg_cluster.sh start|stop STATE" >&2
  exit 2
  ;;
esac
