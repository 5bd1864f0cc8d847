# Sourced by tools/package and the release tests: the version and the maker
# as app/res/Version.h defines them. Sets korvane_version ("3.6.0.0") and
# korvane_company for the source tree $1.
korvane_read_version() {
  local header="$1/app/res/Version.h" part numbers=()
  for part in MAJOR MINOR PATCH BUILD; do
    numbers+=("$(sed -nE "s/^#define KORVANE_VERSION_$part ([0-9]+)$/\\1/p" "$header")")
  done
  korvane_version=$(IFS=.; echo "${numbers[*]}")
  korvane_company=$(sed -nE 's/^#define KORVANE_COMPANY_NAME "(.*)"$/\1/p' "$header")
  [[ "$korvane_version" =~ ^[0-9]+\.[0-9]+\.[0-9]+\.[0-9]+$ ]] && [ -n "$korvane_company" ]
}
