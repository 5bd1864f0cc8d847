#!/usr/bin/env bash
# The README's first command on a machine without a display: `tools/run FILE`
# (`tools/run --x86 FILE` for the i386 build) makes a fresh Wine prefix of its
# own, presses Accept on the licence agreement for the user and says so, and
# ends with the size text and the digests of FILE printed, exit code 0,
# leaving nothing of its own behind.
#   headless_run_test.sh x64|x86
set -uo pipefail
build=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d -t korvane-headless.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }
expect_eq() { [ "$2" = "$3" ] || fail "$1: expected '$2', got '$3'"; }

file="$scratch/sample file.bin"
head -c 1000003 /dev/urandom >"$file"
args=()
[ "$build" = x86 ] && args=(--x86)
mkdir "$scratch/tmp"
touch "$scratch/started"
rc=0
# As at a fresh login without a display: nothing of this test run's own
# display, prefix or scratch folder; the run's temporary folder goes into
# one of the test's, to see that it is removed.
timeout -k 10 240 env -u DISPLAY -u WINEPREFIX -u KORVANE_TMP TMPDIR="$scratch/tmp" \
  "$root/tools/run" "${args[@]}" "$file" >"$scratch/out" 2>"$scratch/err" </dev/null || rc=$?
echo "--- tools/run ${args[*]} FILE: exit code $rc; its output:"
cat "$scratch/out" "$scratch/err"
echo "---"
[ "$rc" -ne 124 ] && [ "$rc" -ne 137 ] || fail "tools/run did not end within 240 s"
expect_eq "exit code of tools/run" 0 "$rc"

field() { sed -nE "s/^$1: (.*)$/\1/p" "$scratch/out"; }
expect_eq "the file shown" "Z:${file//\//\\}" "$(field Edit1)"
case "$(field edCalculateFileSize)" in
  *"(1,000,003 bytes)") ;;
  *) fail "size text: expected it to end in '(1,000,003 bytes)', got '$(field edCalculateFileSize)'" ;;
esac
# Each digest the window shows is that of the file (uppercase hex); a fresh
# machine shows MD5 and SHA-1.
shown=0
for a in MD5:md5sum SHA1:sha1sum SHA256:sha256sum SHA384:sha384sum SHA512:sha512sum; do
  name=${a%%:*} tool=${a#*:}
  got=$(field "edGenerate${name}FileChecksum")
  [ -n "$got" ] || continue
  shown=$((shown + 1))
  expect_eq "$name shown" "$("$tool" "$file" | cut -d' ' -f1 | tr a-f A-F)" "$got"
done
[ -n "$(field edGenerateMD5FileChecksum)" ] || fail "no MD5 shown"
[ -n "$(field edGenerateSHA1FileChecksum)" ] || fail "no SHA-1 shown"

grep -q "licence agreement.*accepted on your behalf.*out/$build/Eula.rtf" "$scratch/err" ||
  fail "tools/run did not say that it accepted the licence agreement, and where its text is"
[ -f "$root/out/$build/Eula.rtf" ] || fail "no out/$build/Eula.rtf, which tools/run points to"

# The screenshot is the main window as painted, its title bar included (Wine
# draws it on its desktop window): many colours, and more than one in the
# title bar's rows.
png="$root/out/$build/screenshot.png"
if [ "$png" -nt "$scratch/started" ]; then
  read -r width height colours <<<"$(convert "$png" -format '%w %h %k' info: 2>/dev/null)"
  [ "${width:-0}" -gt 300 ] && [ "${height:-0}" -gt 200 ] || fail "screenshot of ${width}x${height}"
  [ "${colours:-0}" -gt 16 ] || fail "screenshot of ${colours:-no} colours"
  title=$(convert "$png" -crop "x16+0+2" +repage -format '%k' info: 2>/dev/null)
  [ "${title:-0}" -gt 1 ] || fail "screenshot without a title bar (one colour in its top rows)"
else
  fail "no new out/$build/screenshot.png"
fi

left=$(ls -A "$scratch/tmp")
[ -z "$left" ] || fail "tools/run left behind: $left"

[ "$failures" -eq 0 ] || { echo "headless run ($build): $failures check(s) failed" >&2; exit 1; }
echo "headless run ($build): passed ($shown digests checked)"
