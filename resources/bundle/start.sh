# Sourced by the starters beside this folder, with $here (their folder) and
# $program set.
runtime=$here/menurun-runtime
MENURUN_STARTED_AS=$here/$program
export MENURUN_STARTED_AS
loader=$runtime/libc/ld-linux-x86-64.so.2
if [ -x "$loader" ]; then
  exec "$loader" --inhibit-cache --library-path "$runtime/libc:$runtime/lib" \
    --argv0 "$here/$program" "$runtime/bin/$program" "$@"
fi
# The medium dropped the execute bits: the host's own loader and C library.
for loader in /lib64/ld-linux-x86-64.so.2 /lib/x86_64-linux-gnu/ld-linux-x86-64.so.2; do
  if [ -x "$loader" ]; then
    exec "$loader" --library-path "$runtime/lib" "$runtime/bin/$program" "$@"
  fi
done
echo "$program: no program loader can be run to start $runtime/bin/$program" >&2
exit 126
