#!/usr/bin/env bash
# Starts or stops the simulated distance meter for a Wine prefix (README.md).
#   disto-sim.sh start --prefix PREFIX --port N --dir DIR [--script FILE] [--absent M]
#   disto-sim.sh stop --prefix PREFIX --port N --dir DIR [--absent M]
# start builds the simulator when needed (build/disto_sim/, once per content
# of its source), starts it on a
# pseudo-terminal linked as COMN of the prefix (dosdevices/comN and
# HKLM\Software\Wine\Ports), copies FILE (default: demo.script here) to
# DIR/script.txt when DIR has none, logs to DIR/journal.log; --absent M maps
# COMM to a device that does not exist.  stop ends it and removes the mappings.
set -euo pipefail
ici=$(cd "$(dirname "$0")" && pwd)
racine=$(cd "$ici/../.." && pwd)
action=${1:-}; shift || true
prefix= port= dir= script=$ici/demo.script absent=
while (($#)); do
  case $1 in
    --prefix) prefix=$2; shift 2 ;;
    --port) port=$2; shift 2 ;;
    --dir) dir=$2; shift 2 ;;
    --script) script=$2; shift 2 ;;
    --absent) absent=$2; shift 2 ;;
    *) echo "disto-sim: unknown option $1" >&2; exit 2 ;;
  esac
done
[[ -n $prefix && -n $port && -n $dir ]] || { echo "disto-sim: --prefix, --port and --dir are required" >&2; exit 2; }
[[ $port =~ ^[1-9][0-9]*$ ]] || { echo "disto-sim: bad port $port" >&2; exit 2; }
[[ -z $absent || $absent =~ ^[1-9][0-9]*$ ]] || { echo "disto-sim: bad port $absent" >&2; exit 2; }
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
source "$racine/scripts/wine-env.sh"
export WINEPREFIX=$prefix

# Registry edits: through the project's wrapper, which makes the prefix under
# its lock, when there is none yet; directly otherwise (no display needed).
reg() {
  if [[ -f $prefix/system.reg ]]; then
    "$WINE" reg "$@" >/dev/null 2>&1
  else
    bash "$racine/cmake/wine-run" reg "$@" >/dev/null 2>&1
  fi
}

arrete() {
  if [[ -f $dir/pid ]]; then
    local pid; pid=$(cat "$dir/pid")
    if kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null || true
      for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    fi
    rm -f "$dir/pid"
  fi
}

case $action in
  start)
    arrete
    # Built once per content of the source, in the build tree, and shared by
    # every prefix; made under a temporary name and renamed into place, so
    # that starts side by side never run a half-written program.
    empreinte=$(sha256sum "$ici/disto_sim.cpp" | cut -c1-16)
    binaire=$racine/build/disto_sim/$empreinte/disto_sim
    if [[ ! -x $binaire ]]; then
      echo "disto-sim: building the simulator (g++, a few seconds)"
      mkdir -p "$(dirname "$binaire")"
      g++ -std=c++17 -O2 -pthread -o "$binaire.$$" "$ici/disto_sim.cpp"
      mv -f "$binaire.$$" "$binaire"
    fi
    [[ -f $dir/script.txt ]] || cp "$script" "$dir/script.txt"
    mkdir -p "$prefix"
    [[ -f $prefix/system.reg ]] || reg query 'HKLM\Software' || true
    mkdir -p "$prefix/dosdevices"
    rm -f "$dir/pret"
    setsid "$binaire" --link "$prefix/dosdevices/com$port" --script "$dir/script.txt" \
      --log "$dir/journal.log" --ready "$dir/pret" </dev/null >>"$dir/sortie.log" 2>&1 &
    echo $! >"$dir/pid"
    for _ in $(seq 100); do [[ -s $dir/pret ]] && break; sleep 0.05; done
    [[ -s $dir/pret ]] || { echo "disto-sim: the simulator did not start (see $dir/sortie.log)" >&2; exit 1; }
    pts=$(head -n 1 "$dir/pret")
    # The registry mapping survives a restart of the Wine session, which
    # rebuilds the dosdevices links from it.
    reg add 'HKLM\Software\Wine\Ports' /v "COM$port" /t REG_SZ /d "$pts" /f
    if [[ -n $absent ]]; then
      reg add 'HKLM\Software\Wine\Ports' /v "COM$absent" /t REG_SZ /d /dev/null/absent /f
      ln -sfn /dev/null/absent "$prefix/dosdevices/com$absent"
    fi
    # The link may have been rebuilt by a Wine session started meanwhile.
    ln -sfn "$pts" "$prefix/dosdevices/com$port"
    echo "disto-sim: meter on $pts as COM$port of $prefix; log $dir/journal.log"
    ;;
  stop)
    arrete
    # The registry first: a Wine session that starts rebuilds the links from it.
    reg delete 'HKLM\Software\Wine\Ports' /v "COM$port" /f || true
    [[ -z $absent ]] || reg delete 'HKLM\Software\Wine\Ports' /v "COM$absent" /f || true
    rm -f "$prefix/dosdevices/com$port"
    [[ -z $absent ]] || rm -f "$prefix/dosdevices/com$absent"
    ;;
  *) echo "usage: disto-sim.sh start|stop --prefix PREFIX --port N --dir DIR [--script FILE] [--absent M]" >&2; exit 2 ;;
esac
