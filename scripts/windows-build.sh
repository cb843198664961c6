#!/usr/bin/env bash
# Cross-builds the Windows x64 VST3 and the winhost check program with
# MinGW-w64 into build-win (or BUILD_DIR).
#
# Usage: scripts/windows-build.sh [BUILD_DIR] [extra cmake options...]
#   BUILD_TYPE=Release|Debug (default Release)
#   ORVENQ_MINGW_DEPS=folder of the cross-built image libraries
#   WINDOWS_TARGETS="OrvenQ_VST3 orvenq_winhost" (what to build)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
build="${1:-$root/build-win}"
shift || true
deps="${ORVENQ_MINGW_DEPS:-$HOME/.cache/orvenq-mingw}"
lock=/tmp/orvenq-build.lock
targets=(${WINDOWS_TARGETS:-OrvenQ_VST3 orvenq_winhost})

"$here/install-windows-deps.sh" "$deps"

# Debian's JUCE package config; its juceaide is the native helper that the
# cross build runs, so nothing has to be built for the build machine.
juce_config="$(dpkg -L juce-modules-source | grep '/JUCEConfig\.cmake$' | head -n1)"
if [[ -z $juce_config ]]; then
    echo "windows-build: Debian's JUCE (juce-modules-source) is not installed" >&2
    exit 1
fi

export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"

flock "$lock" cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" \
    -DJUCE_DIR="$(dirname "$juce_config")" \
    -DORVENQ_MINGW_DEPS="$deps" \
    -DORVENQ_BUILD_TESTS=OFF \
    -DORVENQ_BUILD_BENCHMARKS=OFF \
    -DORVENQ_BUILD_TOOLS=OFF \
    "$@" >/dev/null
flock "$lock" cmake --build "$build" -j2 --target "${targets[@]}"
