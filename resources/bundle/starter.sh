#!/bin/sh
# Starts @PROGRAM@ with the runtime in menurun-runtime beside this file.
here=$(CDPATH= cd -- "$(dirname -- "$0")" && pwd -P) || exit 1
program=@PROGRAM@
. "$here/menurun-runtime/start.sh"
