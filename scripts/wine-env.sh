# Sourced: the Wine settings shared by ./run and ./test.
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export WINEARCH=win64
WINE=/usr/lib/wine/wine64
[[ -x $WINE ]] || WINE=$(command -v wine64 || command -v wine)
WINESERVER=$(dirname "$WINE")/wineserver
[[ -x $WINESERVER ]] || WINESERVER=$(command -v wineserver)

# Runs a command (a cmake configure or build) under the lock of the build
# trees, from the source root: ./run, the tour, the soak benchmark and ./test
# started side by side build one after the other, never two at once in a tree.
tv_construction() {
  mkdir -p build
  flock -o build/construction.verrou "$@"
}

# Takes a Wine prefix for this shell and holds it until the shell and what it
# started end: the prefix $1 itself (waiting while another run holds it), or
# with a second argument "libre" the first of $1, $1.2, $1.3, ... that no run
# holds.  Sets WINEPREFIX.  Two runs on one prefix would share its wineserver
# and its application directory: the program's second start only wakes the
# first, and the first run to end stops the other's program.  The lock is a
# file beside the prefix, held open (flock) by this shell: the programs
# started from it inherit it, so a prefix stays taken while any of them runs.
tv_prend_prefixe() {
  local base=$1 mode=${2:-} p n=1
  mkdir -p "$(dirname "$base")"
  while :; do
    p=$base
    ((n > 1)) && p=$base.$n
    exec {TV_VERROU_PREFIXE}>"$p.verrou"
    if flock -n "$TV_VERROU_PREFIXE"; then break; fi
    if [[ $mode != libre ]]; then
      echo "waiting for the Wine prefix $p, which another run is using"
      flock "$TV_VERROU_PREFIXE"
      break
    fi
    exec {TV_VERROU_PREFIXE}>&-
    n=$((n + 1))
  done
  export WINEPREFIX=$p
}

# Makes sure a prefix exists at $WINEPREFIX.
tv_prefix() {
  if [[ ! -f $WINEPREFIX/system.reg ]]; then
    echo "setup: creating the Wine prefix $WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    "$WINE" wineboot -i >/dev/null 2>&1 || true
    "$WINESERVER" -w || true
    tv_prefix_liens
  fi
  tv_prefix_reglages
}

# Wineboot copies each of Wine's own DLLs into the prefix: 650 MB per prefix,
# more than some build machines have left.  Wine only reads them, so each copy
# that is the same as the installed file becomes a hard link to it (kept as a
# copy where the two are on different file systems).  A Wine upgrade installs
# new files, so a later wineboot update never writes through these links.
tv_prefix_liens() {
  local lib arch dossier f modele
  for lib in /usr/lib/x86_64-linux-gnu/wine /usr/lib64/wine /usr/lib/wine; do
    [[ -d $lib/x86_64-windows ]] && break
  done
  [[ -d $lib/x86_64-windows ]] || return 0
  for arch in x86_64-windows:system32 i386-windows:syswow64; do
    dossier=$WINEPREFIX/drive_c/windows/${arch#*:}
    [[ -d $dossier && -d $lib/${arch%%:*} ]] || continue
    for f in "$dossier"/*; do
      modele=$lib/${arch%%:*}/$(basename "$f")
      [[ -f $f && ! -L $f && -f $modele ]] || continue
      cmp -s "$f" "$modele" && ln -f "$modele" "$f" 2>/dev/null || true
    done
  done
}

# Without a window manager (a virtual display), Wine waits for one to confirm
# every show, hide or minimise of a managed window; unmanaged windows need no
# confirmation.  A crash ends the process with its backtrace on the console
# instead of a dialog nobody on a virtual display will close.  Set once per
# prefix.
tv_prefix_reglages() {
  if [[ ! -f $WINEPREFIX/.tv-reglages2 ]]; then
    "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 || true
    "$WINE" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1 || true
    "$WINESERVER" -w || true
    touch "$WINEPREFIX/.tv-reglages2"
  fi
}

# Starts a private X server when none is set; its display goes to DISPLAY and
# its process to TV_XVFB_PID.  The server picks a free display number itself
# (-displayfd) and reports it only once it listens on it, so runs started in
# the same second each get a display of their own; testing for a free number
# first and starting the server after let two runs land on one display, and
# the first to end stopped the server under the other.
tv_display() {
  [[ -n ${DISPLAY:-} ]] && return 0
  local f n=
  f=$(mktemp /tmp/tv-display.XXXXXX)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$f" >/dev/null 2>&1 &
  TV_XVFB_PID=$!
  for _ in $(seq 100); do
    n=$(head -n1 "$f" 2>/dev/null | tr -dc 0-9)
    [[ -n $n ]] && break
    kill -0 "$TV_XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$f"
  if [[ -z $n ]]; then
    kill "$TV_XVFB_PID" 2>/dev/null
    unset TV_XVFB_PID
    echo "the virtual display (Xvfb) did not start" >&2
    return 1
  fi
  export DISPLAY=":$n"
}

# True while the private X server of this run is still there (or none was
# started here).
tv_display_vivant() {
  [[ -z ${TV_XVFB_PID:-} ]] || kill -0 "$TV_XVFB_PID" 2>/dev/null
}
