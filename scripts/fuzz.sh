#!/usr/bin/env bash
# Fuzzes one kind of outside input with libFuzzer for SECONDS seconds:
#   state    bytes restored as host state
#   preset   bytes loaded as a file of the custom preset library
#   midi     bytes read as the MIDI file of `orvenq render`
# Builds its own folder, build-fuzz (clang, AddressSanitizer), through the
# shared build lock, and runs as one process at low priority. The corpus grows
# in build-fuzz/KIND-corpus; the inputs that once broke a rule, kept in
# tests/fuzz/regressions/KIND, run first. An input that breaks a rule,
# crashes, hangs for longer than 10 s or takes over 2 GB is written to
# build-fuzz/ as crash-*, timeout-* or oom-*. Arguments after SECONDS go to
# libFuzzer (-runs=N, -fork=1 -ignore_crashes=1 to go on past a crash, ...).
#
# Usage: scripts/fuzz.sh state|preset|midi SECONDS [libFuzzer options...]
set -euo pipefail

if [[ $# -lt 2 || ! $1 =~ ^(state|preset|midi)$ || ! $2 =~ ^[0-9]+$ ]]; then
    echo "usage: $0 state|preset|midi SECONDS [libFuzzer options...]" >&2
    exit 2
fi
kind=$1
seconds=$2
shift 2

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-fuzz
lock=/tmp/orvenq-build.lock
fuzzer=$build/tests/orvenq_${kind}_fuzzer
corpus=$build/$kind-corpus

# clang brings libFuzzer; its sanitizer runtimes come with libclang-rt-14-dev.
"$root/scripts/install-deps.sh" clang libclang-rt-14-dev perl

export CCACHE_BASEDIR=$root
flock "$lock" cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DORVENQ_FUZZ=ON -DORVENQ_BUILD_BENCHMARKS=OFF -DORVENQ_BUILD_TOOLS=OFF >/dev/null
flock "$lock" cmake --build "$build" -j2 --target "orvenq_${kind}_fuzzer"

# Seeds: a few small valid inputs, so the fuzzer starts past the wrapper.
mkdir -p "$corpus"
state_seed() {
    perl -e 'my $t = $ARGV[0]; print "VC2!", pack ("V", length $t), $t, "\0"' "$1" > "$corpus/seed-$2"
}
dictionary=()
case $kind in
    state|preset)
        header='<?xml version="1.0" encoding="UTF-8"?> '
        state_seed "$header<PARAMETERS><PARAM id=\"tune\" value=\"3.5\"/></PARAMETERS>" tune
        state_seed "$header<PARAMETERS><PARAM id=\"waveform\" value=\"2\"/><PARAM id=\"osc1Enabled\" value=\"0\"/><PARAM id=\"modRoute2Target\" value=\"3\"/><PARAM id=\"modRoute2Depth\" value=\"-0.5\"/></PARAMETERS>" mixed
        state_seed "$header<PARAMETERS><!-- note --><PARAM id='s63_tie' value='1'><![CDATA[x]]></PARAM></PARAMETERS>" markup
        dictionary=(-dict="$root/tests/fuzz/state.dict")
        ;;
    midi)
        cp "$root/resources/demo.mid" "$corpus/seed-demo.mid"
        dictionary=(-dict="$root/tests/fuzz/midi.dict")
        ;;
esac

regressions=()
[[ -d $root/tests/fuzz/regressions/$kind ]] && regressions=("$root/tests/fuzz/regressions/$kind")

cd "$build"
nice -n 10 "$fuzzer" \
    -max_total_time="$seconds" \
    -max_len=65536 \
    -timeout=10 \
    -rss_limit_mb=2048 \
    "${dictionary[@]}" \
    -artifact_prefix="$build/" \
    -print_final_stats=1 \
    "$@" \
    "$corpus" "${regressions[@]}"
