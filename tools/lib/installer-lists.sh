# The installer's generated lists for a program folder (sourced by
# tools/package and by the release tests, which make installers of older
# builds with them).

# An NSIS string literal of a file name (no variables expanded in it), and
# one of the file's place under the installation folder.
nsis_quote() { local s=${1//\$/\$\$}; s=${s//\"/\$\\\"}; printf '"%s"' "$s"; }
nsis_instdir() { local q; q=$(nsis_quote "${1//\//\\}"); printf '"$INSTDIR\\%s' "${q#\"}"; }

# The installer's file lists and language list for the folder $1, into $2.
write_installer_lists() {
  local image=$1 gen=$2 f d bom=$'\xef\xbb\xbf'
  mkdir -p "$gen"
  { printf '%s' "$bom"
    echo "SetOutPath \"\$INSTDIR\""
    (cd "$image" && find . -mindepth 1 -maxdepth 1 -type f -printf '%P\n' | LC_ALL=C sort) |
      while IFS= read -r f; do echo "File $(nsis_quote "$image/$f")"; done
    (cd "$image" && find . -mindepth 1 -type d -printf '%P\n' | LC_ALL=C sort) | while IFS= read -r d; do
      echo "SetOutPath $(nsis_instdir "$d")"
      (cd "$image/$d" && find . -mindepth 1 -maxdepth 1 -type f -printf '%P\n' | LC_ALL=C sort) |
        while IFS= read -r f; do echo "File $(nsis_quote "$image/$d/$f")"; done
    done
    echo "SetOutPath \"\$INSTDIR\""
  } >"$gen/install-files.nsh"
  { printf '%s' "$bom"
    (cd "$image" && find . -type f -printf '%P\n' | LC_ALL=C sort) | while IFS= read -r f; do
      echo "Delete /REBOOTOK $(nsis_instdir "$f")"
    done
    (cd "$image" && find . -mindepth 1 -type d -printf '%P\n' | LC_ALL=C sort -r) | while IFS= read -r d; do
      echo "RMDir /REBOOTOK $(nsis_instdir "$d")"
    done
  } >"$gen/uninstall-files.nsh"
  # The files this installer puts in place, by their paths under the
  # installation folder: stored with the installation, and asked about by
  # the next installer, which removes those it no longer ships.
  { printf '%s' "$bom"
    echo "!macro KORVANE_STORE_FILE_LIST KEY"
    (cd "$image" && find . -type f -printf '%P\n' | LC_ALL=C sort) | while IFS= read -r f; do
      echo "  WriteRegStr HKLM \"\${KEY}\" $(nsis_quote "${f//\//\\}") \"\""
    done
    echo "!macroend"
    echo "; \$R0: a path under the installation folder; \$R1 becomes 1 when this"
    echo "; installer ships it, else 0 (letter case aside, as Windows compares names)."
    echo "!macro KORVANE_IS_SHIPPED_FUNCTION"
    echo "Function IsShipped"
    echo "  StrCpy \$R1 1"
    (cd "$image" && find . -type f -printf '%P\n' | LC_ALL=C sort) | while IFS= read -r f; do
      echo "  StrCmp \$R0 $(nsis_quote "${f//\//\\}") shipped"
    done
    echo "  StrCpy \$R1 0"
    echo "  shipped:"
    echo "FunctionEnd"
    echo "!macroend"
  } >"$gen/shipped-files.nsh"
  { printf '%s' "$bom"
    echo "!macro KORVANE_ADD_LANGUAGES LIST"
    if [ -d "$image/Langs" ]; then
      (cd "$image/Langs" && find . -mindepth 1 -maxdepth 1 -iname '*.ini' -printf '%P\n' | LC_ALL=C sort) |
        while IFS= read -r f; do echo "  \${NSD_CB_AddString} \${LIST} $(nsis_quote "${f%.*}")"; done
    fi
    echo "!macroend"
    local first=""
    [ -d "$image/Langs" ] &&
      first=$(cd "$image/Langs" && find . -mindepth 1 -maxdepth 1 -iname '*.ini' -printf '%P\n' | LC_ALL=C sort | head -1)
    if [ -f "$image/Langs/English.ini" ]; then
      echo "!define KORVANE_DEFAULT_LANGUAGE \"English\""
    elif [ -n "$first" ]; then
      echo "!define KORVANE_DEFAULT_LANGUAGE $(nsis_quote "${first%.*}")"
    fi
  } >"$gen/languages.nsh"
}
