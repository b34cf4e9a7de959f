#!/usr/bin/env bash
# Prepares this machine for building and running Tarvane: Debian packages,
# the ODBC driver entries and, when asked, a Wine prefix.  Idempotent: a second
# run installs nothing.
set -euo pipefail

paquets=(
  cmake ninja-build g++ googletest
  # The fuzz targets: clang with its libFuzzer and sanitizer run-times.
  clang libclang-rt-14-dev
  # The style check of tide/ and fem/ (native test format_tide_fem).
  clang-format
  mingw-w64 g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  wine wine64 xvfb xauth x11-apps imagemagick
  # Wine's own fonts: without them the caption buttons of every window are
  # drawn as the letters "0", "1", "r" (a recommended package that
  # --no-install-recommends leaves out).
  fonts-wine
  unixodbc unixodbc-dev libsqliteodbc sqlite3 odbc-postgresql postgresql
  util-linux procps
  # OpenGL of the 3-D view: Wine's opengl32 draws through Mesa (llvmpipe on
  # the virtual display).
  libgl1-mesa-dri libglx-mesa0 libglu1-mesa
)

manquants=()
for p in "${paquets[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || manquants+=("$p")
done
if ((${#manquants[@]})); then
  echo "setup: installing ${manquants[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${manquants[@]}" >/dev/null
fi

# ODBC drivers known to unixODBC (Wine's ODBC goes through it).
if ! odbcinst -q -d 2>/dev/null | grep -q '^\[SQLite3\]'; then
  lib=$(find /usr/lib -name 'libsqlite3odbc.so' 2>/dev/null | head -n 1)
  if [[ -n $lib ]]; then
    printf '[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=%s\nSetup=%s\n' "$lib" "$lib" > /tmp/tv-odbc-sqlite.ini
    odbcinst -i -d -f /tmp/tv-odbc-sqlite.ini >/dev/null
  fi
fi
if ! odbcinst -q -d 2>/dev/null | grep -q '^\[PostgreSQL Unicode\]'; then
  lib=$(find /usr/lib -name 'psqlodbcw.so' 2>/dev/null | head -n 1)
  if [[ -n $lib ]]; then
    printf '[PostgreSQL Unicode]\nDescription=PostgreSQL ODBC driver (Unicode)\nDriver=%s\nSetup=%s\n' "$lib" "$(dirname "$lib")/libodbcpsqlS.so" > /tmp/tv-odbc-pg.ini
    odbcinst -i -d -f /tmp/tv-odbc-pg.ini >/dev/null
  fi
fi

# The PostgreSQL driver's communication log would keep connection details in
# /tmp; the program keeps its connection strings out of every file.
if grep -q '^CommLog=1' /etc/odbcinst.ini 2>/dev/null; then
  sed -i 's/^CommLog=1/CommLog=0/' /etc/odbcinst.ini
fi
