#!/bin/sh
# Run by the desktop when the medium holding this file is mounted (after
# asking), with the medium's root as the current folder: shows its menu.
here=$(CDPATH= cd -- "$(dirname -- "$0")" && pwd -P) || exit 1
# The player runs in its own folder, the medium's root, as the desktop may
# have started this from another.
cd "$here" || exit 1
exec sh ./menurun "$@"
