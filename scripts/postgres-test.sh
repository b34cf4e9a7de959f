#!/usr/bin/env bash
# A private PostgreSQL server for the database tests: created in a temporary
# folder, listening on 127.0.0.1 only (and on a Unix socket in that folder),
# with a password made up for this run.  Nothing of the machine's own
# PostgreSQL set-up is used or changed.
#
#   source scripts/postgres-test.sh; tv_postgres_start; ...; tv_postgres_stop
#
# tv_postgres_start exports what the tests read:
#   TV_PG_HOST, TV_PG_PORT, TV_PG_USER, TV_PG_PASSWORD, TV_PG_DATABASE
#   TV_PG_SOCKET  (folder of the Unix socket, for psql)
# and registers nothing outside its folder.  When the server cannot be
# started it says why and leaves the variables unset: the tests that need it
# then skip.

tv_postgres_bin() {
  local d
  for d in /usr/lib/postgresql/*/bin; do
    [[ -x $d/initdb && -x $d/pg_ctl ]] && { echo "$d"; return 0; }
  done
  command -v initdb >/dev/null 2>&1 && { dirname "$(command -v initdb)"; return 0; }
  return 1
}

tv_postgres_start() {
  local bin
  if ! bin=$(tv_postgres_bin); then
    if [[ $(id -u) == 0 ]]; then
      echo "postgres-test: installing postgresql" >&2
      DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends postgresql odbc-postgresql >/dev/null 2>&1 || true
    fi
    bin=$(tv_postgres_bin) || { echo "postgres-test: PostgreSQL is not installed; its tests will skip" >&2; return 0; }
  fi
  # initdb and postgres refuse to run as root: run them as the postgres user
  # in a folder it owns.
  local as=()
  if [[ $(id -u) == 0 ]]; then
    id postgres >/dev/null 2>&1 || { echo "postgres-test: no postgres user; its tests will skip" >&2; return 0; }
    as=(runuser -u postgres --)
  fi
  TV_PG_DIR=$(mktemp -d /tmp/tv-postgres.XXXXXX)
  chmod 755 "$TV_PG_DIR"
  [[ $(id -u) == 0 ]] && chown postgres: "$TV_PG_DIR"
  local mdp
  mdp=$(head -c 32 /dev/urandom | od -An -tx1 | tr -d ' \n' | cut -c1-24) || true
  printf '%s\n' "$mdp" > "$TV_PG_DIR/pw"
  [[ $(id -u) == 0 ]] && chown postgres: "$TV_PG_DIR/pw"
  chmod 600 "$TV_PG_DIR/pw"
  if ! "${as[@]}" "$bin/initdb" -D "$TV_PG_DIR/data" -U postgres --pwfile="$TV_PG_DIR/pw" \
        --auth-local=trust --auth-host=scram-sha-256 -E UTF8 --locale=C >"$TV_PG_DIR/initdb.log" 2>&1; then
    echo "postgres-test: initdb failed (see $TV_PG_DIR/initdb.log); its tests will skip" >&2
    return 0
  fi
  rm -f "$TV_PG_DIR/pw"
  # A free port on 127.0.0.1.
  local port
  for port in $(seq 55432 55532); do
    (exec 3<>/dev/tcp/127.0.0.1/$port) 2>/dev/null || break
  done
  if ! "${as[@]}" "$bin/pg_ctl" -D "$TV_PG_DIR/data" -l "$TV_PG_DIR/server.log" -w -t 30 \
        -o "-c listen_addresses=127.0.0.1 -p $port -k $TV_PG_DIR -c fsync=off" start >/dev/null 2>&1; then
    echo "postgres-test: the server did not start (see $TV_PG_DIR/server.log); its tests will skip" >&2
    return 0
  fi
  "${as[@]}" psql -h "$TV_PG_DIR" -p "$port" -U postgres -d postgres -qAt \
    -c "CREATE DATABASE tarvane_test" >/dev/null || true
  export TV_PG_DIR TV_PG_BIN=$bin TV_PG_HOST=127.0.0.1 TV_PG_PORT=$port TV_PG_USER=postgres
  export TV_PG_PASSWORD=$mdp TV_PG_DATABASE=tarvane_test TV_PG_SOCKET=$TV_PG_DIR
  echo "postgres-test: server on 127.0.0.1:$port (folder $TV_PG_DIR)" >&2
}

# The server stops and its folder goes.
tv_postgres_stop() {
  [[ -n ${TV_PG_DIR:-} && -d $TV_PG_DIR ]] || return 0
  local as=()
  [[ $(id -u) == 0 ]] && as=(runuser -u postgres --)
  if [[ -n ${TV_PG_BIN:-} && -f $TV_PG_DIR/data/postmaster.pid ]]; then
    "${as[@]}" "$TV_PG_BIN/pg_ctl" -D "$TV_PG_DIR/data" -m fast -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$TV_PG_DIR"
  unset TV_PG_DIR TV_PG_HOST TV_PG_PORT TV_PG_USER TV_PG_PASSWORD TV_PG_DATABASE TV_PG_SOCKET
}

# Used by the tests to stop and restart the server in the middle of a run.
tv_postgres_pause() {
  local as=(); [[ $(id -u) == 0 ]] && as=(runuser -u postgres --)
  "${as[@]}" "$TV_PG_BIN/pg_ctl" -D "$TV_PG_DIR/data" -m immediate -w stop >/dev/null 2>&1
}
tv_postgres_resume() {
  local as=(); [[ $(id -u) == 0 ]] && as=(runuser -u postgres --)
  "${as[@]}" "$TV_PG_BIN/pg_ctl" -D "$TV_PG_DIR/data" -l "$TV_PG_DIR/server.log" -w -t 30 \
    -o "-c listen_addresses=127.0.0.1 -p $TV_PG_PORT -k $TV_PG_DIR -c fsync=off" start >/dev/null 2>&1
}

# Run directly: start, print the variables, wait for Enter, stop.
if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
  set -eu
  tv_postgres_start
  env | grep '^TV_PG_' | grep -v PASSWORD || true
  read -r -p "Enter stops the server. " _ || true
  tv_postgres_stop
fi
