#!/bin/sh
# Starts @PROGRAM@ with the runtime in menurun-runtime beside this file.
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
# The folder as the user's shell named it, a name ending in a newline
# included.
case $0 in
  */*) folder=${0%/*} ;;
  *) folder=. ;;
esac
if ! CDPATH= cd -P -- "$folder" 2>/dev/null; then
  echo "$program: cannot enter the folder $folder: start $program from inside it" >&2
  exit 1
fi
# Its absolute name where that fits the system's longest path (4096 bytes)
# with the runtime's names after it; a deeper folder is named from inside.
here=.
absolute=$(pwd -P 2>/dev/null && echo .) && absolute=${absolute%?.} && [ ${#absolute} -lt 3900 ] && here=$absolute
. "$here/menurun-runtime/start.sh"
