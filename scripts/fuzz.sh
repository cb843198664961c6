#!/usr/bin/env bash
# Fuzzes one kind of outside input with libFuzzer for SECONDS seconds:
#   state    bytes restored as host state
#   preset   bytes loaded as a file of the custom preset library
#   midi     bytes read as the MIDI file of `orvenq render`
# Builds its own folder, build-fuzz (clang, AddressSanitizer), through the
# shared build lock (saying so while another build holds it), and runs as one
# process at low priority. The corpus grows in build-fuzz/KIND-corpus; the
# inputs that once broke a rule, kept in tests/fuzz/regressions/KIND, and the
# large ones made here in build-fuzz/KIND-regressions, run first. State and
# preset inputs may be as large as the size limit of a state (4 MiB), and
# any input that takes over 1 s is a finding: a restore must take time linear
# in its input. An input that breaks a rule, crashes, takes too long or over
# 2 GB is written to build-fuzz/ as crash-*, timeout-* or oom-*. Arguments
# after SECONDS go to libFuzzer (-runs=N, -fork=1 -ignore_crashes=1 to go on
# past a crash, ...).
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

# Waits for the lock like every build, but not silently.
locked() {
    if ! flock -n "$lock" true; then
        echo "fuzz.sh: another build holds $lock; waiting for it..." >&2
    fi
    flock "$lock" "$@"
}

export CCACHE_BASEDIR=$root
locked cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DORVENQ_FUZZ=ON -DORVENQ_BUILD_BENCHMARKS=OFF -DORVENQ_BUILD_TOOLS=OFF >/dev/null
locked cmake --build "$build" -j2 --target "orvenq_${kind}_fuzzer"

# Seeds: a few small valid inputs, so the fuzzer starts past the wrapper.
mkdir -p "$corpus"
state_seed() {
    perl -e 'my $t = $ARGV[0]; print "VC2!", pack ("V", length $t), $t, "\0"' "$1" > "$corpus/seed-$2"
}
# The faults the small corpus cannot reach: inputs up to the size limit.
generated=$build/$kind-regressions
mkdir -p "$generated"
big_state() { # TEXT-REPEATED COUNT NAME
    perl -e 'my $t = q{<?xml version="1.0" encoding="UTF-8"?> <PARAMETERS>} . ($ARGV[0] x $ARGV[1]) . q{</PARAMETERS>};
             print "VC2!", pack ("V", length $t), $t, "\0"' "$1" "$2" > "$generated/$3"
}
dictionary=()
max_len=65536
case $kind in
    state|preset)
        max_len=$((4 * 1024 * 1024))
        big_state '<PARAM id="nope" value="1"/>' 149000 unknown-ids
        big_state '<PARAM id="tune" value="1"/>' 149000 one-id-repeated
        header='<?xml version="1.0" encoding="UTF-8"?> '
        state_seed "$header<PARAMETERS><PARAM id=\"tune\" value=\"3.5\"/></PARAMETERS>" tune
        state_seed "$header<PARAMETERS><PARAM id=\"waveform\" value=\"2\"/><PARAM id=\"osc1Enabled\" value=\"0\"/><PARAM id=\"modRoute2Target\" value=\"3\"/><PARAM id=\"modRoute2Depth\" value=\"-0.5\"/></PARAMETERS>" mixed
        state_seed "$header<PARAMETERS><!-- note --><PARAM id='s63_tie' value='1'><![CDATA[x]]></PARAM></PARAMETERS>" markup
        dictionary=(-dict="$root/tests/fuzz/state.dict")
        ;;
    midi)
        cp "$root/resources/demo.mid" "$corpus/seed-demo.mid"
        # An alien chunk (allowed by the standard) before the one track.
        perl -e 'print "MThd", pack ("NnnN", 6, 0, 1, 96), "XFIH", pack ("N", 2), "ab",
                       "MTrk", pack ("N", 12), "\x00\x90\x3c\x64\x60\x80\x3c\x00\x00\xff\x2f\x00"' > "$generated/alien-chunk.mid"
        dictionary=(-dict="$root/tests/fuzz/midi.dict")
        ;;
esac

regressions=("$generated")
[[ -d $root/tests/fuzz/regressions/$kind ]] && regressions+=("$root/tests/fuzz/regressions/$kind")

cd "$build"
nice -n 10 "$fuzzer" \
    -max_total_time="$seconds" \
    -max_len="$max_len" \
    -timeout=1 \
    -rss_limit_mb=2048 \
    "${dictionary[@]}" \
    -artifact_prefix="$build/" \
    -print_final_stats=1 \
    "$@" \
    "$corpus" "${regressions[@]}"
