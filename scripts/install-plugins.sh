#!/usr/bin/env bash
# Copies the built plug-ins into the current user's plug-in folders and
# prints where each one went.
set -euo pipefail

build_dir=${1:-build}
artefacts="$build_dir/OrvenQ_artefacts/Release"

vst3_dir="$HOME/.vst3"
lv2_dir="$HOME/.lv2"
bin_dir="$HOME/.local/bin"
mkdir -p "$vst3_dir" "$lv2_dir" "$bin_dir"

install_bundle() {
    local source=$1 destination_dir=$2
    local destination="$destination_dir/$(basename "$source")"
    rm -rf "$destination"
    cp -R "$source" "$destination"
    echo "$destination"
}

echo "Installed ORVEN-Q:"
echo "  VST3:       $(install_bundle "$artefacts/VST3/ORVEN-Q.vst3" "$vst3_dir")"
echo "  LV2:        $(install_bundle "$artefacts/LV2/ORVEN-Q.lv2" "$lv2_dir")"
install -m 755 "$artefacts/Standalone/ORVEN-Q" "$bin_dir/ORVEN-Q"
echo "  Standalone: $bin_dir/ORVEN-Q"
echo "  CLI:        $build_dir/tools/orvenq"
