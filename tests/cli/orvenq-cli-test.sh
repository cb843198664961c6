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

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
