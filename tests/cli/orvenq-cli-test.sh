#!/usr/bin/env bash
# The orvenq tool as a user runs it: outputs, exit codes, and no half-written
# files after a failure. Usage: orvenq-cli-test.sh ORVENQ SOURCE_DIR
set -uo pipefail

orvenq=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home"   # keep the user's preset library out of it
mkdir -p "$HOME"

passed=0 failed=0
check() {
    local what=$1; shift
    if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAILED: $what"; fi
}
exits_with() { local code=$1; shift; "$@" > /dev/null 2>&1; [[ $? -eq $code ]]; }

check "params lists 607 parameters" test "$("$orvenq" params | tail -n +2 | wc -l)" -eq 607
check "params --json lists 607 ids" test "$("$orvenq" params --json | grep -o '"id"' | wc -l)" -eq 607
check "an unknown option is a usage error" exits_with 2 "$orvenq" params --nope
check "an unknown command is a usage error" exits_with 2 "$orvenq" frobnicate

check "a MIDI file renders" exits_with 0 "$orvenq" render --midi "$source_dir/resources/demo.mid" --bit-depth 24 -o "$work/demo.wav"
check "the render is a WAV file" test "$(head -c 4 "$work/demo.wav")" = "RIFF"
check "the render has sound" test "$(stat -c %s "$work/demo.wav")" -gt 100000

printf 'not midi' > "$work/bad.mid"
check "an invalid MIDI file fails" exits_with 1 "$orvenq" render --midi "$work/bad.mid" -o "$work/bad.wav"
check "a failed render leaves no file" test ! -e "$work/bad.wav"
check "an unknown parameter is a usage error" exits_with 2 "$orvenq" render --set nope=1 -o "$work/x.wav"
check "a non-numeric value is a usage error" exits_with 2 "$orvenq" render --set volume=loud -o "$work/x.wav"
check "an unwritable output fails" exits_with 1 "$orvenq" render --seconds 0.1 -o "$work/missing/dir/x.wav"

check "factory presets export" exits_with 0 "$orvenq" presets export "$work/a"
check "exporting again gives the same bytes" exits_with 0 "$orvenq" presets export "$work/b"
check "exports are identical" diff -r "$work/a" "$work/b"
check "thirty presets are exported" test "$(ls "$work/a" | wc -l)" -eq 30
check "a preset pattern renders" exits_with 0 "$orvenq" render --state "$work/a/303 Classic 16.karvopreset" \
    --set seqSync=0 --set seqRun=1 --seconds 1 -o "$work/pattern.wav"

check "a seeded randomize succeeds" exits_with 0 "$orvenq" randomize --genre Techno --seed 5 -o "$work/r1.karvopreset"
check "the same seed gives the same preset" exits_with 0 "$orvenq" randomize --genre techno --seed 5 -o "$work/r2.karvopreset"
check "seeded results are identical" cmp -s "$work/r1.karvopreset" "$work/r2.karvopreset"
check "an unknown genre is a usage error" exits_with 2 "$orvenq" randomize --genre Polka -o "$work/r3.karvopreset"
check "an unreadable preset fails" exits_with 1 "$orvenq" randomize --from "$work/none.karvopreset" -o "$work/r4.karvopreset"

# Width x height from a PNG file's header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'; }
check "a knob snapshot is drawn" exits_with 0 "$orvenq" snapshot --component knob -o "$work/knob.png"
check "it is a PNG of the knob's design size" test "$(png_size "$work/knob.png")" = "103x84"
check "a knob with routes and live values is drawn at 200 %" exits_with 0 "$orvenq" snapshot --component knob \
    --param filterBResonance --route lfo1:0.3 --route 2:-0.6 --source-value lfo1:0.5 --scale 200 -o "$work/knob2.png"
check "a scaled snapshot is larger" test "$(png_size "$work/knob2.png")" = "206x168"
check "a limiter snapshot is drawn" exits_with 0 "$orvenq" snapshot --component limiter --levels -6:-3:2 -o "$work/limiter.png"
check "an overlay snapshot is drawn" exits_with 0 "$orvenq" snapshot --component overlay --size 660x487 -o "$work/overlay.png"
check "the overlay takes the size asked" test "$(png_size "$work/overlay.png")" = "660x487"
check "a frame snapshot is drawn" exits_with 0 "$orvenq" snapshot --component frame --scale 75 --preset "303 Classic 16" -o "$work/frame.png"
check "the frame is the window at 75 %" test "$(png_size "$work/frame.png")" = "990x730"
check "an unknown component is a usage error" exits_with 2 "$orvenq" snapshot --component dial -o "$work/s1.png"
check "a route from no source is a usage error" exits_with 2 "$orvenq" snapshot --component knob --route lfo9:0.3 -o "$work/s2.png"
check "knob options on another component are a usage error" exits_with 2 "$orvenq" snapshot --component limiter --route 0:0.3 -o "$work/s3.png"
check "a snapshot of an unreadable state fails" exits_with 1 "$orvenq" snapshot --component knob --state "$work/none.karvopreset" -o "$work/s4.png"
check "a snapshot to an unwritable place fails" exits_with 1 "$orvenq" snapshot --component knob -o "$work/missing/dir/s5.png"
check "failed snapshots leave no file" test -z "$(ls "$work" | grep '^s[0-9]')"

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
