#!/usr/bin/env bash
# The memory figures of the result database's link (bench_base): a private
# PostgreSQL server started for the run, the driver manager's data sources in
# a file of the run, the benchmark under Wine, then the server stopped.
#
#   bench/base/bench_base.sh [RECORDS]     (500 by default, at least 200)
set -euo pipefail
racine=$(cd "$(dirname "$0")/../.." && pwd)
cd "$racine"
source scripts/wine-env.sh
tv_construction cmake --preset windows >/dev/null
tv_construction cmake --build --preset windows --target bench_base >/dev/null
source scripts/postgres-test.sh
dossier=$(mktemp -d /tmp/tv-bench-base.XXXXXX)
trap 'tv_postgres_stop; rm -rf "$dossier"' EXIT
tv_postgres_start
[[ -n ${TV_PG_PORT:-} ]] || { echo "bench_base: no PostgreSQL server" >&2; exit 1; }
export ODBCINI=$dossier/odbc.ini
: > "$ODBCINI"
cmake/wine-run build/windows/bin/bench_base.exe "${1:-500}"
