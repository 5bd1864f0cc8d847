# shellcheck shell=bash
# Sourced by the benchmark scripts that drive the real program's windows
# under Wine: a throw-away prefix and a private Xvfb screen (as tools/run and
# the end-to-end tests make them), Korvane.exe started and ended in it, and
# the probe of the same build. Callers set KORVANE_TMP to a scratch folder
# and call window_env_stop on exit.
# shellcheck source=../tools/lib/wine-env.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tools/lib/wine-env.sh"

korvane_pid=
korvane_build=x64

# window_env_start: the screen and the prefix.
window_env_start() {
  unset DISPLAY
  xvfb_start || return 1
  wine_env_start || return 1
}

window_env_stop() {
  korvane_stop
  wine_env_stop
  xvfb_stop
}

# probe BUILD VERB...: the probe of BUILD (x64, x86) with its output, at most
# LIMIT seconds (PROBE_LIMIT, default 900).
probe() {
  local build=$1
  shift
  timeout -k 5 "${PROBE_LIMIT:-900}" "$(wine_loader "$build")" \
    "${BUILD_ROOT:-out/build}/$build/tests/e2e/korvane-probe.exe" "$@" </dev/null
}

# korvane_start BUILD [PROGRAM]: starts Korvane.exe of BUILD (or PROGRAM) as
# after an accepted agreement, with the folder scan recursive, and waits for
# its main window.
korvane_start() {
  local build=$1 exe=${2:-out/$1/Korvane.exe}
  korvane_stop
  korvane_build=$build
  probe "$build" setting EulaAccepted 1 || return 1
  probe "$build" setting RecursiveMode 1 || return 1
  "$(wine_loader "$build")" "$exe" >>"$KORVANE_TMP/korvane.log" 2>&1 </dev/null &
  korvane_pid=$!
  probe "$build" accept 60000 >/dev/null
}

# korvane_stop: ends the Korvane started here (its window closed; killed
# when it does not end within 20 s).
korvane_stop() {
  [ -n "$korvane_pid" ] || return 0
  if kill -0 "$korvane_pid" 2>/dev/null; then
    probe "$korvane_build" close 5000 >/dev/null 2>&1 || true
    local _
    for _ in $(seq 1 200); do
      kill -0 "$korvane_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill "$korvane_pid" 2>/dev/null || true
  fi
  wait "$korvane_pid" 2>/dev/null || true
  korvane_pid=
}

# field NAME < REPORT: the value of "NAME: value" in a probe's report.
field() { sed -n "s/^$1: //p" | head -1; }
