#!/usr/bin/env bash
# The soak: renders an hour of audio (or MINUTES) through the processor with
# the sequencer running, random automation of every other parameter, random
# block sizes from 0 to 8192 and a new sample rate (22.05 to 192 kHz) every
# three minutes of audio, checking every block for samples that are not
# numbers, infinite or denormal, for overs the limiter lets last, for
# allocation in the audio callback, and the process's memory for growth.
# Builds orvenq_soak in build (Release) through the shared build lock and runs
# it as one process at low priority. Exits non-zero when a check failed.
#
# Usage: scripts/soak.sh [MINUTES] [SEED]
set -euo pipefail

minutes=${1:-60}
seed=${2:-1}
if [[ ! $minutes =~ ^[0-9]+(\.[0-9]+)?$ || ! $seed =~ ^[0-9]+$ ]]; then
    echo "usage: $0 [MINUTES] [SEED]" >&2
    exit 2
fi

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
lock=/tmp/orvenq-build.lock

"$root/scripts/install-deps.sh"
export CCACHE_BASEDIR=$root
if [[ ! -f $build/CMakeCache.txt ]]; then
    flock "$lock" cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
flock "$lock" cmake --build "$build" -j2 --target orvenq_soak

nice -n 10 "$build/tests/orvenq_soak" --minutes "$minutes" --seed "$seed"
