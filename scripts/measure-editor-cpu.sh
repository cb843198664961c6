#!/usr/bin/env bash
# The message thread's share of one core with the editor open for 10 s in a
# window on a virtual display, idle and with the pattern playing.
# Usage: scripts/measure-editor-cpu.sh [BUILD_DIR] [SCALE_PERCENT] [SECONDS]
set -euo pipefail
build=${1:-build}
program="$build/benchmarks/orvenq_editor_cpu"
[[ -x "$program" ]] || { echo "build $program first (cmake --build $build --target orvenq_editor_cpu)" >&2; exit 1; }
command -v xvfb-run > /dev/null || { echo "xvfb-run is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME="$home" xvfb-run -a -s "-screen 0 1920x1080x24" "$program" "${2:-100}" "${3:-10}"
