# The installers under Wine, silent (/S): what a user gets installed, the
# upgrade over an older build, and what the uninstaller leaves.

# install_and_uninstall [FOLDER]: installs into FOLDER (the default folder
# when empty), checks the installation, the installed program and then the
# uninstallation.
install_and_uninstall() {
  local asked=${1:-} rc
  clean_machine
  cleanups+=(clean_machine)
  accept_agreement
  if [ -n "$asked" ]; then run_setup "$setup" "$asked"; else run_setup "$setup"; fi
  rc=$?
  expect_eq "exit code of the setup" 0 "$rc"
  local dir=${asked:-$default_dir}
  local unix
  unix=$(unix_path "$dir")
  [ -d "$unix" ] || give_up "nothing was installed in $dir: $(cat "$scratch/setup.log")"

  expect_installed_as_staged "$unix"

  [ -f "$shortcut_file" ] || fail "no Start-menu shortcut $shortcut"
  grep -qaF 'Korvane.exe' "$shortcut_file" ||
    iconv -f UTF-16LE -t UTF-8 "$shortcut_file" 2>/dev/null | grep -qaF 'Korvane.exe' ||
    fail "the shortcut does not lead to Korvane.exe"

  local size_kb
  size_kb=$(( ($(find "$stage" -type f -printf '%s\n' | awk '{s += $1} END {print s + 0}') + 1023) / 1024 ))
  local entry
  entry=$(reg_values "$uninstall_key")
  [ -n "$entry" ] || fail "no entry under Add or remove programs"
  local expected name
  while IFS='|' read -r name expected; do
    expect_eq "uninstall entry $name" "$expected" "$(awk -F'\t' -v n="$name" '$1 == n { print $2 }' <<<"$entry")"
  done <<EXPECTED
DisplayVersion|$version
Publisher|$company
DisplayIcon|"$dir\\Korvane.exe",0
InstallLocation|$dir
UninstallString|"$dir\\uninstall.exe"
QuietUninstallString|"$dir\\uninstall.exe" /S
EstimatedSize|$size_kb
NoModify|1
NoRepair|1
EXPECTED
  grep -qE '^DisplayName	.*Korvane' <<<"$entry" || fail "the uninstall entry has no DisplayName naming Korvane"

  # The Explorer integration is registered, and the Settings dialog will
  # show it; the language is the default one.
  handler_key_exists || fail "the context-menu handler key is missing after the installation"
  expect_eq "ShellExtensionEnabled after a first installation" 1 \
    "$(reg_value "$settings_key" ShellExtensionEnabled)"
  expect_eq "cbLang after a first installation" English "$(reg_value "$settings_key" cbLang)"

  expect_hashes_a_file "$dir\\Korvane.exe"

  uninstall "$dir"
  [ ! -e "$unix" ] || fail "files left in $dir"
  [ ! -e "$shortcut_file" ] || fail "the shortcut is left"
  reg_key_exists "$uninstall_key" && fail "the uninstall entry is left"
  handler_key_exists && fail "the context-menu handler key is left"
  expect_eq "EulaAccepted kept by the uninstaller" 1 "$(reg_value "$settings_key" EulaAccepted)"
}

test_install_default_folder() {
  use_build "$1"
  install_and_uninstall
}

# Blanks and characters outside the ANSI code page in the folder's name.
test_install_unicode_folder() {
  use_build "$1"
  install_and_uninstall 'C:\Korvane Prüfung Ωμέγα 測試'
}

# An older build installed and in use: a running Korvane keeps the setup
# from replacing anything; once it is closed the setup upgrades in place
# and keeps the user's settings; the library is registered again only when
# the user keeps the integration switched on.
test_upgrade() {
  use_build "$1"
  clean_machine
  cleanups+=(clean_machine)
  local old=0.9.0.0 rc
  makensis -V1 -INPUTCHARSET UTF8 -DVERSION=$old -DARCH="$arch" -DSTAGE="$package_build/$arch/image" \
    -DLISTS="$package_build/$arch/nsis" -DOUTFILE="$scratch/old-setup.exe" -DESTIMATED_SIZE_KB=1 \
    "$root/tools/installer/Korvane.nsi" >"$scratch/makensis.log" 2>&1 ||
    give_up "cannot make the older installer: $(cat "$scratch/makensis.log")"
  accept_agreement
  run_setup "$scratch/old-setup.exe"
  rc=$?
  expect_eq "exit code of the older setup" 0 "$rc"
  expect_eq "version installed first" "$old" "$(reg_value "$uninstall_key" DisplayVersion)"
  local dir=$default_dir
  local unix
  unix=$(unix_path "$dir")
  cp "$unix/uninstall.exe" "$scratch/old-uninstall.exe"

  # The user runs the older build and changes settings.
  start_korvane "$dir\\Korvane.exe"
  bounded 90 "$loader" "$probe" show 60000 >/dev/null 2>"$scratch/probe.log" </dev/null ||
    give_up "the older Korvane did not start: $(cat "$scratch/probe.log")"
  reg_set "$settings_key" MD5 REG_DWORD 0
  reg_set "$settings_key" cbLang REG_SZ 'Français'
  reg_set "$settings_key" ShellExtensionEnabled REG_DWORD 0
  if [ -f "$unix/Ferrulet.dll" ]; then
    bounded 60 "$loader" regsvr32 /u /s "$dir\\Ferrulet.dll" >/dev/null 2>&1 </dev/null
    handler_key_exists && give_up "regsvr32 /u left the handler key"
  fi

  run_setup "$setup"
  rc=$?
  [ "$rc" -ne 0 ] || fail "the setup succeeded while Korvane was running"
  expect_eq "version installed while Korvane runs" "$old" "$(reg_value "$uninstall_key" DisplayVersion)"
  cmp -s "$scratch/old-uninstall.exe" "$unix/uninstall.exe" || fail "the uninstaller was replaced while Korvane ran"
  stop_korvane

  run_setup "$setup"
  rc=$?
  expect_eq "exit code of the upgrade" 0 "$rc"
  expect_eq "version after the upgrade" "$version" "$(reg_value "$uninstall_key" DisplayVersion)"
  expect_eq "folder after the upgrade" "$dir" "$(reg_value "$uninstall_key" InstallLocation)"
  cmp -s "$scratch/old-uninstall.exe" "$unix/uninstall.exe" && fail "the upgrade kept the older uninstaller"
  expect_installed_as_staged "$unix"
  expect_eq "MD5 kept" 0 "$(reg_value "$settings_key" MD5)"
  expect_eq "cbLang kept" 'Français' "$(reg_value "$settings_key" cbLang)"
  expect_eq "ShellExtensionEnabled kept" 0 "$(reg_value "$settings_key" ShellExtensionEnabled)"
  handler_key_exists && fail "the upgrade registered the library the user had switched off"

  # The same version again, with the integration switched on.
  reg_set "$settings_key" ShellExtensionEnabled REG_DWORD 1
  run_setup "$setup"
  rc=$?
  expect_eq "exit code of the setup over the same version" 0 "$rc"
  [ ! -f "$unix/Ferrulet.dll" ] || handler_key_exists ||
    fail "the setup did not register the library the user has switched on"
  expect_eq "MD5 kept over the same version" 0 "$(reg_value "$settings_key" MD5)"

  uninstall "$dir"
  expect_eq "MD5 kept by the uninstaller" 0 "$(reg_value "$settings_key" MD5)"
}

# An older build that shipped files this one does not: the upgrade removes
# them (and the folders they leave empty), and keeps every file the user put
# in the program folder, also one in a folder the older build made.
test_upgrade_retires_files() {
  use_build "$1"
  clean_machine
  cleanups+=(clean_machine)
  source "$root/tools/lib/installer-lists.sh"
  local old_image="$scratch/old-image" rc
  cp -a "$package_build/$arch/image" "$old_image"
  echo retired >"$old_image/Retired notes.txt"
  mkdir -p "$old_image/Docs" "$old_image/Help/Pictures"
  echo manual >"$old_image/Docs/Manual.txt"
  echo index >"$old_image/Help/Pictures/Index.txt"
  cp "$old_image/Langs/English.ini" "$old_image/Langs/Klingon.ini"
  write_installer_lists "$old_image" "$scratch/old-nsis"
  makensis -V1 -INPUTCHARSET UTF8 -DVERSION=0.9.0.0 -DARCH="$arch" -DSTAGE="$old_image" \
    -DLISTS="$scratch/old-nsis" -DOUTFILE="$scratch/old-setup.exe" -DESTIMATED_SIZE_KB=1 \
    "$root/tools/installer/Korvane.nsi" >"$scratch/makensis.log" 2>&1 ||
    give_up "cannot make the older installer: $(cat "$scratch/makensis.log")"
  accept_agreement
  run_setup "$scratch/old-setup.exe"
  rc=$?
  expect_eq "exit code of the older setup" 0 "$rc"
  local dir=$default_dir unix
  unix=$(unix_path "$dir")
  [ -f "$unix/Retired notes.txt" ] && [ -f "$unix/Help/Pictures/Index.txt" ] ||
    give_up "the older build did not install its extra files: $(cd "$unix" && find . | head -20)"

  # The user's own files beside the program's.
  local own=("My notes.txt" "Langs/Mine.ini" "Docs/Mine.txt")
  local f
  for f in "${own[@]}"; do echo "the user's" >"$unix/$f"; done

  run_setup "$setup"
  rc=$?
  expect_eq "exit code of the upgrade" 0 "$rc"
  expect_eq "version after the upgrade" "$version" "$(reg_value "$uninstall_key" DisplayVersion)"
  for f in "Retired notes.txt" "Langs/Klingon.ini" "Docs/Manual.txt" "Help"; do
    [ ! -e "$unix/$f" ] || fail "the upgrade left $f, which the new build does not ship"
  done
  for f in "${own[@]}"; do
    expect_eq "the user's $f after the upgrade" "the user's" "$(cat "$unix/$f" 2>/dev/null)"
  done
  # Besides them, the folder is the new build's.
  for f in "${own[@]}"; do rm -f "$unix/$f"; done
  rmdir "$unix/Docs" 2>/dev/null || fail "Docs holds more than the user's file"
  expect_installed_as_staged "$unix"

  # The new installation's list is the new build's: the same version again
  # removes nothing, and the uninstaller leaves nothing behind.
  run_setup "$setup"
  rc=$?
  expect_eq "exit code of the setup over the same version" 0 "$rc"
  expect_installed_as_staged "$unix"
  uninstall "$dir"
}

# class_library: the library that the build in use has registered for the
# handler's class, read by that build's own probe (its own registry view);
# fails when the class is not registered in that view.
class_library() {
  local shown
  shown=$(bounded 60 "$loader" "$probe" key "CLSID\\$handler_clsid\\InprocServer32" 2>/dev/null </dev/null) || return 1
  sed -nE 's/^default: //p' <<<"$shown" | tr -d '\r'
}

# Both builds installed side by side share the handler key and keep their
# classes in their own views: uninstalling either leaves the other one's
# entry whole; uninstalling both leaves nothing.
#   test_side_by_side ARCH: ARCH is installed second and uninstalled first.
test_side_by_side() {
  local second=$1 first first_dir second_dir rc arch_now
  if [ "$second" = x64 ]; then first=x86; else first=x64; fi
  for arch_now in "$first" "$second"; do
    use_build "$arch_now"
    clean_machine
    cleanups+=("use_build $arch_now; clean_machine")
    accept_agreement
    run_setup "$setup"
    rc=$?
    expect_eq "exit code of the $arch_now setup" 0 "$rc"
  done
  use_build "$first"; first_dir=$default_dir
  use_build "$second"; second_dir=$default_dir
  handler_key_exists || give_up "no handler key with both builds installed"
  use_build "$first"
  expect_eq "$first class" "$first_dir\\Ferrulet.dll" "$(class_library)"
  use_build "$second"
  expect_eq "$second class" "$second_dir\\Ferrulet.dll" "$(class_library)"

  uninstall "$second_dir"
  handler_key_exists || fail "uninstalling the $second build removed the handler key of the $first build"
  class_library >/dev/null && fail "the $second class is left after its uninstallation"
  use_build "$first"
  expect_eq "$first class after the $second uninstallation" "$first_dir\\Ferrulet.dll" "$(class_library)"

  uninstall "$first_dir"
  handler_key_exists && fail "the handler key is left after both uninstallations"
  class_library >/dev/null && fail "the $first class is left after its uninstallation"
  use_build "$second"
  class_library >/dev/null && fail "the $second class came back"
  return 0
}

# The file association. The extensions are those of hash/DigestKind.h's table.
checksum_extensions=(.md5 .sha1 .sha256 .sha384 .sha512)
file_exts_key='Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts'

# progid_of_build: the ProgID the installer of the build in use registers.
progid_of_build() {
  if [ "$arch" = x64 ]; then echo Korvane.ChecksumFile; else echo Korvane.x86.ChecksumFile; fi
}
# class_default PATH: the default text of HKCR\PATH as the build's own
# programs read it (the shell's merged view), or fails when there is none.
class_default() {
  local shown
  shown=$(bounded 60 "$loader" "$probe" key "$1" 2>/dev/null </dev/null) || return 1
  sed -nE 's/^default: //p' <<<"$shown" | tr -d '\r'
}
# has_open_with EXT: our ProgID is listed under the extension's
# OpenWithProgids, as the build's own programs read it.
has_open_with() {
  bounded 60 "$loader" "$probe" value "$1\\OpenWithProgids" "$(progid_of_build)" >/dev/null 2>&1 </dev/null
}
# What these tests set and what the installers may have left: the
# extensions' keys, both builds' ProgIDs and the user's choice they make.
clean_associations() {
  local key
  for key in "${checksum_extensions[@]}" Korvane.ChecksumFile Korvane.x86.ChecksumFile; do
    bounded 60 "$wine64" reg delete "HKLM\\Software\\Classes\\$key" /f /reg:64 >/dev/null 2>&1 </dev/null
    bounded 60 "$wine64" reg delete "HKLM\\Software\\Classes\\$key" /f /reg:32 >/dev/null 2>&1 </dev/null
  done
  bounded 60 "$wine64" reg delete "HKCU\\$file_exts_key\\.sha384" /f >/dev/null 2>&1 </dev/null
  return 0
}

# A silent installation associates the checksum extensions: the ProgID's
# command is what the shell runs, and run so on a real .sha256 file it opens
# the installed program's Check checksums window with that file. A default
# of another program (.sha1) and the user's own choice (.sha384) are kept.
# The uninstaller removes ours and nothing else; /NOASSOC leaves it out.
test_association() {
  use_build "$1"
  local progid rc dir=$default_dir ext
  progid=$(progid_of_build)
  clean_machine
  clean_associations
  cleanups+=(clean_machine clean_associations)
  accept_agreement
  bounded 60 "$wine64" reg add 'HKLM\Software\Classes\.sha1' /ve /d Other.Sha1File /f /reg:64 \
    >/dev/null 2>&1 </dev/null || give_up "could not set another program's default"
  bounded 60 "$wine64" reg add "HKCU\\$file_exts_key\\.sha384\\UserChoice" /v ProgId /d Other.Sha384File /f \
    >/dev/null 2>&1 </dev/null || give_up "could not set the user's choice"

  run_setup "$setup"
  rc=$?
  expect_eq "exit code of the setup" 0 "$rc"
  local command="\"$dir\\Korvane.exe\" /check \"%1\""
  expect_eq "open command of $progid" "$command" "$(class_default "$progid\\shell\\open\\command")"
  expect_eq "icon of $progid" "\"$dir\\Korvane.exe\",0" "$(class_default "$progid\\DefaultIcon")"
  class_default "$progid" >/dev/null || fail "$progid has no friendly name"
  for ext in .md5 .sha256 .sha512; do
    expect_eq "default of $ext" "$progid" "$(class_default "$ext")"
  done
  expect_eq "another program's default of .sha1" Other.Sha1File "$(class_default .sha1)"
  class_default .sha384 >/dev/null && fail "the default of .sha384 was set over the user's choice"
  for ext in "${checksum_extensions[@]}"; do
    has_open_with "$ext" || fail "$progid is not in OpenWithProgids of $ext"
  done

  # Opened as the shell opens it: the command with %1 replaced.
  local folder="$scratch/a download" sums
  mkdir -p "$folder"
  printf 'abc' >"$folder/tool.bin"
  (cd "$folder" && sha256sum --binary tool.bin >release.sha256)
  sums=$(windows_path "$folder/release.sha256")
  bounded 300 "$loader" "$probe" run "${command//%1/$sums}" 240000 >"$scratch/run.log" 2>&1 </dev/null &
  local run_pid=$!
  local shown
  shown=$(bounded 150 "$loader" "$probe" check-shown 120000 2>"$scratch/probe.log" </dev/null) ||
    fail "no Check checksums window: $(cat "$scratch/probe.log")"
  expect_eq "checksum file in the Check checksums window" "$sums" \
    "$(sed -nE 's/^edList: //p' <<<"$shown" | tr -d '\r')"
  bounded 90 "$loader" "$probe" close 30000 >/dev/null 2>&1 </dev/null || fail "the main window did not close"
  wait "$run_pid"
  rc=$?
  expect_eq "exit code of the program the open command started" 0 "$rc"

  uninstall "$dir"
  class_default "$progid\\shell\\open\\command" >/dev/null && fail "$progid is left"
  for ext in .md5 .sha256 .sha512 .sha384; do
    class_default "$ext" >/dev/null && fail "the default of $ext is left: $(class_default "$ext")"
  done
  expect_eq "another program's default of .sha1 after the uninstallation" Other.Sha1File "$(class_default .sha1)"
  for ext in "${checksum_extensions[@]}"; do
    has_open_with "$ext" && fail "$progid is left in OpenWithProgids of $ext"
  done
  expect_eq "the user's choice after the uninstallation" Other.Sha384File \
    "$(bounded 60 "$wine64" reg query "HKCU\\$file_exts_key\\.sha384\\UserChoice" /v ProgId 2>/dev/null </dev/null |
      sed -nE 's/.*REG_SZ[[:space:]]+//p' | tr -d '\r')"

  # /NOASSOC: no association at all.
  bounded 120 "$wine32" "$setup" /S /NOASSOC >"$scratch/setup.log" 2>&1 </dev/null
  rc=$?
  expect_eq "exit code of the setup with /NOASSOC" 0 "$rc"
  class_default "$progid" >/dev/null && fail "/NOASSOC registered $progid"
  class_default .md5 >/dev/null && fail "/NOASSOC made a default for .md5"
  has_open_with .sha256 && fail "/NOASSOC listed $progid for .sha256"
  uninstall "$dir"
  return 0
}
