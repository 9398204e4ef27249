#!/usr/bin/env bash
# The programs' command lines: help, version and misuse are answered before
# any window system starts. The programs run with no display and no Qt
# platform named, where starting Qt would abort with a message instead.
# Usage: command_line_test.sh BINARY_FOLDER VERSION
set -u
bin=$1
version=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failures=0

# run PROGRAM ARGUMENTS...: sets status, and the output in $out/stdout and $out/stderr.
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$bin/$1" "${@:2}" >"$out/stdout" 2>"$out/stderr" </dev/null
  status=$?
}

fail() {
  echo "FAIL: $*" >&2
  echo "  stdout: $(head -c 400 "$out/stdout")" >&2
  echo "  stderr: $(head -c 400 "$out/stderr")" >&2
  failures=$((failures + 1))
}

# expect PROGRAM STATUS STDOUT-CHECK STDERR-CHECK ARGUMENTS...
# A check is "empty", "usage" (the text holds "Usage:" on a line's start),
# "version" (exactly the one version line) or "says:TEXT" (holds TEXT).
expect() {
  local program=$1 wanted=$2 stdout_check=$3 stderr_check=$4
  shift 4
  run "$program" "$@"
  local what="$program $*"
  [[ $status -eq $wanted ]] || fail "$what: exit status $status, wanted $wanted"
  satisfies "$out/stdout" "$stdout_check" "$program" || fail "$what: standard output is not $stdout_check"
  satisfies "$out/stderr" "$stderr_check" "$program" || fail "$what: standard error is not $stderr_check"
}

satisfies() {
  local file=$1 check=$2 program=$3
  case $check in
    empty) [[ ! -s $file ]] ;;
    usage) grep -q "^Usage: $program" "$file" ;;
    version) [[ "$(cat "$file")" == "$program $version" && $(wc -l <"$file") -eq 1 ]] ;;
    says:*) grep -qF -- "${check#says:}" "$file" ;;
  esac
}

folder=$(mktemp -d -p "$out")
for program in menurun spotedit menucheck; do
  expect "$program" 0 usage empty --help
  expect "$program" 0 usage empty -h
  expect "$program" 0 version empty --version
  # Asking for help or the version answers whatever else the line holds.
  expect "$program" 0 version empty --version "$folder"
  expect "$program" 0 usage empty "$folder" --help
  expect "$program" 2 empty usage --no-such-option
  expect "$program" 2 empty usage -x
  expect "$program" 2 empty usage "$folder" "$folder"
  # An unknown option is refused even after a folder.
  expect "$program" 2 empty says:"unknown option --geometry" "$folder" --geometry
done
# The pack takes a project and a destination, and reads nothing before
# its command line is understood.
expect menurun-pack 0 usage empty --help
expect menurun-pack 0 version empty --version
expect menurun-pack 2 empty usage --no-such-option
expect menurun-pack 2 empty says:"give PROJECT and DEST" "$folder"
expect menurun-pack 2 empty says:"give PROJECT and DEST, nothing more" "$folder" "$folder/a" "$folder/b"
expect menurun-pack 2 empty says:"the option --iso needs a value" "$folder" --iso
expect menurun-pack 2 empty says:"cannot read the project folder \"$out/missing\"" "$out/missing" "$folder/copy"
for program in menurun spotedit; do
  expect "$program" 2 empty says:"cannot open the folder $out/missing" "$out/missing"
  expect "$program" 2 empty says:"cannot open the folder $bin/$program" "$bin/$program"
done

if [[ $failures -gt 0 ]]; then
  echo "$failures command-line case(s) failed" >&2
  exit 1
fi
echo "all command-line cases passed"
