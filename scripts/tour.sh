#!/usr/bin/env bash
# Screenshot tour of the demo: runs `./run --demo NAME --seconds N --out
# DIR/NAME` for the default installation and every setting of resources/demo,
# one after the other, and gathers one picture per setting as DIR/NAME.png.
#
#   scripts/tour.sh [--seconds N] [--out DIR] [NAME...]
#
#   --seconds N  run every setting N seconds (default: long enough for what
#                the setting shows to happen, see duree() below)
#   --out DIR    default build/tour
#   NAME...      only these settings
#
# The runs use a prefix of their own (build/tour/wineprefix), so ./run's
# usual prefix and application directory are left alone.  Exit status 1 when
# a setting gave no picture.
set -euo pipefail
cd "$(dirname "$0")/.."

secondes= out=build/tour noms=()
while (($#)); do
  case $1 in
    --seconds) (($# >= 2)) || { echo "tour: --seconds N" >&2; exit 2; }; secondes=$2; shift 2 ;;
    --out) (($# >= 2)) || { echo "tour: --out DIR" >&2; exit 2; }; out=$2; shift 2 ;;
    -*) echo "usage: scripts/tour.sh [--seconds N] [--out DIR] [NAME...]" >&2; exit 2 ;;
    *) noms+=("$1"); shift ;;
  esac
done
[[ -z $secondes || $secondes =~ ^[0-9]+$ ]] || { echo "tour: --seconds takes a number" >&2; exit 2; }
if ((${#noms[@]} == 0)); then
  noms=(default)
  while IFS= read -r n; do noms+=("$n"); done < <(find resources/demo -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort)
fi

# Seconds for a setting to show what it is there for.
duree() {
  case $1 in
    alarme) echo 90 ;;       # rack 3 trips one minute after the first read
    mortan) echo 170 ;;      # TR2 switches on a little over two minutes in
    vardelle) echo 330 ;;    # the drift passes the threshold a few minutes in
    *) echo 60 ;;
  esac
}

# Windows brought to the front (as an operator would) a few seconds before
# the picture, when the start-up order leaves what the setting is about
# hidden behind the sensor-group view and the sheet window.
devant() {
  case $1 in
    mortan) echo "VARDELLEVisuClass MORTANVisuClass" ;;
    vardelle) echo "VARDELLEVisuClass" ;;
    hydraulique | circulation) echo "ControleVisuWndClass" ;;
    norva) echo "NORVAWndClass" ;;
    # deuxrails: its rail-selection dialog stands in front by itself.
    arvel) echo "ARVELWndClass DEBUGARVELWndClass" ;;
    *) echo "" ;;
  esac
}

# A press of a button of a window in front, as an operator would, just
# after: the target window shows the laser distance it read on the last
# press of "Mesure laser" (0.000 before any).
clic() {
  case $1 in
    arvel) echo "ARVELWndClass 780 260" ;;
    *) echo "" ;;
  esac
}

bash scripts/setup.sh >/dev/null
source scripts/wine-env.sh
tv_construction cmake --preset windows >/dev/null
tv_construction cmake --build --preset windows --target tarvane tide_synth fenetres_demo >/dev/null
fenetres=$PWD/build/windows/bin/fenetres_demo.exe

export TARVANE_PREFIX=$PWD/build/tour/wineprefix
mkdir -p "$out"
echec=0
for n in "${noms[@]}"; do
  s=${secondes:-$(duree "$n")}
  echo "tour: $n ($s s)"
  rm -rf "${out:?}/$n"
  ./run --demo "$n" --seconds "$s" --out "$out/$n" >"$out/$n.log" 2>&1 &
  run=$!
  classes=$(devant "$n")
  if [[ -n $classes ]]; then
    # ./run counts its seconds from the line naming its display.
    until grep -q 'the program runs for' "$out/$n.log" 2>/dev/null || ! kill -0 $run 2>/dev/null; do sleep 0.2; done
    affichage=$(grep -o 'virtual display :[0-9]*' "$out/$n.log" | head -n 1 | grep -o ':[0-9]*' || true)
    # ./run takes the next free prefix when another run holds this one.
    prefixe=$(grep -o 'Wine prefix [^ ]*' "$out/$n.log" | head -n 1 | cut -d' ' -f3 || true)
    ((s > 8)) && sleep $((s - 6))
    # shellcheck disable=SC2086
    WINEPREFIX=${prefixe:-$TARVANE_PREFIX} DISPLAY=$affichage "$WINE" "$fenetres" --devant $classes >>"$out/$n.log" 2>&1 || true
    bouton=$(clic "$n")
    if [[ -n $bouton ]]; then
      # shellcheck disable=SC2086
      WINEPREFIX=${prefixe:-$TARVANE_PREFIX} DISPLAY=$affichage "$WINE" "$fenetres" --clic $bouton >>"$out/$n.log" 2>&1 || true
    fi
  fi
  if wait $run && [[ -f $out/$n/screen.png ]]; then
    cp "$out/$n/screen.png" "$out/$n.png"
    echo "tour: $out/$n.png"
  else
    echo "tour: $n gave no picture (see $out/$n.log)" >&2
    echec=1
  fi
done
exit $echec
