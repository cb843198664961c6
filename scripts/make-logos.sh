#!/usr/bin/env bash
# Redraws resources/orvenq_logo.png and resources/vendrix_logo.png with the
# orvenq_logos tool (tools/logos), in the given build folder (default: build).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"

flock /tmp/orvenq-build.lock cmake --build "$build" --target orvenq_logos
tool="$(find "$build/tools" -type f -name orvenq_logos -perm -u+x | head -n 1)"
"$tool" "$root/resources/RobotoCondensed-Bold.ttf" "$root/resources"
