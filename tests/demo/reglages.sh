#!/usr/bin/env bash
# Every demo setting started unattended as a user would (./run --demo NAME
# --seconds N --out DIR/NAME), a few side by side, then what it wrote read
# against what README.md ("Demo settings") promises for it: the lines its
# erreur.log must hold by the end of its run, no line it does not promise,
# and a daily result file (the setting whose rail question waits for the
# operator records meanwhile too).
#
#   tests/demo/reglages.sh [-j N] [--out DIR] [NAME...]
#
#   -j N       settings run side by side (default 6); each run takes a Wine
#              prefix of its own (./run: build/run/wineprefix, .2, .3, ...,
#              about a minute to make each the first time)
#   --out DIR  each run's files, screenshot and log (default build/reglages)
#   NAME...    only these settings (default: default and every folder of
#              resources/demo)
#
# Exit status 1 when a run failed or a setting wrote other than it promises.
set -euo pipefail
cd "$(dirname "$0")/../.."

paralleles=6 out=build/reglages noms=()
while (($#)); do
  case $1 in
    -j) (($# >= 2)) && [[ $2 =~ ^[1-9][0-9]*$ ]] || { echo "reglages: -j N" >&2; exit 2; }; paralleles=$2; shift 2 ;;
    --out) (($# >= 2)) || { echo "reglages: --out DIR" >&2; exit 2; }; out=$2; shift 2 ;;
    -*) echo "usage: tests/demo/reglages.sh [-j N] [--out DIR] [NAME...]" >&2; exit 2 ;;
    *) noms+=("$1"); shift ;;
  esac
done
if ((${#noms[@]} == 0)); then
  noms=(default)
  while IFS= read -r n; do noms+=("$n"); done < <(find resources/demo -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort)
fi

# What each setting promises, as README.md tells it: the seconds its run
# lasts, the texts (after the date and time) its erreur.log must hold, ';'
# between them, and those it may hold besides.  The seconds leave about a
# minute of margin after what the setting shows, for a slow start.  A setting
# not named here writes nothing in erreur.log within a minute.
secondes() {
  case $1 in
    alarme) echo 200 ;;       # rack 3 trips 60 s after the first read, for 60 s
    mortan) echo 210 ;;       # TR2 switches on a little over two minutes in
    circulation) echo 90 ;;   # its first cycle records about 40 s in
    *) echo 60 ;;
  esac
}
doit() {
  case $1 in
    alarme) echo "Start Alarme:2016;End Alarme:2016" ;;
    mortan) echo "Start Alarme:8502" ;;
    *) echo "" ;;
  esac
}
peut() {
  case $1 in
    # VARDELLE's own drift crosses its threshold a few minutes in.
    vardelle | mortan) echo "Start Alarme:8200" ;;
    *) echo "" ;;
  esac
}
bash scripts/setup.sh >/dev/null
source scripts/wine-env.sh
tv_construction cmake --preset windows >/dev/null
tv_construction cmake --build --preset windows --target tarvane tide_synth >/dev/null

mkdir -p "$out"
out=$(cd "$out" && pwd)
# The longest first, so that the short ones fill the other places meanwhile.
mapfile -t ordre < <(for n in "${noms[@]}"; do echo "$(secondes "$n") $n"; done | sort -rn | cut -d' ' -f2)

echo "reglages: ${#ordre[@]} settings, $paralleles side by side (logs in $out)"
declare -A pid_de
for n in "${ordre[@]}"; do
  while (($(jobs -rp | wc -l) >= paralleles)); do wait -n || true; done
  rm -rf "${out:?}/$n"
  echo "reglages: $n ($(secondes "$n") s)"
  ./run --demo "$n" --seconds "$(secondes "$n")" --out "$out/$n" >"$out/$n.log" 2>&1 &
  pid_de[$n]=$!
done

echec=0
faute() {
  echo "reglages: $1" >&2
  echec=1
}
for n in "${ordre[@]}"; do
  if ! wait "${pid_de[$n]}"; then
    faute "$n: the run failed (see $out/$n.log)"
    continue
  fi
  app=$out/$n/app
  journal=$app/erreur.log
  # Each line: date, time, then the text.
  textes=()
  if [[ -f $journal ]]; then
    while IFS= read -r ligne; do
      ligne=${ligne%$'\r'}
      [[ -n $ligne ]] && textes+=("$(cut -f3- <<<"$ligne")")
    done <"$journal"
  fi
  IFS=';' read -r -a exiges <<<"$(doit "$n")"
  IFS=';' read -r -a permis <<<"$(peut "$n")"
  for e in "${exiges[@]}"; do
    trouve=0
    for t in "${textes[@]}"; do [[ $t == "$e" ]] && trouve=1; done
    ((trouve)) || faute "$n: erreur.log lacks \"$e\""
  done
  for t in "${textes[@]}"; do
    promis=0
    for e in "${exiges[@]}" "${permis[@]}"; do [[ -n $e && $t == "$e" ]] && promis=1; done
    ((promis)) || faute "$n: erreur.log holds \"$t\", which the setting does not promise"
  done
  resultats=$(find "$app" -maxdepth 1 -name '*_[0-9][0-9]_[0-9][0-9]_[0-9][0-9][0-9][0-9].TXT' | wc -l)
  ((resultats > 0)) || faute "$n: no daily result file"
  echo "reglages: $n checked (${#textes[@]} line(s) in erreur.log)"
done
if ((echec)); then
  echo "reglages: FAILED (each run's files in $out/NAME, its log in $out/NAME.log)" >&2
else
  echo "reglages: every setting wrote what it promises"
fi
exit $echec
