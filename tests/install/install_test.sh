#!/usr/bin/env bash
# cmake --install into a temporary prefix puts exactly the expected files
# there, and what it put there works: the programs answer for themselves,
# the desktop entries start installed programs with their icons, the
# manual pages are compressed and render, the icons have their sizes.
# Usage: install_test.sh BUILD_FOLDER VERSION
set -u
build=$1
version=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
source "$(dirname "$0")/install_checks.sh"

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install failed" >&2; exit 1; }

installed=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
echo "installed under the prefix:"
echo "$installed" | sed 's/^/  /'
same_as_the_list installed "$installed"

for program in menurun spotedit menucheck menurun-pack; do
  [[ -x $prefix/bin/$program ]] || fail "$program is not executable"
  answer=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/$program" --version 2>&1)
  [[ $answer == "$program $version" ]] || fail "installed $program --version says '$answer'"
  page=$prefix/share/man/man1/$program.1.gz
  gzip -t "$page" 2>/dev/null || fail "$page is not a gzip file"
  title=$(MANWIDTH=80 man -l "$page" 2>/dev/null | head -1)
  [[ $title == *"${program^^}(1)"* ]] || fail "the manual page of $program renders as '$title'"
done

# GStreamer is opened when the first clip or sound needs it, so neither
# program that plays them names its libraries among those it needs.
for program in menurun spotedit; do
  needed=$(readelf -d "$prefix/bin/$program" | grep '(NEEDED)')
  [[ $needed == *libQt6Widgets* ]] || fail "readelf lists no Qt among the libraries of $program: $needed"
  if [[ $needed == *libgst* || $needed == *libgobject* ]]; then
    fail "$program needs GStreamer at start: $(echo "$needed" | grep -o 'lib\(gst\|gobject\)[^]]*' | tr '\n' ' ')"
  fi
done

# Every key and kiosk setting is found in the manual pages, which --help
# names.
declare -A documented=(
  [menurun]="Tab|Shift+Tab|Left|Right|Up|Down|Space|Enter|Escape|[WindowPlacement]|[KeysEndPlayer]|[IdleReturn]|Alt+F4"
  [spotedit]="right button|drag|click|Left|Right|Up|Down|Shift|Delete|Enter|double-click|Escape|H|F5|Ctrl+Z|Ctrl+Shift+Z|Ctrl+Y|Undo|Redo|Show Hotspots|Try in Player"
  [menucheck]="--format=json|--quiet|absolute path|wave files|clips"
)
for program in menurun spotedit menucheck; do
  help=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/$program" --help 2>&1)
  [[ $help == *"man $program"* ]] || fail "$program --help does not name its manual page"
  text=$(MANWIDTH=200 man -l "$prefix/share/man/man1/$program.1.gz" 2>/dev/null | col -b | tr -s '[:space:]' ' ')
  IFS='|' read -r -a words <<<"${documented[$program]}"
  for word in "${words[@]}"; do
    [[ $text == *"$word"* ]] || fail "the manual page of $program does not mention $word"
  done
done

for program in menurun spotedit; do
  entry=$prefix/share/applications/$program.desktop
  grep -qx "Exec=$program %f" "$entry" || fail "$entry does not start $program with a folder"
  grep -qx "Icon=$program" "$entry" || fail "$entry does not name the icon $program"
  grep -qx "Type=Application" "$entry" || fail "$entry is not an application entry"
  # A PNG's signature, then its header chunk with width and height.
  header=$(od -An -tx1 -N24 "$prefix/share/icons/hicolor/48x48/apps/$program.png" | tr -d ' \n')
  [[ $header == 89504e470d0a1a0a*494844520000003000000030 ]] || fail "the 48-pixel icon of $program is no 48 x 48 PNG ($header)"
  grep -q "<svg" "$prefix/share/icons/hicolor/scalable/apps/$program.svg" || fail "the scalable icon of $program is no SVG"
done
# The file manager hands the player a folder.
grep -qx "MimeType=inode/directory;" "$prefix/share/applications/menurun.desktop" ||
  fail "the player's entry does not take folders"

# The installed editor finds the start-up picture from its own folder.
[[ -f $prefix/bin/../share/menurun/spotedit.bmp ]] || fail "no start-up picture in the data folder"

# The installed pack takes the installed programs and that picture: a
# project without a picture of its own gets it.
project=$prefix/project
mkdir "$project"
cp "$prefix/share/menurun/spotedit.bmp" "$project/menu1.bmp"
cp "$prefix/share/menurun/spotedit.bmp" "$project/menu1h.bmp"
"$prefix/bin/menurun-pack" "$project" "$prefix/copy" >"$prefix/pack.txt" 2>&1 || fail "the installed pack failed: $(cat "$prefix/pack.txt")"
# Stripped of its symbols there, as a build's programs carry them.
strip --strip-unneeded -o "$prefix/stripped" "$prefix/bin/menurun"
cmp -s "$prefix/stripped" "$prefix/copy/menurun-runtime/bin/menurun" || fail "the copy does not carry the installed player"
cmp -s "$prefix/share/menurun/spotedit.bmp" "$prefix/copy/spotedit.bmp" || fail "the copy does not carry the installed start-up picture"

verdict install "the install is complete"
