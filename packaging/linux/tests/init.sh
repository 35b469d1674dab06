# shellcheck shell=bash
# Sourced by the Linux package tests for what they share: one failure line, the packages built
# twice, each format's name for the program's processor, and the run of a program against the
# transcript of 20, 60 and 0.5. The sourcing test stops at any failed command.
set -euo pipefail

test_name=${0##*/}
linux_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source_dir=$(cd "$linux_dir/../.." && pwd)
transcript=$source_dir/tests/fixtures/transcript-20-60-0.5.utf8.txt

# One line on standard error, and status 1.
fail() {
  echo "$test_name: $*" >&2
  exit 1
}

# Makes the GENERATOR's package from the build tree BUILD twice, into WORK/022 and WORK/002
# under those umasks, so that same_bytes can show that no umask reaches it. The files get the
# time of SOURCE_DATE_EPOCH, as in a release: a fixed one unless the caller set it.
build_twice() {
  local generator=$1 build=$2 work=$3 mask
  export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-1767225600}
  for mask in 022 002; do
    (umask "$mask" && cpack -G "$generator" --config "$build/CPackConfig.cmake" -B "$work/$mask" >/dev/null) ||
      fail "cpack -G $generator failed under umask $mask"
  done
}

# The package NAME that build_twice made, which must be the same bytes under both umasks.
same_bytes() {
  local name=$1
  [ -f "$work/022/$name" ] || fail "$name is not among what cpack made: $(cd "$work/022" && find . -maxdepth 1 -type f -printf '%P ')"
  cmp -s "$work/022/$name" "$work/002/$name" || fail "$name differs between umasks 022 and 002"
  echo "$work/022/$name"
}

# FORMAT's name (deb, rpm or tarball) for the processor in PROGRAM's ELF header, from the table
# that names the packages, so that a cross-built package is held to its target.
package_architecture() {
  local format=$1 program=$2 column machine name
  case $format in
    deb) column=3 ;;
    rpm) column=4 ;;
    tarball) column=5 ;;
    *) fail "package_architecture: no format $format" ;;
  esac
  machine=$(readelf --file-header "$program" | sed -n 's/^ *Machine: *//p')
  name=$(awk -F '|' -v machine="$machine" -v column="$column" \
    '!/^#/ && $2 == machine { print $column }' "$linux_dir/architectures")
  if [ -z "$name" ] || [ "$name" = - ]; then
    fail "no $format architecture known for the machine '$machine' of $program"
  fi
  echo "$name"
}

# Runs PROGRAM (through the emulator given after it, if any) with 20, 60 and 0.5 piped in, in a
# UTF-8 locale, and fails unless it ends with status 0, writes nothing to standard error and
# writes exactly the transcript. LABEL names the program in the failure.
check_transcript() {
  local label=$1 program=$2 out err status=0
  shift 2
  out=$(mktemp) err=$(mktemp)
  printf '20 60 0.5\n' | env -u LC_ALL -u LC_CTYPE LANG=C.UTF-8 "$@" "$program" >"$out" 2>"$err" || status=$?
  local difference
  difference=$(cmp "$out" "$transcript" 2>&1) || true
  local first_error
  first_error=$(head -n 1 "$err")
  rm -f "$out" "$err"
  [ "$status" = 0 ] || fail "$label with 20 60 0.5 ended with status $status"
  [ -z "$first_error" ] || fail "$label with 20 60 0.5 wrote to standard error: $first_error"
  [ -z "$difference" ] || fail "the transcript of $label with 20 60 0.5 differs from $transcript: $difference"
}

# The first line of PROGRAM's --version (through the emulator given after it, if any).
version_of() {
  local program=$1
  shift
  "$@" "$program" --version </dev/null | head -n 1
}

# The releases as CHANGELOG.md has them, read here apart from the build's own reading, from
# VERSION down, newest first: one line each with the version, the date and the number of items.
changelog_releases() {
  local version=$1 releases
  releases=$(awk -v version="$version" '
    /^## \[/ { if (release != "") print release, date, items
               release = ""
               if (match($0, /^## \[[^]]+\] - [0-9-]+$/)) {
                 split($0, parts, /[][]/); candidate = parts[2]; date = $NF; items = 0
                 if (found || candidate == version) { found = 1; release = candidate } } }
    /^- / && release != "" { items++ }
    END { if (release != "") print release, date, items }' "$source_dir/CHANGELOG.md")
  [ "$(head -n 1 <<<"$releases" | cut -d ' ' -f 1)" = "$version" ] || fail "CHANGELOG.md has no dated release $version"
  echo "$releases"
}
