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
cp "$src"/resources/demo/* "$app"/
# The simulated installation the stand-in instrument library reads.
cp "$src"/platform/instrio32/INSTRIO32.INI "$app"/
