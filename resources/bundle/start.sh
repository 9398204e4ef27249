# Sourced by the starters beside this folder, with $here (their folder) and
# $program set.
runtime=$here/menurun-runtime
MENURUN_STARTED_AS=$here/$program
export MENURUN_STARTED_AS
# The runtime is named through a descriptor that the program keeps open:
# the loader splits its library path at ':' and ';', which a folder's name
# may hold, and takes a relative name from the current folder, whose name
# may be longer than the system can tell. Without /proc, a name with ':'
# or ';' cannot be handed on.
if (exec 9<"$runtime") 2>/dev/null; then
  exec 9<"$runtime"
fi
if [ -d /proc/self/fd/9/lib ]; then
  named=/proc/self/fd/9
else
  case $runtime in
    *[:\;]*)
      echo "$program: the path of the folder $here holds ':' or ';', which the program loader's library path cannot hold: rename the folder or copy it elsewhere" >&2
      exit 1 ;;
  esac
  named=$runtime
fi
loader=$runtime/libc/ld-linux-x86-64.so.2
if [ -x "$loader" ]; then
  exec "$named/libc/ld-linux-x86-64.so.2" --inhibit-cache --library-path "$named/libc:$named/lib" \
    --argv0 "$here/$program" "$named/bin/$program" "$@"
fi
# The medium dropped the execute bits: the host's own loader and C library,
# where the medium lets code be mapped at all (a medium mounted noexec,
# the default of some desktops for sticks, lets nothing of it run).
for loader in /lib64/ld-linux-x86-64.so.2 /lib/x86_64-linux-gnu/ld-linux-x86-64.so.2; do
  [ -x "$loader" ] || continue
  if ! "$loader" --verify "$named/bin/$program" >/dev/null 2>&1; then
    echo "$program: programs cannot run from the medium that holds $here: copy the folder to a disk and start it there" >&2
    exit 1
  fi
  exec "$loader" --library-path "$named/lib" "$named/bin/$program" "$@"
done
echo "$program: no program loader can be run to start $runtime/bin/$program" >&2
exit 126
