#!/usr/bin/env bash
# Lays the demo installation into the application directory of a Wine prefix:
# the program, its DLLs and the demo's configuration files.
#   scripts/install-demo.sh BUILD_BIN_DIR APP_DIR
set -euo pipefail
bin=$1 app=$2
src=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$app"
cp "$bin"/tarvane.exe "$app"/
for dll in "$bin"/*.dll; do [[ -e $dll ]] && cp "$dll" "$app"/; done
# Files only: the sub-folders of resources/demo are named settings laid over
# these (resources/demo/arvel: the target-positioning site).
find "$src"/resources/demo -maxdepth 1 -type f -exec cp {} "$app"/ \;
# The simulated installation the stand-in instrument library reads.
cp "$src"/platform/instrio32/INSTRIO32.INI "$app"/
# A synthetic (made-up) tide model named SYNTHETIQUE in the tide folder, so
# that the tide correction has model files to work with; TRAITEMENT.INI of
# the demo selects it as model 2.
maree="$app/traitement/maree"
if [[ ! -e $maree/k1.SYNTHETIQUE ]]; then
  mkdir -p "$maree"
  bin_abs=$(cd "$bin" && pwd)
  [[ -e $bin_abs/tide_synth.exe ]] || cmake --build "$bin_abs/.." --target tide_synth >/dev/null 2>&1 || true
  if [[ -e $bin_abs/tide_synth.exe ]]; then
    ( source "$src/scripts/wine-env.sh" && cd "$maree" && "$WINE" "$bin_abs/tide_synth.exe" . SYNTHETIQUE )
  elif [[ -x $src/build/native/tide/tide_synth ]]; then
    "$src/build/native/tide/tide_synth" "$maree" SYNTHETIQUE
  else
    echo "install-demo: tide_synth not built, the demo has no tide model" >&2
  fi
fi

# The demo's database: an SQLite file in the application directory, reached
# through the ODBC data-source file named by DataSource in PARAM.INI.  The
# driver runs on the Unix side, so the file is given by its Unix path.
printf '[ODBC]\nDRIVER=SQLite3\nDATABASE=%s\n' "$(cd "$app" && pwd)/tarvane.db" > "$app/tarvane.dsn"
