# Helpers of the release tests, sourced by run-test. They read the release
# that tools/package made (KORVANE_PACKAGE_DIR, its build folders in
# KORVANE_PACKAGE_DIR.build) and use the Wine prefix and display of the
# test run (WINEPREFIX, DISPLAY).

failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }
expect_eq() { # expect_eq WHAT EXPECTED ACTUAL
  [ "$2" = "$3" ] || fail "$1: expected '$2', got '$3'"
}
# Ends a test that cannot go on.
give_up() { fail "$*"; exit 1; }
# bounded SECONDS COMMAND...: the command, stopped after SECONDS (exit code 124).
bounded() { timeout -k 5 "$@"; }

root=$KORVANE_ROOT
package=$KORVANE_PACKAGE_DIR
package_build="$KORVANE_PACKAGE_DIR.build"
source "$root/tools/lib/wine-env.sh"
export WINEDEBUG=-all LC_ALL=C.UTF-8
# The 64-bit loader runs the registry tools (they see both views); the
# installers are 32-bit programs, for either build.
wine64=$(wine_loader x64)
wine32=$(wine_loader x86)

source "$root/tools/lib/version.sh"
korvane_read_version "$root" || give_up "no version in app/res/Version.h"
version=$korvane_version company=$korvane_company

if [ -n "${KORVANE_TMP:-}" ]; then
  scratch=$(mktemp -d -p "$KORVANE_TMP" korvane-release.XXXXXX)
else
  scratch=$(mktemp -d -t korvane-release.XXXXXX)
fi
cleanups=()
on_exit() {
  local i
  for ((i = ${#cleanups[@]} - 1; i >= 0; i--)); do eval "${cleanups[$i]}" || true; done
  rm -rf "$scratch"
}
trap on_exit EXIT

# use_build x64|x86: the loader, the registry view and the folders of a build.
use_build() {
  arch=$1
  loader=$(wine_loader "$arch")
  stage="$package_build/$arch/stage"
  setup="$package/Korvane-$version-$arch-setup.exe"
  zip="$package/Korvane-$version-$arch.zip"
  probe="$root/out/build/$arch/tests/e2e/korvane-probe.exe"
  if [ "$arch" = x64 ]; then
    view=64 software='SOFTWARE' default_dir='C:\Program Files\Korvane' shortcut=Korvane
  else
    view=32 software='SOFTWARE\Wow6432Node' default_dir='C:\Program Files (x86)\Korvane' shortcut='Korvane (x86)'
  fi
  settings_key="$software\\Vellumark\\Korvane"
  uninstall_key="$software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Korvane"
  shortcut_file="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$shortcut.lnk"
  [ -d "$stage" ] && [ -f "$setup" ] || give_up "no $arch release: run tools/package first"
}

# The Unix path of a Windows path on drive C: or Z:.
unix_path() {
  local p=${1//\\//}
  case "$p" in
    [cC]:*) echo "$WINEPREFIX/drive_c${p:2}" ;;
    [zZ]:*) echo "${p:2}" ;;
    *) echo "$p" ;;
  esac
}
windows_path() { local p=${1//\//\\}; echo "Z:$p"; }

# Registry under HKLM (paths below it, 64-bit view names: the 32-bit view is
# SOFTWARE\Wow6432Node). reg.exe prints in the ANSI code page, so values are
# read from a UTF-16 export instead.
reg_values() { # reg_values KEY: "name<TAB>value" lines, nothing when absent
  local file="$scratch/export.reg"
  rm -f "$file"
  bounded 60 "$wine64" regedit /E "$file" "HKEY_LOCAL_MACHINE\\$1" >/dev/null 2>&1 </dev/null
  [ -f "$file" ] && python3 "$root/tests/release/reg_values.py" "$file"
}
reg_key_exists() { # reg_key_exists KEY
  bounded 60 "$wine64" reg query "HKLM\\$1" /reg:64 >/dev/null 2>&1 </dev/null
}
reg_value() { # reg_value KEY NAME: the value, or fails when absent
  reg_values "$1" | awk -F'\t' -v n="$2" 'tolower($1) == tolower(n) { print $2; found = 1 } END { exit !found }'
}
reg_set() { # reg_set KEY NAME REG_DWORD|REG_SZ DATA
  bounded 60 "$wine64" reg add "HKLM\\$1" /v "$2" /t "$3" /d "$4" /f /reg:64 >/dev/null 2>&1 </dev/null ||
    fail "could not store $2 under $1"
}
reg_delete_key() {
  bounded 60 "$wine64" reg delete "HKLM\\$1" /f /reg:64 >/dev/null 2>&1 </dev/null || true
}
# The Explorer context-menu handler key that registering Ferrulet.dll makes,
# and the handler's class that it names (kept in each build's own view).
handler_clsid='{04F79B61-83CE-4AFA-A9BF-E54536930333}'
handler_key_exists() {
  bounded 60 "$wine64" reg query 'HKCR\*\shellex\ContextMenuHandlers\Quenfold' /reg:64 >/dev/null 2>&1 </dev/null
}

# Each install test starts and ends on a machine without Korvane: no
# installation of the build, no settings, no handler key.
clean_machine() {
  local dir
  dir=$(reg_value "$uninstall_key" InstallLocation 2>/dev/null) &&
    [ -f "$(unix_path "$dir")/uninstall.exe" ] && uninstall "$dir" quiet
  reg_delete_key "$uninstall_key"
  reg_delete_key "$settings_key"
  if handler_key_exists; then
    bounded 60 "$wine64" reg delete 'HKCR\*\shellex\ContextMenuHandlers\Quenfold' /f /reg:64 >/dev/null 2>&1 </dev/null
  fi
}

# run_setup SETUP [FOLDER]: a silent installation, into FOLDER if given; its
# exit code. NSIS takes everything after /D= up to the end of the command
# line, unquoted, so a folder with blanks goes in as words of its own.
run_setup() {
  local args=(/S)
  if [ $# -gt 1 ]; then
    local words
    read -r -a words <<<"$2"
    args+=("/D=${words[0]}" "${words[@]:1}")
  fi
  bounded 120 "$wine32" "$1" "${args[@]}" >"$scratch/setup.log" 2>&1 </dev/null
}

# uninstall FOLDER [quiet]: the silent uninstaller of the installation in
# FOLDER. It runs on from a copy of itself, so this waits until it has
# removed the folder (a bounded wait: the test fails after it).
uninstall() {
  local dir=$1 unix
  unix=$(unix_path "$dir")
  bounded 120 "$wine32" "$dir\\uninstall.exe" /S >"$scratch/uninstall.log" 2>&1 </dev/null ||
    { [ $# -gt 1 ] || fail "the uninstaller failed"; return 1; }
  local i
  for i in $(seq 1 300); do
    [ -e "$unix" ] || break
    sleep 0.2
  done
  # The copy may still be closing: let it end before the next step.
  sleep 1
  [ -e "$unix" ] && { [ $# -gt 1 ] || fail "the uninstaller left $dir: $(cd "$unix" && find . | head)"; return 1; }
  return 0
}

# The program's agreement is accepted beforehand, as on a machine where the
# user accepted it, so that the installed program shows its main window.
accept_agreement() { reg_set "$settings_key" EulaAccepted REG_DWORD 1; }

# start_korvane EXE [ARGUMENT]: starts the program; its pid in korvane_pid.
start_korvane() {
  "$loader" "$@" >"$scratch/korvane.log" 2>&1 </dev/null &
  korvane_pid=$!
  cleanups+=("stop_korvane")
}
# Closes the program's main window and waits (bounded) for it to end.
stop_korvane() {
  [ -n "${korvane_pid:-}" ] || return 0
  bounded 90 "$loader" "$probe" close 5000 >/dev/null 2>&1 </dev/null || true
  local i
  for i in $(seq 1 150); do
    kill -0 "$korvane_pid" 2>/dev/null || break
    sleep 0.2
  done
  if kill -0 "$korvane_pid" 2>/dev/null; then
    fail "Korvane did not end when its window was closed"
    kill "$korvane_pid" 2>/dev/null
  fi
  wait "$korvane_pid" 2>/dev/null
  korvane_pid=
}

# expect_hashes_a_file EXE: the program started on a file shows the file's
# MD5 (as the system computes it) in its window.
expect_hashes_a_file() {
  local file="$scratch/sample file.bin"
  head -c 70001 /dev/urandom >"$file"
  local md5
  md5=$(md5sum "$file" | cut -d' ' -f1 | tr a-f A-F)
  start_korvane "$1" "$(windows_path "$file")"
  local shown
  shown=$(bounded 150 "$loader" "$probe" show 120000 2>"$scratch/probe.log" </dev/null) ||
    fail "the installed Korvane showed no finished run: $(cat "$scratch/probe.log")"
  expect_eq "MD5 shown by the installed Korvane" "$md5" \
    "$(sed -nE 's/^edGenerateMD5FileChecksum: ([0-9A-Fa-f]*).*/\1/p' <<<"$shown" | tr -d '\r')"
  stop_korvane
}

# expect_installed_as_staged FOLDER: FOLDER (Unix path) holds the staged
# program folder and the uninstaller, nothing else.
expect_installed_as_staged() {
  [ -f "$1/uninstall.exe" ] || fail "no uninstall.exe in $1"
  rm -rf "$scratch/installed"
  mkdir "$scratch/installed" && cp -a "$1/." "$scratch/installed/" && rm -f "$scratch/installed/uninstall.exe"
  expect_same_tree "$stage" "$scratch/installed"
}

# expect_same_tree A B: the same files with the same bytes (and nothing else).
expect_same_tree() {
  local listing_a listing_b
  listing_a=$(cd "$1" && find . -mindepth 1 | LC_ALL=C sort)
  listing_b=$(cd "$2" && find . -mindepth 1 | LC_ALL=C sort)
  expect_eq "files in $2" "$listing_a" "$listing_b"
  diff -r "$1" "$2" >"$scratch/diff.log" 2>&1 || fail "contents differ: $(head -5 "$scratch/diff.log")"
}
