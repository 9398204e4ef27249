#!/bin/sh
# Run by the desktop when the medium holding this file is mounted (after
# asking), with the medium's root as the current folder: shows its menu.
# The player runs in its own folder, the medium's root, as the desktop may
# have started this from another; the folder is taken as the shell named
# it, a name ending in a newline included.
case $0 in
  */*) folder=${0%/*} ;;
  *) folder=. ;;
esac
if ! CDPATH= cd -P -- "$folder" 2>/dev/null; then
  echo "menurun: cannot enter the folder $folder: start menurun from inside it" >&2
  exit 1
fi
exec sh ./menurun "$@"
