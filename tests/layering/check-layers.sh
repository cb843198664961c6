#!/usr/bin/env bash
# Keeps the source tree layered: a folder under src/ may include its own headers
# and those of folders on a lower layer, never one beside or above it. The
# editor's folders are layers of their own: the look, the controls drawn with
# it, the panels built from them, and the window (src/editor itself) that
# places the panels. The only editor headers included outside src/editor are
# the ones the processor's createEditor needs. Usage: check-layers.sh SOURCE_DIR
set -uo pipefail

src="$1/src"

# Layer of each folder, lowest first.
declare -A layer=(
    [params]=0 [dsp]=0
    [modulation]=1 [sequencer]=1
    [engine]=2 [state]=2 [presets]=2
    [plugin]=3
    [editor/look]=4
    [editor/controls]=5
    [editor/panels]=6
    [editor]=7
)

# Includes that cross the layers upwards on purpose: file, then included header.
allowed_upward=(
    "plugin/KarvoAudioProcessor.cpp editor/KarvoAudioProcessorEditor.h"
    "plugin/KarvoAudioProcessor.cpp editor/ZoomableEditor.h"
)

# The layer key of a path below src/: its folder, or editor/<role> inside the editor.
layer_key() {
    local path="$1" first rest
    first=${path%%/*}
    rest=${path#*/}
    if [[ "$first" == editor && "$rest" == */* && -n "${layer[editor/${rest%%/*}]+set}" ]]; then
        echo "editor/${rest%%/*}"
    else
        echo "$first"
    fi
}

is_allowed() {
    local pair
    for pair in "${allowed_upward[@]}"; do
        [[ "$pair" == "$1 $2" ]] && return 0
    done
    return 1
}

faults=0
while IFS= read -r file; do
    relative=${file#"$src"/}
    folder=$(layer_key "$relative")
    if [[ -z "${layer[$folder]+set}" ]]; then
        echo "src/$relative: folder '$folder' has no layer; add it to $0"
        faults=$((faults + 1))
        continue
    fi

    while IFS= read -r line; do
        header=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]+"([^"]+)".*/\1/' <<< "$line")
        target=$(layer_key "$header")
        [[ "$header" == */* && -n "${layer[$target]+set}" ]] || continue
        [[ "$target" == "$folder" ]] && continue
        (( layer[$target] < layer[$folder] )) && continue
        is_allowed "$relative" "$header" && continue

        echo "src/$relative includes $header: '$folder' must not depend on '$target'"
        faults=$((faults + 1))
    done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' "$file")
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

if (( faults > 0 )); then
    echo "$faults include(s) break the layering"
    exit 1
fi
echo "layering holds"
