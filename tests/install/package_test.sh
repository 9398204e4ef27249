#!/usr/bin/env bash
# `make package` builds a Debian package holding exactly the installed files
# under /usr, with computed library dependencies, stripped programs and no
# error from lintian.
# Usage: package_test.sh BUILD_FOLDER VERSION
set -u
build=$1
version=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
source "$(dirname "$0")/install_checks.sh"

command -v lintian >/dev/null || { echo "FAIL: lintian is not installed (scripts/install-deps installs it)" >&2; exit 1; }
(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log" >&2; echo "FAIL: cpack failed" >&2; exit 1; }
package=$(ls "$out"/menurun_*.deb 2>/dev/null)
[[ -f $package ]] || { echo "FAIL: no package made" >&2; exit 1; }
echo "package: $(basename "$package")"
[[ $(basename "$package") == "menurun_${version}-1_$(dpkg --print-architecture).deb" ]] ||
  fail "the package's file name does not carry version $version"

listing=$(dpkg-deb -c "$package")
echo "$listing" | sed 's/^/  /'
same_as_the_list packaged "$(echo "$listing" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./usr/||')"
echo "$listing" | awk '{print $2}' | grep -qv '^root/root$' && fail "files not owned by root"

field() { dpkg-deb -f "$package" "$1"; }
[[ $(field Package) == menurun ]] || fail "package name '$(field Package)'"
[[ $(field Version) == "$version-1" ]] || fail "package version '$(field Version)'"
[[ -n $(field Maintainer) && -n $(field Section) && -n $(field Description) ]] || fail "maintainer, section or description missing"
# Computed from the programs, so the Qt libraries they link are there.
for library in libc6 libstdc++6 libqt6widgets6 libqt6multimedia6; do
  field Depends | grep -q "\\b$library\\b" || fail "Depends lacks $library: $(field Depends)"
done
# What menurun-pack gathers into a hand-on copy and no program links.
for gathered in libgstreamer1.0-0 libgstreamer-plugins-base1.0-0 gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-alsa fonts-dejavu-core fonts-dejavu-extra \
  fonts-wine; do
  field Depends | grep -q "\\b$gathered\\b" || fail "Depends lacks $gathered: $(field Depends)"
done
[[ $(field Recommends) == *xorriso* ]] || fail "Recommends lacks xorriso: $(field Recommends)"

mkdir "$out/tree"
dpkg-deb -x "$package" "$out/tree"
for program in menurun spotedit menucheck menurun-pack; do
  if readelf -S "$out/tree/usr/bin/$program" | grep -q '\.debug_info\|\.symtab'; then fail "$program is not stripped"; fi
done

lintian --fail-on error --tag-display-limit 0 "$package" >"$out/lintian.txt" 2>&1
status=$?
grep -v 'running with root privileges' "$out/lintian.txt"
[[ $status -eq 0 ]] || fail "lintian reports errors (status $status)"

verdict package "the package is complete and lintian finds no error"
