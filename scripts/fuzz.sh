#!/usr/bin/env bash
# Runs the fuzz targets of the Win32-free readers (preset "fuzz").
#
#   scripts/fuzz.sh [-t seconds] [-j parallel] [--build] [target ...]
#
# Each target runs for the given time (default 60 s) on its seed corpus
# fuzz/corpus/<target>/; the inputs it finds go to build/fuzz/corpus/<target>/
# (the repository's seeds are only read), a crash, leak, time-out or
# out-of-memory input to build/fuzz/artefacts/<target>/.  Without targets,
# every one.  Exits non-zero when a target failed; its log is
# build/fuzz/logs/<target>.log.
set -euo pipefail
cd "$(dirname "$0")/.."

duree=60
paralleles=1
construire=0
cibles=()
while (($#)); do
  case $1 in
    -t) duree=$2; shift 2 ;;
    -j) paralleles=$2; shift 2 ;;
    --build) construire=1; shift ;;
    -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
    *) cibles+=("$1"); shift ;;
  esac
done

if ((construire)) || [[ ! -d build/fuzz ]]; then
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "${TV_JOBS:-3}" >/dev/null
fi
if ((${#cibles[@]} == 0)); then
  for d in fuzz/corpus/*/; do cibles+=("$(basename "$d")"); done
fi

mkdir -p build/fuzz/logs
# The targets hand every input to their reader as a file: in memory they run
# at full speed, on a disk-backed /tmp the tide readers spent most of their
# time waiting for it.
if [[ -z ${TMPDIR:-} && -d /dev/shm && -w /dev/shm ]]; then
  export TMPDIR=/dev/shm
fi
# A single input taking more than 10 s on a small file is a hang to mend.
lance() {
  local c=$1
  local prog=build/fuzz/fuzz/fuzz_$c
  [[ -x $prog ]] || { echo "fuzz: $c: no program $prog (build with --build)"; return 1; }
  mkdir -p "build/fuzz/corpus/$c" "build/fuzz/artefacts/$c"
  local opts=(-max_total_time="$duree" -timeout=10 -rss_limit_mb=2048 -max_len=65536
              -print_final_stats=1 -artifact_prefix="build/fuzz/artefacts/$c/")
  [[ -f fuzz/$c.dict ]] && opts+=(-dict="fuzz/$c.dict")
  if "$prog" "${opts[@]}" "build/fuzz/corpus/$c" "fuzz/corpus/$c" >"build/fuzz/logs/$c.log" 2>&1; then
    echo "fuzz: $c: $(grep -m1 'stat::number_of_executed_units' "build/fuzz/logs/$c.log" | awk '{print $2}') inputs in ${duree} s, nothing found"
  else
    echo "fuzz: $c: FAILED, see build/fuzz/logs/$c.log and build/fuzz/artefacts/$c/"
    grep -m3 -E 'ERROR|runtime error|SUMMARY' "build/fuzz/logs/$c.log" | sed 's/^/  /'
    return 1
  fi
}

statut=0
actifs=0
for c in "${cibles[@]}"; do
  lance "$c" &
  actifs=$((actifs + 1))
  if ((actifs >= paralleles)); then
    wait -n || statut=1
    actifs=$((actifs - 1))
  fi
done
while ((actifs > 0)); do
  wait -n || statut=1
  actifs=$((actifs - 1))
done
exit $statut
