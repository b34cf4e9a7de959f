#!/usr/bin/env bash
# Lays the demo's configuration files, then those of a demo setting, into a
# folder (the program, its DLLs and the tide model are install-demo.sh's).
#
#   scripts/reglage-demo.sh [--strict] SETTING DIR
#   scripts/reglage-demo.sh [--strict] --all DIR   default and every setting,
#                                                  each into DIR/NAME
#
# A setting is a folder of resources/demo.  Its file "base", when there is
# one, names the setting it builds on, laid first.  An INI file of the setting
# that a layer under it already laid (the demo's PARAM.INI, TRAITEMENT.INI,
# BMP_POS.INI, INSTRIO32.INI, or a file of its base) holds only what differs
# and is laid over it section by section, key by key (scripts/superpose-ini.awk);
# every other file is laid as it is.  --strict: a key that repeats the value
# under it is an error too.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
strict=0
if [[ ${1:-} == --strict ]]; then strict=1; shift; fi
(($# == 2)) || { echo "usage: scripts/reglage-demo.sh [--strict] SETTING|--all DIR" >&2; exit 2; }

# Lays setting $1 into $2 (its base first); $3 counts the layers, so that a
# base naming itself round about stops.
couche() {
  local nom=$1 dest=$2 niveau=$3 dir rel cible
  dir=$src/resources/demo/$nom
  if [[ ! $nom =~ ^[A-Za-z0-9_-]+$ || ! -d $dir ]]; then
    echo "reglage-demo: no demo setting \"$nom\"" >&2
    return 2
  fi
  if ((niveau > 8)); then
    echo "reglage-demo: the bases of \"$nom\" go round" >&2
    return 2
  fi
  if [[ -f $dir/base ]]; then
    couche "$(tr -d ' \t\r\n' <"$dir/base")" "$dest" $((niveau + 1))
  fi
  while IFS= read -r rel; do
    [[ $rel == base ]] && continue
    cible=$dest/$rel
    mkdir -p "$(dirname "$cible")"
    if [[ $rel =~ \.[Ii][Nn][Ii]$ && -f $cible ]]; then
      if ! awk -v strict=$strict -f "$src/scripts/superpose-ini.awk" "$dir/$rel" "$cible" >"$cible.sur"; then
        rm -f "$cible.sur"
        echo "reglage-demo: $nom/$rel does not fit the file under it (see above)" >&2
        return 1
      fi
      mv "$cible.sur" "$cible"
    else
      cp "$dir/$rel" "$cible"
    fi
  done < <(cd "$dir" && find . -type f -printf '%P\n' | sort)
}

# The demo itself: its own files (its sub-folders are the settings) and the
# simulated installation the stand-in instrument library reads.
installe() {
  local nom=$1 dest=$2
  mkdir -p "$dest"
  find "$src"/resources/demo -maxdepth 1 -type f -exec cp {} "$dest"/ \;
  cp "$src"/platform/instrio32/INSTRIO32.INI "$dest"/
  if [[ $nom != default ]]; then couche "$nom" "$dest" 1; fi
}

if [[ $1 == --all ]]; then
  installe default "$2/default"
  while IFS= read -r n; do
    installe "$n" "$2/$n"
  done < <(find "$src"/resources/demo -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort)
else
  installe "$1" "$2"
fi
