#!/usr/bin/env bash
# Lays the demo installation into the application directory of a Wine prefix:
# the program, its DLLs and the demo's configuration files with those of a
# named demo setting laid over them (scripts/reglage-demo.sh).
#   scripts/install-demo.sh BUILD_BIN_DIR APP_DIR [SETTING]
# SETTING is a folder of resources/demo; "default" or none lays nothing over
# the demo.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
bin=$1 app=$2 reglage=${3:-default}
if [[ $reglage != default && ( ! $reglage =~ ^[A-Za-z0-9_-]+$ || ! -d $src/resources/demo/$reglage ) ]]; then
  echo "install-demo: no demo setting \"$reglage\"" >&2
  exit 2
fi
mkdir -p "$app"
cp "$bin"/tarvane.exe "$app"/
for dll in "$bin"/*.dll; do [[ -e $dll ]] && cp "$dll" "$app"/; done
# The configuration files, the setting's laid over the demo's, made whole in
# a folder of their own first: a setting that does not fit the demo any more
# stops the installation before anything is copied.  The meter's script of
# an earlier setting goes (./run reads the one installed).
composes=$(mktemp -d)
trap 'rm -rf "$composes"' EXIT
bash "$src/scripts/reglage-demo.sh" "$reglage" "$composes"
rm -f "$app/disto.script"
cp -r "$composes/." "$app"/
# The trace logs go there; the program makes it too when it is missing.
mkdir -p "$app/logs"

# A synthetic (made-up) tide model named SYNTHETIQUE in the tide folder, so
# that the tide correction has model files to work with; TRAITEMENT.INI of
# the demo selects it as model 2.  It is made once per build of its writer
# (build tree, demo-maree/<digest of tide_synth.exe>), in a temporary folder
# renamed into place once whole, with a list of its files and their sizes:
# installations side by side never copy a model half-written, and a copy is
# checked against that list.
maree="$app/traitement/maree"
bin_abs=$(cd "$bin" && pwd)
[[ -e $bin_abs/tide_synth.exe ]] || cmake --build "$bin_abs/.." --target tide_synth >/dev/null 2>&1 || true
modele=
if [[ -e $bin_abs/tide_synth.exe ]]; then
  modele="$bin_abs/../demo-maree/$(sha256sum "$bin_abs/tide_synth.exe" | cut -c1-16)"
  if [[ ! -f $modele/CONTENU ]]; then
    echo "install-demo: making the synthetic tide model (once per build of tide_synth)"
    tmp="$modele.$$"
    rm -rf "$tmp"
    mkdir -p "$tmp"
    if ( source "$src/scripts/wine-env.sh" && cd "$tmp" && "$WINE" "$bin_abs/tide_synth.exe" . SYNTHETIQUE >/dev/null ); then
      ( cd "$tmp" && find . -maxdepth 1 -type f -printf '%f %s\n' | sort >"$tmp.contenu" ) &&
        mv "$tmp.contenu" "$tmp/CONTENU"
      # Another installation may have put its own in place meanwhile.
      mv -T "$tmp" "$modele" 2>/dev/null || rm -rf "$tmp"
    else
      rm -rf "$tmp"
    fi
  fi
fi
if [[ -n $modele && -f $modele/CONTENU ]]; then
  mkdir -p "$maree"
  while read -r nom taille; do
    cp "$modele/$nom" "$maree/$nom"
    if [[ $(stat -c %s "$maree/$nom") != "$taille" ]]; then
      echo "install-demo: the tide model file $nom was not copied whole" >&2
      exit 1
    fi
  done <"$modele/CONTENU"
else
  echo "install-demo: tide_synth not built or failed, the demo has no tide model" >&2
fi

# The demo's database: an SQLite file in the application directory, reached
# through the ODBC data-source file named by DataSource in PARAM.INI.  The
# driver runs on the Unix side, so the file is given by its Unix path.
printf '[ODBC]\nDRIVER=SQLite3\nDATABASE=%s\n' "$(cd "$app" && pwd)/tarvane.db" >"$app/tarvane.dsn"
