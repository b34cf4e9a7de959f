#!/usr/bin/env bash
# Soak benchmark: the program under Wine, started by ./run on a demo setting
# (recording on), with every view the setting shows plus those the controller
# opens on command (rack, zero references, VEK-MUZ), kept running for a given
# number of minutes while its CPU use, memory, file descriptors, handles and
# GDI/USER objects are sampled.
#
#   bench/soak/soak.sh [--minutes M] [--demo NAME] [--out DIR] [--start-ups]
#
#   --minutes M   length of the measured window (default 30), which begins
#                 SETTLE s (30) after the first values are on screen
#   --demo NAME   demo setting (default mortan: the sensor-group view, the
#                 synoptic, the sheet window and both bridge-site windows)
#   --out DIR     where the samples, the program's figures file, ./run's
#                 log, the screenshot and the application directory go
#                 (default build/soak/out)
#   --prefix DIR  the Wine prefix (default build/soak/wineprefix; while another
#                 run holds it, ./run takes DIR.2, DIR.3, ...)
#   --no-views    leave the rack, zero-reference and VEK-MUZ views closed
#                 (to tell their share of the cycle)
#   --start-ups   first measure the start-up time to the first values on a
#                 cold prefix (made anew) and on a warm one (two short runs)
#
# The program runs in a prefix of its own (--prefix).  The
# program's own figures (cycle times, handles, GDI and USER objects) come from
# the file named by TARVANE_CHIFFRES (see app/chiffres_cycle.h).
#
# Prints one line per figure, "name: value unit" (see bench/README.md); the
# growth per hour is fitted over the later part of the window only.  Exit
# status 0 when the program ran the whole time, 1 when it crashed, exited
# early or its start got stuck (see lance below); the figures themselves
# never fail the run.
set -euo pipefail
racine=$(cd "$(dirname "$0")/../.." && pwd)
cd "$racine"

usage() {
  echo "usage: bench/soak/soak.sh [--minutes M] [--demo NAME] [--out DIR] [--prefix DIR] [--no-views] [--start-ups]" >&2
  exit 2
}
minutes=30 demo=mortan out=build/soak/out demarrages=0 vues=1 prefixe=build/soak/wineprefix
readonly REGLAGE=30 MARGE=45 PAS=10 CROISSANCE_APRES=600 ATTENTE_RUN=900 STAGNATION=180 CPU_DEMARRAGE=60
while (($#)); do
  case $1 in
    --minutes) (($# >= 2)) || usage; minutes=$2; shift 2 ;;
    --demo) (($# >= 2)) || usage; demo=$2; shift 2 ;;
    --out) (($# >= 2)) || usage; out=$2; shift 2 ;;
    --start-ups) demarrages=1; shift ;;
    --no-views) vues=0; shift ;;
    --prefix) (($# >= 2)) || usage; prefixe=$2; shift 2 ;;
    *) usage ;;
  esac
done
[[ $minutes =~ ^[0-9]+$ ]] && ((minutes >= 1)) || usage
[[ $demo =~ ^[A-Za-z0-9_-]+$ ]] || usage

source scripts/wine-env.sh
bash scripts/setup.sh >/dev/null
tv_construction cmake --preset windows >/dev/null
tv_construction cmake --build --preset windows --target tarvane tide_synth fenetres_demo >/dev/null
ouvre_vues=$racine/build/windows/bin/fenetres_demo.exe
[[ -f $ouvre_vues ]] || ouvre_vues=$(find "$racine/build/windows" -name fenetres_demo.exe | head -n 1)

mkdir -p "$out"
out=$(cd "$out" && pwd)
mkdir -p "$(dirname "$prefixe")"
prefixe=$(cd "$(dirname "$prefixe")" && pwd)/$(basename "$prefixe")
export TARVANE_PREFIX=$prefixe
HZ=$(getconf CLK_TCK)
BOOT=$(awk '/^btime/ {print $2}' /proc/stat)

# The process of an executable of our prefix (other programs of the same
# name may run in other prefixes on this machine).
pid_de() {
  local p
  for p in $(pgrep -x "$1" 2>/dev/null); do
    if grep -qzxF "WINEPREFIX=$prefixe_run" "/proc/$p/environ" 2>/dev/null; then
      echo "$p"
      return 0
    fi
  done
  return 1
}
# Seconds since the epoch at which a process started.
debut_pid() { awk -v hz="$HZ" -v boot="$BOOT" '{sub(/.*\) /, ""); printf "%.2f", boot + $20 / hz}' "/proc/$1/stat"; }
# User plus system clock ticks of a process (every thread).
ticks() { awk '{sub(/.*\) /, ""); print $12 + $13}' "/proc/$1/stat" 2>/dev/null || echo 0; }
rss_ko() { awk '/^VmRSS/ {print $2}' "/proc/$1/status" 2>/dev/null || echo 0; }
nb_fd() { ls "/proc/$1/fd" 2>/dev/null | wc -l; }
maintenant() { date +%s.%N; }
ecart() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.1f", b - a}'; }

# Starts ./run for N seconds into DIR; sets run_pid, prog_pid, affichage,
# premieres (Unix seconds of the first values) and cpu_premieres (the
# program's CPU seconds then).  When no values came, premieres is empty and
# raison says why.  The start is judged on progress, not on a wall-clock
# limit (a busy machine may take minutes): ./run must go on printing its
# stages until the program starts, then the program must stay alive, not
# crash, and go on using CPU time until it shows values; it is stuck when it
# used no CPU time for STAGNATION s, or more than CPU_DEMARRAGE s of it
# (a start takes about 2 s) without showing values.
lance() {
  local secondes=$1 dir=$2 taille=-1 t taille_log dernier_progres ticks_avant=-1
  rm -rf "$dir/app"
  mkdir -p "$dir"
  chiffres=$dir/chiffres.txt
  rm -f "$chiffres"
  t_lance=$(maintenant)
  TARVANE_CHIFFRES="Z:$chiffres" ./run --demo "$demo" --seconds "$secondes" --out "$dir" \
    >"$dir/run.log" 2>&1 &
  run_pid=$!
  prog_pid= affichage= premieres= cpu_premieres= raison= prefixe_run=$prefixe
  dernier_progres=$(date +%s)
  while [[ -z $prog_pid ]]; do
    if ! kill -0 "$run_pid" 2>/dev/null; then
      raison="./run ended before starting the program"
      return 0
    fi
    taille_log=$(stat -c %s "$dir/run.log" 2>/dev/null || echo 0)
    if ((taille_log != taille)); then
      taille=$taille_log
      dernier_progres=$(date +%s)
    elif (($(date +%s) - dernier_progres > ATTENTE_RUN)); then
      raison="./run printed nothing for ${ATTENTE_RUN} s and did not start the program"
      return 0
    fi
    # ./run takes the next free prefix when another run holds this one.
    en_cours=$(grep -o 'Wine prefix [^ ]*' "$dir/run.log" 2>/dev/null | head -n 1 | cut -d' ' -f3 || true)
    [[ -n $en_cours ]] && prefixe_run=$en_cours
    prog_pid=$(pid_de tarvane.exe || true)
    [[ -n $prog_pid ]] || sleep 0.1
  done
  t_processus=$(debut_pid "$prog_pid")
  affichage=$(grep -o 'virtual display :[0-9]*' "$dir/run.log" | head -n 1 | grep -o ':[0-9]*' || true)
  dernier_progres=$(date +%s)
  while :; do
    t=$(ticks "$prog_pid")
    if [[ -f $chiffres ]] && grep -q '^premieres_valeurs' "$chiffres"; then
      premieres=$(awk '/^premieres_valeurs/ {sub(/unix_ms=/, "", $2); printf "%.3f", $2 / 1000; exit}' "$chiffres")
      cpu_premieres=$(awk -v t="$t" -v hz="$HZ" 'BEGIN {printf "%.2f", t / hz}')
      return 0
    fi
    if ! kill -0 "$prog_pid" 2>/dev/null; then
      raison="the program ended before showing values"
      return 0
    fi
    if pid_de winedbg.exe >/dev/null; then
      raison="the program crashed before showing values (Wine's debugger started)"
      return 0
    fi
    if ((t != ticks_avant)); then
      ticks_avant=$t
      dernier_progres=$(date +%s)
    elif (($(date +%s) - dernier_progres > STAGNATION)); then
      raison="the program's start is stuck: no CPU time used for ${STAGNATION} s and no values"
      return 0
    fi
    if ((t > CPU_DEMARRAGE * HZ)); then
      raison="the program's start is stuck: ${CPU_DEMARRAGE} s of CPU time used and no values"
      return 0
    fi
    sleep 0.2
  done
}

fin_run() { wait "$run_pid" 2>/dev/null || true; }

if ((demarrages)); then
  for genre in cold warm; do
    [[ $genre == cold ]] && rm -rf "$prefixe"
    lance 45 "$out/start-$genre"
    if [[ -z $premieres ]]; then
      echo "soak: $genre start: $raison (see $out/start-$genre/run.log)" >&2
      fin_run
      exit 1
    fi
    echo "startup_${genre}_process_to_first_values: $(ecart "$t_processus" "$premieres") s"
    echo "startup_${genre}_process_to_first_values_cpu: $cpu_premieres s"
    echo "startup_${genre}_run_to_first_values: $(ecart "$t_lance" "$premieres") s"
    fin_run
  done
fi

# --- The soak run -------------------------------------------------------------
etat_prefixe=warm
[[ -f $prefixe/system.reg ]] || etat_prefixe=cold
duree_run=$((MARGE + REGLAGE + minutes * 60 + 15))
lance "$duree_run" "$out/run"
if [[ -z $premieres ]]; then
  echo "soak: $raison (see $out/run/run.log)" >&2
  fin_run
  exit 1
fi
echo "soak_startup_${etat_prefixe}_process_to_first_values: $(ecart "$t_processus" "$premieres") s"
echo "soak_startup_${etat_prefixe}_process_to_first_values_cpu: $cpu_premieres s"

if ((vues)); then
  WINEPREFIX=$prefixe_run DISPLAY=$affichage "$WINE" "$ouvre_vues" >"$out/ouvre_vues.log" 2>&1 || true
fi
ws_pid=$(pid_de wineserver64 || pid_de wineserver || true)
# ./run starts its virtual display itself (the server picks its number).
x_pid=$(pgrep -P "$run_pid" -x Xvfb | head -n 1 || true)

debut=$(awk -v p="$premieres" -v r="$REGLAGE" 'BEGIN {printf "%d", p + r}')
fin=$((debut + minutes * 60))
# A slow start-up shortens the window rather than meeting the end of ./run:
# first the window itself, then the settling before it.
fin_run_prevue=$(awk -v t="$t_processus" -v d="$duree_run" 'BEGIN {printf "%d", t + d - 8}')
if ((fin > fin_run_prevue)); then
  fin=$fin_run_prevue
  if ((fin - debut < 2 * PAS)); then
    debut=$(awk -v p="$premieres" -v f="$fin" -v d=$((2 * PAS)) 'BEGIN {x = f - d; if (x < p) x = p; printf "%d", x}')
  fi
  echo "soak: a slow start (first values $(ecart "$t_processus" "$premieres") s after the program's start)" \
    "leaves a window of $((fin - debut)) s" >&2
fi
while (($(date +%s) < debut)) && kill -0 "$prog_pid" 2>/dev/null; do sleep 1; done
echantillons=$out/echantillons.txt
echo "# unix_s prog_ticks rss_kB fds wineserver_ticks xvfb_ticks" >"$echantillons"
echantillon() {
  echo "$(date +%s) $(ticks "$prog_pid") $(rss_ko "$prog_pid") $(nb_fd "$prog_pid")" \
    "$( [[ -n $ws_pid ]] && ticks "$ws_pid" || echo 0)" "$( [[ -n $x_pid ]] && ticks "$x_pid" || echo 0)" >>"$echantillons"
}
vivant=1
while :; do
  if ! kill -0 "$prog_pid" 2>/dev/null; then
    vivant=0
    echo "soak: the program ended $(($(date +%s) - debut)) s into the ${minutes}-minute window" \
      "(a negative time: before it; see $out/run/run.log)" >&2
    break
  fi
  # A crash leaves the process waiting behind Wine's crash dialog.
  if pid_de winedbg.exe >/dev/null; then
    vivant=0
    echo "soak: the program crashed (Wine's debugger started)" >&2
    break
  fi
  echantillon
  (($(date +%s) >= fin)) && break
  reste=$((fin - $(date +%s)))
  ((reste > PAS)) && reste=$PAS
  ((reste < 1)) && reste=1
  sleep "$reste"
done
fin_run
# Nothing to measure when the program never reached the window.
if ! grep -qv '^#' "$echantillons"; then exit 1; fi
cp -f "$out/run/screen.png" "$out/screen.png" 2>/dev/null || true

# --- Figures --------------------------------------------------------------------
# The growth per hour leaves out the one-time steps of the first minutes (the
# curves' buffers filling, the alarm window opening, fonts and pens made once),
# which a slope over the whole window reads as a trend: it is fitted from
# CROISSANCE_APRES s after the first values on, or over the later half of a
# window too short for that.
croissance_des=$(awk -v p="$premieres" -v a="$CROISSANCE_APRES" '
  /^#/ { next }
  { if (!n++) t0 = $1; t1 = $1 }
  END { g = p + a; m = t0 + (t1 - t0) / 2; if (g > m) g = m; if (g < t0) g = t0; printf "%.0f", g }' "$echantillons")
awk -v hz="$HZ" -v g="$croissance_des" -v p="$premieres" '
  function pente(n, sx, sy, sxx, sxy) { return (n * sxx - sx * sx) ? (n * sxy - sx * sy) / (n * sxx - sx * sx) : 0 }
  function un_chiffre(v,   s) { s = sprintf("%.1f", v); return s == "-0.0" ? "0.0" : s }
  function croissance(nom, y, sxy, unite) {
    if (m < 2) printf "%s_growth_late: none (fewer than two samples)\n", nom
    else printf "%s_growth_late: %s %s\n", nom, un_chiffre(pente(m, sx, y, sxx, sxy)), unite
  }
  /^#/ { next }
  {
    n++; t = $1 - 0
    if (n == 1) { t0 = t; c0 = $2; r0 = $3; f0 = $4; w0 = $5; x0 = $6 }
    t1 = t; c1 = $2; r1 = $3; f1 = $4; w1 = $5; x1 = $6
    if (t >= g) {
      m++; h = (t - g) / 3600
      sx += h; sxx += h * h; sr += $3; srx += h * $3; sf += $4; sfx += h * $4
    }
  }
  END {
    d = t1 - t0
    if (d <= 0) d = 1
    printf "soak_window: %.1f min\n", d / 60
    printf "growth_late_from_first_values: %.1f min\n", (g - p) / 60
    printf "growth_late_to_first_values: %.1f min\n", (t1 - p) / 60
    printf "cpu_program: %.2f %% of one core\n", (c1 - c0) / hz / d * 100
    printf "cpu_wineserver: %.2f %% of one core\n", (w1 - w0) / hz / d * 100
    printf "cpu_xvfb: %.2f %% of one core\n", (x1 - x0) / hz / d * 100
    printf "rss_start: %d kB\nrss_end: %d kB\n", r0, r1
    croissance("rss", sr, srx, "kB/h")
    printf "fds_start: %d\nfds_end: %d\n", f0, f1
    croissance("fds", sf, sfx, "fds/h")
  }' "$echantillons"

awk -v debut="$debut" -v fin="$((fin + PAS))" -v g="$croissance_des" '
  function val(k,   i, a) { for (i = 2; i <= NF; i++) { split($i, a, "="); if (a[1] == k) return a[2] } return "" }
  function pente(n, sx, sy, sxx, sxy) { return (n * sxx - sx * sx) ? (n * sxy - sx * sy) / (n * sxx - sx * sx) : 0 }
  function un_chiffre(v,   s) { s = sprintf("%.1f", v); return s == "-0.0" ? "0.0" : s }
  $1 == "minute" {
    t = val("unix_ms") / 1000
    if (t < debut || t > fin) next
    n++
    c = val("cycles"); cycles += c
    cpu += val("cycle_cpu_ms") * c; fil += val("fil_cpu_ms_par_cycle") * c; mur += val("cycle_ms_moyen") * c
    if (val("cycle_ms_max") > mx) mx = val("cycle_ms_max")
    u = val("user"); nom_u = "user_objects"
    if (u == "") { u = val("fenetres"); nom_u = "windows" }
    k["handles"] = val("handles"); k["gdi_objects"] = val("gdi"); k[nom_u] = u
    for (x in k) {
      if (n == 1) premier[x] = k[x]
      dernier[x] = k[x]
    }
    if (t >= g) {
      m++; h = (t - g) / 3600
      for (x in k) { sy[x] += k[x]; sxy[x] += h * k[x] }
      sx += h; sxx += h * h
    }
  }
  END {
    if (!n || !cycles) { print "cycle_figures: none (no minute of figures in the window)"; exit }
    printf "cycles_measured: %d\n", cycles
    printf "cycle_cpu_handler: %.3f ms\n", cpu / cycles
    printf "cycle_cpu_thread: %.3f ms\n", fil / cycles
    printf "cycle_wall_mean: %.3f ms\ncycle_wall_max: %.3f ms\n", mur / cycles, mx
    for (x in premier) {
      printf "%s_start: %d\n%s_end: %d\n", x, premier[x], x, dernier[x]
      if (m < 2) printf "%s_growth_late: none (fewer than two minutes)\n", x
      else printf "%s_growth_late: %s /h\n", x, un_chiffre(pente(m, sx, sy[x], sxx, sxy[x]))
    }
  }' "$out/run/chiffres.txt"

((vivant)) || exit 1
exit 0
