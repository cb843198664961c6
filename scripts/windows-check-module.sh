#!/usr/bin/env bash
# Checks a Windows VST3 module the way a host's loader sees it: it must import
# only DLLs that every Windows installation has (no MinGW runtime, zlib or
# image library DLLs) and export the three VST3 entry points.
#
# Usage: scripts/windows-check-module.sh [MODULE]
#   MODULE defaults to the Release module in build-win.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
module="${1:-$here/../build-win/OrvenQ_artefacts/Release/VST3/ORVEN-Q.vst3/Contents/x86_64-win/ORVEN-Q.vst3}"

# DLLs that ship with Windows itself (lower case).
declare -A system_dlls
for dll in advapi32.dll bcrypt.dll comctl32.dll comdlg32.dll crypt32.dll d2d1.dll \
           d3d11.dll dwmapi.dll dwrite.dll dxgi.dll gdi32.dll imm32.dll iphlpapi.dll \
           kernel32.dll msvcrt.dll netapi32.dll ole32.dll oleaut32.dll opengl32.dll \
           rpcrt4.dll setupapi.dll shell32.dll shlwapi.dll user32.dll usp10.dll \
           uxtheme.dll version.dll winhttp.dll wininet.dll winmm.dll winspool.drv \
           ws2_32.dll wsock32.dll; do
    system_dlls[$dll]=1
done

if [[ ! -f $module ]]; then
    echo "windows-check-module: $module does not exist" >&2
    exit 1
fi

dump="$(x86_64-w64-mingw32-objdump -p "$module")"
failures=0

imports="$(sed -n 's/^\s*DLL Name: //p' <<<"$dump")"
echo "Imported DLLs: $(tr '\n' ' ' <<<"$imports")"
while read -r dll; do
    lower="${dll,,}"
    if [[ -z ${system_dlls[$lower]:-} && $lower != api-ms-win-* ]]; then
        echo "FAIL: imports $dll, which is not a Windows system DLL" >&2
        failures=$((failures + 1))
    fi
done <<<"$imports"

exports="$(sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$dump" | sed -n 's/^\s*\[ *[0-9]*\] //p')"
echo "Exports: $(tr '\n' ' ' <<<"$exports")"
for entry in GetPluginFactory InitDll ExitDll; do
    if ! grep -qx "$entry" <<<"$exports"; then
        echo "FAIL: does not export $entry" >&2
        failures=$((failures + 1))
    fi
done

echo "Module size: $(stat -c %s "$module") bytes"
if [[ $failures -ne 0 ]]; then
    exit 1
fi
echo "Module check passed"
