# Sourced: the Wine settings shared by ./run and ./test.
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export WINEARCH=win64
WINE=/usr/lib/wine/wine64
[[ -x $WINE ]] || WINE=$(command -v wine64 || command -v wine)
WINESERVER=$(dirname "$WINE")/wineserver
[[ -x $WINESERVER ]] || WINESERVER=$(command -v wineserver)

# Makes sure a prefix exists at $WINEPREFIX.
tv_prefix() {
  if [[ ! -f $WINEPREFIX/system.reg ]]; then
    echo "setup: creating the Wine prefix $WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    "$WINE" wineboot -i >/dev/null 2>&1 || true
    "$WINESERVER" -w || true
  fi
  tv_prefix_reglages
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

# Starts a private X server when none is set; its display goes to DISPLAY.
tv_display() {
  if [[ -z ${DISPLAY:-} ]]; then
    local n
    for n in $(seq 90 130); do
      if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
        TV_XVFB_PID=$!
        export DISPLAY=":$n"
        for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X$n ]] && break; sleep 0.1; done
        return 0
      fi
    done
    echo "no free display number" >&2; return 1
  fi
}
