# The artifacts themselves: zips, checksums, headers, version resources,
# reproducibility and signatures.

# The zip holds exactly the staged program folder, in a fixed order, with
# one date on every entry.
test_zip() {
  use_build "$1"
  python3 -m zipfile -e "$zip" "$scratch/unzipped" || give_up "cannot extract $zip"
  expect_same_tree "$stage" "$scratch/unzipped"
  python3 - "$zip" <<'PY' || fail "the zip's entries are not in one order with one date"
import sys, zipfile
infos = zipfile.ZipFile(sys.argv[1]).infolist()
names = [i.filename for i in infos]
ok = names == sorted(names, key=lambda n: n.encode()) and len({i.date_time for i in infos}) == 1
sys.exit(0 if ok and infos else 1)
PY
}

# SHA256SUMS covers every artifact, in the form sha256sum -c reads.
test_checksums() {
  (cd "$package" && sha256sum --strict -c SHA256SUMS) >"$scratch/check.log" 2>&1 ||
    fail "sha256sum -c: $(cat "$scratch/check.log")"
  expect_eq "files named in SHA256SUMS" \
    "$(cd "$package" && ls Korvane-*.zip Korvane-*-setup.exe | LC_ALL=C sort)" \
    "$(sed -E 's/^[0-9a-f]{64}  //' "$package/SHA256SUMS" | LC_ALL=C sort)"
}

pe_files() { find "$stage" -type f \( -iname '*.exe' -o -iname '*.dll' \) | LC_ALL=C sort; }

# The linker writes no time stamp into the PE headers.
test_link_time_stamp() {
  use_build "$1"
  [ -f "$stage/Korvane.exe" ] || give_up "no Korvane.exe staged"
  local f stamp
  for f in $(pe_files); do
    stamp=$(python3 -c '
import struct, sys
d = open(sys.argv[1], "rb").read()
pe = struct.unpack_from("<I", d, 0x3C)[0]
assert d[pe:pe + 4] == b"PE\0\0"
print(struct.unpack_from("<I", d, pe + 8)[0])' "$f") || { fail "$f is no PE file"; continue; }
    expect_eq "time stamp of $(basename "$f")" 0 "$stamp"
  done
}

# The program, the library and the installer carry complete version
# resources with the version of app/res/Version.h.
test_version_resources() {
  use_build "$1"
  [ -f "$stage/Korvane.exe" ] || give_up "no Korvane.exe staged"
  local f info key
  for f in $(pe_files) "$setup"; do
    info=$(python3 "$root/tests/release/version_info.py" "$f") || { fail "$f has no version resource"; continue; }
    for key in CompanyName FileDescription FileVersion ProductName ProductVersion LegalCopyright OriginalFilename; do
      grep -qE "^$key=.+" <<<"$info" || fail "$(basename "$f") has no $key"
    done
    expect_eq "$(basename "$f") version" "$version" "$(sed -n 's/^FixedFileVersion=//p' <<<"$info")"
    expect_eq "$(basename "$f") FileVersion" "$version" "$(sed -n 's/^FileVersion=//p' <<<"$info")"
    expect_eq "$(basename "$f") ProductVersion" "$version" "$(sed -n 's/^ProductVersion=//p' <<<"$info")"
    expect_eq "$(basename "$f") CompanyName" "$company" "$(sed -n 's/^CompanyName=//p' <<<"$info")"
    expect_eq "$(basename "$f") OriginalFilename" "$(basename "$f")" "$(sed -n 's/^OriginalFilename=//p' <<<"$info")"
  done
}

# Two builds of the same sources in two folders give the same bytes.
test_reproducible() {
  "$root/tools/package" --check >"$scratch/check.log" 2>&1 ||
    fail "tools/package --check: $(tail -30 "$scratch/check.log")"
  grep -q '^same: Korvane-.*-x64-setup.exe$' "$scratch/check.log" ||
    fail "tools/package --check compared no installer: $(tail -30 "$scratch/check.log")"
}

# With a certificate and key given, the program, the library and the
# installers are signed; without, nothing is.
test_signatures() {
  cd "$scratch" || give_up "no scratch folder"
  openssl req -x509 -newkey rsa:2048 -nodes -keyout key.pem -out cert.pem -days 2 \
    -subj "/CN=Korvane throw-away test signer" -addext "extendedKeyUsage=codeSigning" >/dev/null 2>&1 ||
    give_up "openssl could not make a certificate"
  KORVANE_SIGN_CERT="$scratch/cert.pem" KORVANE_SIGN_KEY="$scratch/key.pem" \
    "$root/tools/package" --out "$scratch/signed" >package.log 2>&1 ||
    give_up "tools/package with a certificate: $(tail -20 package.log)"
  local arch f signed=()
  for arch in x64 x86; do
    signed+=("$scratch/signed/Korvane-$version-$arch-setup.exe")
    python3 -m zipfile -e "$scratch/signed/Korvane-$version-$arch.zip" "$scratch/$arch"
    [ -f "$scratch/$arch/Korvane.exe" ] || fail "no Korvane.exe in the signed $arch zip"
    for f in $(find "$scratch/$arch" -type f \( -iname '*.exe' -o -iname '*.dll' \) | LC_ALL=C sort); do
      signed+=("$f")
    done
  done
  for f in "${signed[@]}"; do
    osslsigncode verify -CAfile cert.pem -in "$f" >verify.log 2>&1 ||
      fail "signature of $f: $(tail -5 verify.log)"
    grep -q 'Message digest algorithm *: SHA256' verify.log || fail "$f is not signed with SHA-256"
  done
  # A changed byte breaks the signature.
  cp "${signed[0]}" tampered.exe
  printf '\x55' | dd of=tampered.exe bs=1 seek=4096 conv=notrunc 2>/dev/null
  cmp -s "${signed[0]}" tampered.exe && printf '\xaa' | dd of=tampered.exe bs=1 seek=4096 conv=notrunc 2>/dev/null
  osslsigncode verify -CAfile cert.pem -in tampered.exe >/dev/null 2>&1 &&
    fail "a changed installer still verifies"
  # The release of the test run was made without a certificate.
  grep -q 'no signing certificate given' package.log && fail "the signed run says it signs nothing"
  for f in "$package"/Korvane-*-setup.exe "$package_build"/*/stage/Korvane.exe; do
    [ -f "$f" ] || continue
    osslsigncode verify -CAfile cert.pem -in "$f" >/dev/null 2>&1 && fail "$f is signed although no certificate was given"
  done
}
