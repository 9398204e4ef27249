#!/usr/bin/env bash
# Every Windows program of the build imports only DLLs that ship with
# Windows, so that it starts from a stick or a CD on a machine where
# nothing was installed: no C++ runtime, GCC or thread library DLLs. Reads
# each program's import tables with the cross toolchain's objdump, and the
# names of the DLLs it loads at their first use: GNU ld leaves the
# delay-import directory empty, so those are the names of DLLs among the
# program's strings. menucheck.exe must be among the programs.
#
#   imports_test.sh BINARY_FOLDER
set -u
bin=$1
objdump=${OBJDUMP:-x86_64-w64-mingw32-objdump}

# The system's own DLLs the programs may use, in any letter case.
allowed=(
  KERNEL32 USER32 GDI32 ADVAPI32 SHELL32 SHLWAPI OLE32 OLEAUT32 OLEACC COMDLG32 COMCTL32
  UxTheme VERSION IMM32 WINMM MSVFW32 AVIFIL32 MSACM32 WINDOWSCODECS msvcrt
)

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

[[ -f $bin/menucheck.exe ]] || fail "$bin/menucheck.exe is not built"
shopt -s nullglob
for program in "$bin"/*.exe; do
  if ! dump=$("$objdump" -p "$program"); then
    fail "$program: $objdump cannot read it"
    continue
  fi
  imported=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$dump")
  [[ -n $imported ]] || fail "$program: no import table found"
  dlls=$({ echo "$imported"; strings -n 5 "$program" | grep -iE '^[[:graph:]]+\.dll$'; } | sort -uf)
  while IFS= read -r dll; do
    [[ -z $dll ]] && continue
    ok=0
    for name in "${allowed[@]}"; do
      [[ ${dll,,} == "${name,,}.dll" ]] && ok=1
    done
    ((ok)) || fail "$program imports $dll, which does not ship with Windows"
  done <<<"$dlls"
  echo "$(basename "$program"): $(tr '\n' ' ' <<<"$dlls")"
done
exit $((failures > 0))
