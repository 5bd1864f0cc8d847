# Sourced by tools/test and tools/run: a Wine prefix of its own, one
# persistent wineserver, and (when asked) a private Xvfb display.
# Callers set KORVANE_TMP to a scratch folder they remove afterwards.

wine_loader() { # wine_loader x64|x86
  if [ "$1" = x64 ]; then echo /usr/lib/wine/wine64; else echo /usr/lib/wine/wine; fi
}

# Makes a fresh prefix under $KORVANE_TMP and starts its server. Wine's
# background services inherit the output of whoever starts them, so they are
# started here, with their output sent to a log, never from a test.
wine_env_start() {
  export WINEPREFIX="$KORVANE_TMP/prefix"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  local log="$KORVANE_TMP/wine.log"
  wineboot -i >>"$log" 2>&1 </dev/null
  # A crashing program must fail fast instead of waiting for a dialog.
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >>"$log" 2>&1 </dev/null
  # A desktop window of Wine's own stands in for the window manager that plain
  # Xvfb lacks: without one, Wine waits on every show and hide of a window.
  wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /t REG_SZ /d Default /f >>"$log" 2>&1 </dev/null
  wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /t REG_SZ /d 1024x768 /f >>"$log" 2>&1 </dev/null
  wineserver -p >>"$log" 2>&1 </dev/null || true  # already running is fine
  wineboot >>"$log" 2>&1 </dev/null || true
}

wine_env_stop() {
  [ -n "${WINEPREFIX:-}" ] && wineserver -k >/dev/null 2>&1 || true
}

# Starts Xvfb on the first free display number and exports DISPLAY.
xvfb_start() {
  local n
  for n in $(seq 71 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$KORVANE_TMP/xvfb.log" 2>&1 </dev/null &
    KORVANE_XVFB_PID=$!
    local i
    for i in $(seq 1 100); do
      [ -e "/tmp/.X11-unix/X$n" ] && { export DISPLAY=":$n"; return 0; }
      kill -0 "$KORVANE_XVFB_PID" 2>/dev/null || break
      sleep 0.05
    done
  done
  echo "could not start Xvfb" >&2
  return 1
}

xvfb_stop() {
  [ -n "${KORVANE_XVFB_PID:-}" ] && kill "$KORVANE_XVFB_PID" 2>/dev/null || true
}
