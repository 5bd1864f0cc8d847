#!/bin/sh
# Makes (or removes) a copy of the test run's Wine prefix whose screen has
# another DPI, for the tests that run at 144 and 192 DPI:
#   dpi_prefix.sh setup FOLDER DPI     copy $WINEPREFIX to FOLDER, set LogPixels
#   dpi_prefix.sh cleanup FOLDER       stop its server and remove it
# The copy's server and background services are started here, with their
# output in FOLDER.log, so that no test's output pipe is held by them.
set -u
action=$1
folder=$2
log="$folder.log"
case "$action" in
setup)
  dpi=$3
  [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ] || { echo "no Wine prefix to copy" >&2; exit 1; }
  if [ -d "$folder" ]; then WINEPREFIX="$folder" wineserver -k >/dev/null 2>&1; rm -rf "$folder"; fi
  # Other tests make and remove files in the prefix's temporary folders while
  # it is copied: those folders' contents are left out (the copy gets them
  # empty), and a file that vanishes elsewhere under the copy is not a failure;
  # the registry files it needs are checked for instead.
  mkdir -p "$folder" || exit 1
  (cd "$WINEPREFIX" && tar -cf - --warning=no-file-changed --warning=no-file-removed \
    --ignore-failed-read --exclude='./drive_c/users/*/Temp/*' --exclude='./drive_c/windows/temp/*' .) |
    (cd "$folder" && tar -xf -) || exit 1
  for reg in system.reg user.reg userdef.reg; do
    [ -f "$folder/$reg" ] || { echo "the copy of the prefix has no $reg" >&2; exit 1; }
  done
  export WINEPREFIX="$folder"
  {
    wineserver -p
    # The copy may predate the last registry writes of the running server.
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /t REG_SZ /d Default /f
    # A screen of that DPI has as many more pixels.
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /t REG_SZ \
      /d "$((1024 * dpi / 96))x$((768 * dpi / 96))" /f
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f
    wineboot
  } >"$log" 2>&1 </dev/null
  wine reg query 'HKCU\Control Panel\Desktop' /v LogPixels </dev/null 2>/dev/null | grep -qi "0x$(printf '%x' "$dpi")" ||
    { echo "LogPixels was not set in $folder" >&2; cat "$log" >&2; exit 1; }
  ;;
cleanup)
  if [ -d "$folder" ]; then
    WINEPREFIX="$folder" wineserver -k >/dev/null 2>&1
    rm -rf "$folder"
  fi
  rm -f "$log"
  ;;
*)
  echo "usage: dpi_prefix.sh setup FOLDER DPI | cleanup FOLDER" >&2
  exit 2
  ;;
esac
