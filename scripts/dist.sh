#!/usr/bin/env bash
# Release archives: builds Release with link-time optimisation for Linux
# (build-dist) and for Windows x64 (build-win-dist), strips the binaries and
# writes
#   dist/ORVEN-Q-<version>-linux-x86_64.zip    VST3, LV2, Standalone
#   dist/ORVEN-Q-<version>-windows-x86_64.zip  VST3
# each with README.md, LICENSE and the third-party licences.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
lock=/tmp/orvenq-build.lock
dist="$root/dist"
linux_build="$root/build-dist"
windows_build="$root/build-win-dist"
deps="${ORVENQ_MINGW_DEPS:-$HOME/.cache/orvenq-mingw}"
juce_modules=/usr/share/juce/modules
vst3_sdk="$juce_modules/juce_audio_processors/format_types/VST3_SDK"

version="$(sed -nE 's/^project\(OrvenQ VERSION ([0-9.]+).*/\1/p' "$root/CMakeLists.txt")"
product="ORVEN-Q-$version"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"

# Seconds since a start time taken from EPOCHREALTIME, to a tenth.
elapsed() {
    local tenths=$(( (${EPOCHREALTIME/./} - ${1/./}) / 100000 ))
    printf '%d.%d s' $((tenths / 10)) $((tenths % 10))
}

build_linux() {
    "$here/install-deps.sh"
    flock "$lock" cmake -S "$root" -B "$linux_build" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release -DORVENQ_LTO=ON \
        -DORVENQ_BUILD_TESTS=OFF -DORVENQ_BUILD_BENCHMARKS=OFF -DORVENQ_BUILD_TOOLS=OFF >/dev/null
    flock "$lock" cmake --build "$linux_build" -j2 --target OrvenQ_VST3 OrvenQ_LV2 OrvenQ_Standalone
}

build_windows() {
    WINDOWS_TARGETS=OrvenQ_VST3 "$here/windows-build.sh" "$windows_build" -DORVENQ_LTO=ON
}

# Licence texts of what the binaries carry: JUCE (Debian's copyright file,
# which lists every bundled part), the VST3 SDK and the embedded typeface.
copy_common_licences() {
    local to=$1/third-party
    install -D -m 644 /usr/share/doc/juce-modules-source/copyright "$to/JUCE-copyright.txt"
    install -D -m 644 "$root/resources/RobotoCondensed-LICENSE.txt" "$to/RobotoCondensed-LICENSE.txt"
    for part in "" base/ pluginterfaces/ public.sdk/; do
        local name="VST3_SDK${part:+-${part%/}}-LICENSE.txt"
        install -D -m 644 "$vst3_sdk/${part}LICENSE.txt" "$to/$name"
    done
}

copy_docs() {
    install -m 644 "$root/README.md" "$root/LICENSE" "$1/"
    copy_common_licences "$1"
}

stage_linux() {
    local stage=$1 artefacts="$linux_build/OrvenQ_artefacts/Release"
    cp -r "$artefacts/VST3/ORVEN-Q.vst3" "$artefacts/LV2/ORVEN-Q.lv2" "$stage/"
    install -m 755 "$artefacts/Standalone/ORVEN-Q" "$stage/ORVEN-Q"
    find "$stage" -type f \( -name '*.so' -o -name 'ORVEN-Q' \) -exec strip --strip-unneeded {} +
    copy_docs "$stage"
    install -D -m 644 "$juce_modules/juce_audio_processors/format_types/LV2_SDK/lv2/COPYING" \
        "$stage/third-party/LV2-COPYING.txt"
}

stage_windows() {
    local stage=$1
    cp -r "$windows_build/OrvenQ_artefacts/Release/VST3/ORVEN-Q.vst3" "$stage/"
    x86_64-w64-mingw32-strip --strip-unneeded "$stage/ORVEN-Q.vst3/Contents/x86_64-win/ORVEN-Q.vst3"
    "$here/windows-check-module.sh" "$stage/ORVEN-Q.vst3/Contents/x86_64-win/ORVEN-Q.vst3" >/dev/null
    copy_docs "$stage"
    # Linked statically into the Windows module.
    install -D -m 644 /usr/share/doc/libz-mingw-w64-dev/copyright "$stage/third-party/zlib-copyright.txt"
    install -D -m 644 "$deps/share/licenses/libpng/LICENSE" "$stage/third-party/libpng-LICENSE.txt"
    install -D -m 644 "$deps/share/licenses/libjpeg-turbo/LICENSE.md" "$stage/third-party/libjpeg-turbo-LICENSE.md"
    install -D -m 644 "$deps/share/licenses/libjpeg-turbo/README.ijg" "$stage/third-party/libjpeg-README.ijg"
}

# The archive holds one top folder named after the product and version.
archive() {
    local platform=$1 stager=$2
    local name="$product-$platform"
    local work
    work="$(mktemp -d)"
    mkdir "$work/$name"
    "$stager" "$work/$name"
    rm -f "$dist/$name.zip"
    (cd "$work" && zip -qr -X "$dist/$name.zip" "$name")
    rm -rf "$work"
    echo "$dist/$name.zip: $(stat -c %s "$dist/$name.zip") bytes"
}

mkdir -p "$dist"
start=$EPOCHREALTIME
build_linux
echo "Linux Release build: $(elapsed "$start")"
start=$EPOCHREALTIME
build_windows
echo "Windows Release build: $(elapsed "$start")"

archive linux-x86_64 stage_linux
archive windows-x86_64 stage_windows
