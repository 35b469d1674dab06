# shellcheck shell=bash
# Sourced by the installer's tests: a fresh Wine prefix (WINEPREFIX), the files it holds, the
# Programs and Features entry as Windows stores it, and the installer's commands run the way a
# script on Windows runs them. The caller sets `test_name` and `scratch`, an empty folder.

# Ends whatever still runs in the prefix, so that a failed step leaves no window waiting for a
# user who never comes.
fail() {
  echo "$test_name: $*" >&2
  wineserver -k 2>/dev/null || true
  [ -z "${input_holder:-}" ] || kill "$input_holder" 2>/dev/null || true
  exit 1
}

# Waits up to SECONDS for the process PID to end: a step that hangs fails, saying which.
ends_within() {
  local seconds=$1 pid=$2 what=$3 tenths=0
  while kill -0 "$pid" 2>/dev/null; do
    ((tenths++ < seconds * 10)) || fail "$what: still running after $seconds s"
    sleep 0.1
  done
}

uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\winding-length'
# The name the Start menu and Programs and Features show; files and folder keep the project's.
product='Расчёт длины провода'
# Wine converts file names with the locale's charset; under the C locale, which a root shell or
# a container has unless told otherwise, winepath turns the product's name into nothing.
export LC_ALL=C.UTF-8

new_prefix() {
  rm -rf "$WINEPREFIX"
  wineboot -i </dev/null >/dev/null 2>&1
  # Until the prefix's wineserver ends, the registry is not saved and whatever it started may
  # still run.
  wineserver -w
}

# Starts the program installed in FOLDER and returns once it asks; it waits for its first answer
# on a pipe, and so keeps its file open, as it does on Windows while it runs. Only a process of
# its own holds the pipe's other end: a descriptor of this shell's would pass to every Wine
# process started meanwhile, and one that outlives its step (Wine's desktop, explorer.exe) would
# keep the program from ever reading the end of its input.
start_program() {
  local folder=$1 tenths=0
  rm -f "$scratch/answers" "$scratch/prompt"
  mkfifo "$scratch/answers"
  wine "$folder\\winding-length.exe" <"$scratch/answers" >"$scratch/prompt" 2>/dev/null &
  running=$!
  sleep infinity >"$scratch/answers" 2>/dev/null &
  input_holder=$!
  until [ -s "$scratch/prompt" ]; do
    kill -0 "$running" 2>/dev/null || fail "the program ended before it asked"
    ((tenths++ < 1200)) || fail "the program did not ask within 120 s"
    sleep 0.1
  done
}

# Closes the running program's input, as a user ends it, and waits for it to end.
end_program() {
  kill "$input_holder" 2>/dev/null || true
  ends_within 60 "$running" "the program at the end of its input"
}

windows_variable() { wine cmd /c "echo %$1%" | tr -d '\r'; }

# Every file and folder under C:, one a line.
list_files() { (cd "$WINEPREFIX/drive_c" && find . | LC_ALL=C sort); }

# Runs a command line exactly as written, as CreateProcess gets it from a Windows script:
# passed as arguments, Wine would quote each one that holds a space, and an NSIS installer
# takes /D= and _?= only unquoted.
run_command_line() {
  COMMAND_LINE=$1 wine cmd /c '%COMMAND_LINE%'
}

# The entry's values, one `name=value` a line in name order, as reg export writes them (UTF-16,
# which keeps the Cyrillic that reg query loses in Wine's default code page), strings unquoted.
# Nothing when there is no entry.
entry_values() {
  local exported="$scratch/entry.reg"
  rm -f "$exported"
  wine reg export "$uninstall_key" "$(winepath -w "$exported")" /y >/dev/null 2>&1 || return 0
  iconv -f UTF-16 -t UTF-8 "$exported" | tr -d '\r' | /usr/bin/python3 -c '
import re, sys
for line in sys.stdin:
    m = re.fullmatch(r"\"(.+?)\"=(?:\"(.*)\"|(\S+))\n?", line)
    if m:
        text = re.sub(r"\\(.)", r"\1", m[2]) if m[2] is not None else m[3]
        print(f"{m[1]}={text}")
' | LC_ALL=C sort
}

entry_value() { entry_values | sed -n "s/^$1=//p"; }

# The uninstaller run in place cannot delete its own running file; it leaves it in the temporary
# folder for Windows to delete at the next start. Such a file is no part of what is installed,
# so long as Windows has it queued.
files_but_queued_uninstallers() {
  local queued
  queued=$(wine reg query 'HKLM\System\CurrentControlSet\Control\Session Manager' \
    /v PendingFileRenameOperations 2>/dev/null | tr -d '\r') || true
  list_files | while IFS= read -r file; do
    if [[ $file =~ ^\./users/[^/]+/Temp/ns[^/]*\.tmp$ ]] &&
      grep -qiF "C:${file#.}" <<<"${queued//\\//}"; then
      continue
    fi
    echo "$file"
  done
}

# The files and the entry, and the installed files' contents, to compare before and after a
# step that must change nothing.
snapshot() {
  files_but_queued_uninstallers
  entry_values
  (cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -type f -print0 | LC_ALL=C sort -z |
    xargs -0 sha256sum)
}
