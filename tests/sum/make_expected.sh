#!/usr/bin/env bash
# Lays out the tree that korvane-sum's console tests run in, and for each
# case of cases.sh writes what GNU coreutils gives on the same files (its
# standard output, its standard error with its program's name replaced by
# korvane-sum's, and its exit code), beside the arguments korvane-sum gets.
#   make_expected.sh TREE CASES VERSION
# Cases where the Windows view cannot agree with the Linux one (a folder's
# names with backslashes, korvane-sum's own options) spell their expected
# bytes in the table itself, from coreutils' digests.
set -uo pipefail
tree=$1
table=$2
export KORVANE_VERSION=$3
export LC_ALL=C.UTF-8
work="$tree/work"
cases="$tree/cases"
rm -rf "$tree"
mkdir -p "$work/dir/sub" "$cases"
cd "$work" || exit 1

printf abc >a
printf x >'a b'
: >empty
seq 1 400000 >big
printf 'unicode\n' >'é漢字.txt'
printf astral >'😀'
printf q >"it's"
printf dx >dir/x
printf dy >dir/sub/y

hex() { sha256sum <"$1" | cut -c1-64; }
zeros=$(printf '%064d' 0)
sha256sum a 'a b' big 'é漢字.txt' >good.sha256
{
  cat good.sha256
  echo ffff
  echo "$zeros  a"
  echo "$(hex a)  gone"
  echo "  "
  echo "  # not a comment for coreutils"
  echo "# a comment"
  echo
  echo "$(hex empty)  empty"
} >mixed.sha256
printf 'garbage\nmore garbage\n' >bad.sums
md5sum a big >md5.sums
{ sha256sum --tag a; md5sum --tag 'a b'; sha256sum --tag big; } >tagged.sums
{ echo "$(hex a)  a"; echo "not a line"; } >okbad.sums
{ echo "$(hex a)  gone"; echo "$(hex a)  gone too"; } >missing.sums
printf '\\%s  p\\nq\n\\%s  x\\\\y\n%s  a\n' "$zeros" "$zeros" "$(hex a)" >escaped.sums
sha256sum a big | sed 's/$/\r/' >crlf.sums
sha256sum a big | sed -E 's/^[0-9a-f]+/\U&/' >upper.sums
printf '\\%s  dir\\\\x\n\\%s  dir\\\\sub\\\\y\n' "$(hex dir/x)" "$(hex dir/sub/y)" >folder.sums

: >"$tree/names"
case_() { # case_ NAME KORVANE-ARGS COREUTILS-COMMAND [STDIN-FILE]
  local name=$1 kargs=$2 gnu=$3 stdin=${4:-} input=/dev/null a
  local -a args
  set -f
  eval "args=($kargs)"
  set +f
  : >"$cases/$name.argv"
  for a in "${args[@]}"; do printf '%s\0' "$a" >>"$cases/$name.argv"; done
  if [ -n "$stdin" ]; then
    input="$work/$stdin"
    cp "$input" "$cases/$name.stdin"
  fi
  (eval "$gnu") <"$input" >"$cases/$name.out" 2>"$cases/$name.err.gnu"
  echo $? >"$cases/$name.rc"
  sed -E 's/\b(md5|sha1|sha224|sha256|sha384|sha512)sum\b/korvane-sum/g; s/\bcksum\b/korvane-sum/g' \
    "$cases/$name.err.gnu" >"$cases/$name.err"
  rm -f "$cases/$name.err.gnu"
  echo "$name" >>"$tree/names"
}
# shellcheck source=cases.sh
source "$table"
echo "sum tree: $(wc -l <"$tree/names") cases"
