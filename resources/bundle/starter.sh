#!/bin/sh
# Starts @PROGRAM@ with the runtime in menurun-runtime beside this file.
here=$(CDPATH= cd -- "$(dirname -- "$0")" && pwd -P) || exit 1
program=@PROGRAM@
# The folder this file lies in is the project: the program runs there, so
# that its clips, documents and programs are found from wherever it was
# started. A folder named on the command line is taken from where it was.
for argument do
  shift
  case $argument in
    -* | /*) ;;
    *) argument=$PWD/$argument ;;
  esac
  set -- "$@" "$argument"
done
cd "$here" || exit 1
. "$here/menurun-runtime/start.sh"
