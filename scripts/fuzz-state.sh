#!/usr/bin/env bash
# Fuzzes the plug-in state restore with libFuzzer for SECONDS seconds.
# Builds its own folder, build-fuzz (clang, AddressSanitizer), through the
# shared build lock; the corpus grows in build-fuzz/state-corpus and a failing
# input is written to build-fuzz/ as crash-* or similar.
#
# Usage: scripts/fuzz-state.sh SECONDS
set -euo pipefail

if [[ $# -ne 1 || ! $1 =~ ^[0-9]+$ ]]; then
    echo "usage: $0 SECONDS" >&2
    exit 2
fi
seconds=$1

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-fuzz
lock=/tmp/orvenq-build.lock

# clang brings libFuzzer; its sanitizer runtimes come with libclang-rt-14-dev.
"$root/scripts/install-deps.sh" clang libclang-rt-14-dev perl

flock "$lock" cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DORVENQ_FUZZ=ON -DORVENQ_BUILD_BENCHMARKS=OFF -DORVENQ_BUILD_TOOLS=OFF
flock "$lock" cmake --build "$build" -j2 --target orvenq_state_fuzzer

# Seeds: a few small valid states, so the fuzzer starts past the wrapper.
corpus=$build/state-corpus
mkdir -p "$corpus"
seed() {
    perl -e 'my $t = $ARGV[0]; print "VC2!", pack ("V", length $t), $t, "\0"' "$1" > "$corpus/seed-$2"
}
header='<?xml version="1.0" encoding="UTF-8"?> '
seed "$header<PARAMETERS><PARAM id=\"tune\" value=\"3.5\"/></PARAMETERS>" tune
seed "$header<PARAMETERS><PARAM id=\"waveform\" value=\"2\"/><PARAM id=\"osc1Enabled\" value=\"0\"/><PARAM id=\"modRoute2Target\" value=\"3\"/><PARAM id=\"modRoute2Depth\" value=\"-0.5\"/></PARAMETERS>" mixed
seed "$header<PARAMETERS><!-- note --><PARAM id='s63_tie' value='1'><![CDATA[x]]></PARAM></PARAMETERS>" markup

"$build/tests/orvenq_state_fuzzer" \
    -max_total_time="$seconds" \
    -max_len=65536 \
    -dict="$root/tests/fuzz/state.dict" \
    -artifact_prefix="$build/" \
    -print_final_stats=1 \
    "$corpus"
