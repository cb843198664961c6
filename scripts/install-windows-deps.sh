#!/usr/bin/env bash
# Prepares this Debian machine for the Windows x64 build of the plug-in:
#   1. the MinGW-w64 cross compilers, Wine and Xvfb (apt, skipped when present);
#   2. static libpng and libjpeg-turbo cross-built from Debian's own source
#      packages, because Debian's JUCE uses the system image libraries instead
#      of its bundled copies and Debian ships no MinGW builds of them.
# The libraries and their licence texts (shipped with the Windows release,
# which links them statically) go into a cache folder that every later build reuses; a stamp
# holding the source versions decides whether they must be built again.
#
# Usage: scripts/install-windows-deps.sh [--packages-only] [CACHE_DIR]
#   CACHE_DIR defaults to $ORVENQ_MINGW_DEPS or ~/.cache/orvenq-mingw.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
lock=/tmp/orvenq-build.lock

packages_only=false
if [[ "${1:-}" == "--packages-only" ]]; then
    packages_only=true
    shift
fi
cache="${1:-${ORVENQ_MINGW_DEPS:-$HOME/.cache/orvenq-mingw}}"

packages=(g++-mingw-w64-x86-64 mingw-w64-tools libz-mingw-w64-dev wine64 wine
          xvfb xauth dpkg-dev cmake ninja-build zip juce-modules-source)
source_packages=(libpng1.6 libjpeg-turbo)

as_root() {
    if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi
}

log() { echo "install-windows-deps: $*" >&2; }

apt_updated=false
apt_update_once() {
    if ! $apt_updated; then
        as_root apt-get update -qq
        apt_updated=true
    fi
}

install_packages() {
    local missing=()
    for p in "${packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    if [[ ${#missing[@]} -eq 0 ]]; then
        return
    fi
    log "installing ${missing[*]}"
    apt_update_once
    as_root env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# apt-get source needs a deb-src entry; mirror the binary entries of the
# Debian sources so the source versions match the installed distribution.
ensure_deb_src() {
    if grep -rqsE '^\s*(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        return
    fi
    local debian=/etc/apt/sources.list.d/debian.sources
    local target=/etc/apt/sources.list.d/orvenq-deb-src.sources
    if [[ -f $debian ]]; then
        log "adding deb-src entries in $target"
        sed -E 's/^Types:.*/Types: deb-src/' "$debian" | as_root tee "$target" >/dev/null
    elif [[ -f /etc/apt/sources.list ]]; then
        target=/etc/apt/sources.list.d/orvenq-deb-src.list
        log "adding deb-src entries in $target"
        sed -nE 's/^\s*deb\s/deb-src /p' /etc/apt/sources.list | as_root tee "$target" >/dev/null
    else
        log "no Debian apt sources found to derive a deb-src entry from"
        exit 1
    fi
    apt_updated=false
    apt_update_once
}

source_versions() {
    apt-cache showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -Vru
}

# The newest source version first; a mirror that lacks part of it (seen with
# security updates) falls back to the next one.
fetch_source() {
    local p=$1 v
    for v in $(source_versions "$p"); do
        if (cd "$work" && apt-get source "$p=$v" >>"$work/source.log" 2>&1); then
            echo "$p $v" >>"$cache/.orvenq-built-from"
            return
        fi
        log "could not fetch the source of $p $v"
        rm -rf "$work"/"$p"[_-]*
    done
    tail -n 20 "$work/source.log" >&2
    log "no source version of $p could be fetched"
    exit 1
}

wanted_stamp() {
    for p in "${source_packages[@]}"; do
        echo "$p $(source_versions "$p" | head -n1)"
    done
    # A changed toolchain or build recipe may change what is installed.
    sha256sum "$toolchain" "${BASH_SOURCE[0]}" | cut -d' ' -f1
}

# Runs a command with its output in a log, shown only when it fails.
logged() {
    local logfile=$1
    shift
    if ! "$@" >"$logfile" 2>&1; then
        tail -n 40 "$logfile" >&2
        log "failed: $*"
        exit 1
    fi
}

configure_and_build() {
    local name=$1 src=$2 target=$3
    shift 3
    logged "$work/$name-configure.log" cmake -S "$src" -B "$work/build-$name" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$cache" \
        "$@"
    logged "$work/$name-build.log" flock "$lock" cmake --build "$work/build-$name" -j2 --target "$target"
}

build_libpng() {
    local src=("$work"/libpng1.6-*/)
    configure_and_build libpng "${src[0]}" all \
        -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DPNG_FRAMEWORK=OFF -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=ON \
        -DZLIB_INCLUDE_DIR=/usr/x86_64-w64-mingw32/include \
        -DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a
    logged "$work/libpng-install.log" cmake --install "$work/build-libpng"
    install -D -m 644 "${src[0]}/LICENSE" "$cache/share/licenses/libpng/LICENSE"
}

build_libjpeg() {
    local src=("$work"/libjpeg-turbo-*/)
    # The SIMD code needs nasm and only speeds up JPEG decoding, which the
    # plug-in never does on its audio path.
    # Only the library: its command-line tools are of no use here.
    configure_and_build libjpeg "${src[0]}" jpeg-static \
        -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
        -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF -DREQUIRE_SIMD=OFF
    install -d "$cache/include" "$cache/lib"
    install -m 644 "$work/build-libjpeg/libjpeg.a" "$cache/lib/libjpeg.a"
    # JUCE compiles jpeglib.h with JPEG_INTERNALS, which pulls in jpegint.h.
    install -m 644 "${src[0]}"/{jpeglib.h,jmorecfg.h,jerror.h,jpegint.h} \
        "$work/build-libjpeg/jconfig.h" "$cache/include/"
    patch_jconfig "$cache/include/jconfig.h"
    install -D -m 644 -t "$cache/share/licenses/libjpeg-turbo" "${src[0]}"/{LICENSE.md,README.ijg}
}

# windows.h brings rpcndr.h's boolean into the global namespace, and the
# generated jconfig.h then skips its own typedef. JUCE includes jpeglib.h
# inside a namespace and names jpeglibNamespace::boolean, so C++ must always
# see the typedef; it is the same type, so no layout changes.
patch_jconfig() {
    local header=$1
    if grep -q 'ORVENQ_JCONFIG_BOOLEAN' "$header"; then
        return
    fi
    local body
    body="$(sed '/typedef unsigned char boolean;/d; /__RPCNDR_H__/,/#endif/d; /#define HAVE_BOOLEAN/d' "$header")"
    cat >"$header" <<HEADER
$body

/* ORVENQ_JCONFIG_BOOLEAN: one boolean for the library and every includer. */
#if defined(__cplusplus) || !defined(__RPCNDR_H__)
typedef unsigned char boolean;
#endif
#ifndef HAVE_BOOLEAN
#define HAVE_BOOLEAN
#endif
HEADER
}

build_libraries() {
    ensure_deb_src
    local stamp="$cache/.orvenq-stamp"
    local wanted
    wanted="$(wanted_stamp)"
    if [[ -f $stamp && "$(cat "$stamp")" == "$wanted" \
          && -f $cache/lib/libpng16.a && -f $cache/lib/libjpeg.a ]]; then
        return
    fi
    log "cross-building ${source_packages[*]} into $cache"
    mkdir -p "$cache"
    work="$(mktemp -d "${TMPDIR:-/tmp}/orvenq-mingw-deps.XXXXXX")"
    trap 'rm -rf "$work"' EXIT
    rm -f "$cache/.orvenq-built-from"
    for p in "${source_packages[@]}"; do
        fetch_source "$p"
    done
    rm -rf "$cache/include" "$cache/lib" "$cache/bin" "$cache/share"
    build_libpng
    build_libjpeg
    echo "$wanted" >"$stamp"
    log "done"
}

install_packages
if ! $packages_only; then
    build_libraries
fi
