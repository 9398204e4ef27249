# What the install and package checks share, sourced by both: the count of
# failed checks, the comparison with installed_files.txt and the verdict.

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# same_as_the_list WHAT FILES: FILES (one a line) are exactly the listed ones.
same_as_the_list() {
  local expected files
  expected=$(LC_ALL=C sort "$(dirname "${BASH_SOURCE[0]}")/installed_files.txt")
  files=$(echo "$2" | LC_ALL=C sort)
  [[ "$files" == "$expected" ]] ||
    fail "$1 files differ from the list: $(diff <(echo "$expected") <(echo "$files") | grep '^[<>]' | tr '\n' ' ')"
}

# verdict WHAT PASSED: fails the script if a check failed, else says PASSED.
verdict() {
  if [[ $failures -gt 0 ]]; then
    echo "$failures $1 check(s) failed" >&2
    exit 1
  fi
  echo "$2"
}
