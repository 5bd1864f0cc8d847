# Sourced by tools/test and tools/run: a Wine prefix of its own, one
# persistent wineserver, and (when asked) a private Xvfb display.
# Callers set KORVANE_TMP to a scratch folder they remove afterwards.
# Every step is bounded: a step that hangs fails within a minute, saying so.

wine_loader() { # wine_loader x64|x86
  if [ "$1" = x64 ]; then echo /usr/lib/wine/wine64; else echo /usr/lib/wine/wine; fi
}

# wine_step SECONDS WHAT COMMAND...: runs a Wine command with its output sent
# to the log, for at most SECONDS; says what failed.
wine_step() {
  local limit=$1 what=$2 rc=0
  shift 2
  timeout -k 5 "$limit" "$@" >>"$KORVANE_TMP/wine.log" 2>&1 </dev/null || rc=$?
  [ "$rc" -eq 0 ] && return 0
  if [ "$rc" -eq 124 ] || [ "$rc" -eq 137 ]; then
    echo "wine: $what did not end within $limit s" >&2
  else
    echo "wine: $what failed (exit code $rc)" >&2
  fi
  return "$rc"
}

# Makes the prefix. wineboot -i keeps writing into it while it works (30-55 s
# on a loaded machine), so it is stopped once nothing in the prefix changed
# for a minute, or after five minutes in all.
wine_prefix_make() {
  local stamp="$KORVANE_TMP/prefix.stamp" idle=0 spent=0 pid rc=0
  touch "$stamp"
  wineboot -i >>"$KORVANE_TMP/wine.log" 2>&1 </dev/null &
  pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    if [ "$idle" -ge 60 ] || [ "$spent" -ge 300 ]; then
      kill "$pid" 2>/dev/null
      timeout -k 5 20 wineserver -k >/dev/null 2>&1 </dev/null
      wait "$pid" 2>/dev/null
      if [ "$idle" -ge 60 ]; then
        echo "wine: making the Wine prefix stopped: nothing in it changed for a minute" >&2
      else
        echo "wine: making the Wine prefix took more than five minutes" >&2
      fi
      return 1
    fi
    sleep 1
    spent=$((spent + 1))
    if [ -n "$(find "$WINEPREFIX" -newer "$stamp" -print -quit 2>/dev/null)" ]; then
      touch "$stamp"
      idle=0
    else
      idle=$((idle + 1))
    fi
  done
  wait "$pid" || rc=$?
  [ "$rc" -eq 0 ] || echo "wine: making the Wine prefix failed (wineboot -i: exit code $rc)" >&2
  return "$rc"
}

# Makes a fresh prefix under $KORVANE_TMP and starts its server. Wine's
# background services inherit the output of whoever starts them, so they are
# started here, with their output sent to a log, never from a test.
wine_env_start() {
  export WINEPREFIX="$KORVANE_TMP/prefix"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  wine_env_steps || {
    if [ -s "$KORVANE_TMP/wine.log" ]; then
      echo "wine: the last lines of its log:" >&2
      tail -5 "$KORVANE_TMP/wine.log" >&2
    fi
    return 1
  }
}

wine_env_steps() {
  wine_prefix_make || return 1
  wine_prefix_own_folders || return 1
  # A crashing program must fail fast instead of waiting for a dialog.
  wine_step 60 "storing the crash-dialog setting" \
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f || return 1
  # A desktop window of Wine's own stands in for the window manager that plain
  # Xvfb lacks: without one, Wine waits on every show and hide of a window.
  wine_step 60 "storing the desktop setting" \
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /t REG_SZ /d Default /f || return 1
  wine_step 60 "storing the desktop size" \
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /t REG_SZ /d 1024x768 /f ||
    return 1
  # Making the prefix started Wine's desktop process without that setting:
  # stop it, so that the next start reads the setting.
  wine_step 30 "stopping the prefix's processes" wineserver -k || return 1
  wine_step 30 "waiting for the prefix's processes to end" wineserver -w || return 1
  wine_step 20 "starting the Wine server" wineserver -p || return 1
  wine_step 60 "starting the prefix (wineboot)" wineboot
}

# The prefix links the user's Desktop, Documents and the like to the home
# folder: a save dialog confirmed there would write outside the prefix. They
# become real folders of the prefix.
wine_prefix_own_folders() {
  local link
  for link in "$WINEPREFIX"/drive_c/users/*/*; do
    [ -L "$link" ] || continue
    rm -f "$link" && mkdir -p "$link" || {
      echo "wine: could not replace the link $link by a folder" >&2
      return 1
    }
  done
}

# Stops the prefix's processes and removes the folder its server made for
# its socket (Debian's Wine makes one under TMPDIR, names it in the prefix and
# leaves it behind).
wine_env_stop() {
  # Only the prefix made here: never one of the user's own.
  [ -n "${KORVANE_TMP:-}" ] && [ "${WINEPREFIX:-}" = "$KORVANE_TMP/prefix" ] || return 0
  timeout -k 5 30 wineserver -k >/dev/null 2>&1 </dev/null || true
  timeout -k 5 30 wineserver -w >/dev/null 2>&1 </dev/null || true
  local name
  name=$(cat "$WINEPREFIX/wineserver" 2>/dev/null) || return 0
  [[ "$name" =~ ^wine-[A-Za-z0-9]+$ ]] && rm -rf "${TMPDIR:-/tmp}/$name"
  return 0
}

# Starts Xvfb on a free display number (it picks one itself and tells which
# once it accepts connections) and exports DISPLAY.
xvfb_start() {
  local said="$KORVANE_TMP/xvfb.display" n="" i
  : >"$said"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$said" >"$KORVANE_TMP/xvfb.log" 2>&1 </dev/null &
  KORVANE_XVFB_PID=$!
  for i in $(seq 1 200); do
    n=$(head -n 1 "$said")
    if [[ "$n" =~ ^[0-9]+$ ]] && [ "$(wc -l <"$said")" -ge 1 ]; then
      export DISPLAY=":$n"
      return 0
    fi
    kill -0 "$KORVANE_XVFB_PID" 2>/dev/null || break
    sleep 0.05
  done
  echo "could not start Xvfb: $(tail -3 "$KORVANE_TMP/xvfb.log")" >&2
  xvfb_stop
  return 1
}

xvfb_stop() {
  [ -n "${KORVANE_XVFB_PID:-}" ] || return 0
  kill "$KORVANE_XVFB_PID" 2>/dev/null || true
  local i
  for i in $(seq 1 100); do
    kill -0 "$KORVANE_XVFB_PID" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$KORVANE_XVFB_PID" 2>/dev/null && kill -9 "$KORVANE_XVFB_PID" 2>/dev/null
  KORVANE_XVFB_PID=
}
