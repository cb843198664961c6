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
differ() { ! cmp -s "$1" "$2"; }
within() { (( $1 >= $2 && $1 < $3 )); }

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

# MIDI files written byte by byte (hex): a header and tracks of events.
hex() { printf "$(sed 's/ //g; s/../\\x&/g' <<< "$1")"; }
track() { local events=${1// /}; printf '4d54726b%08x%s' $(( ${#events} / 2 )) "$events"; }
midi() { local type=$1; shift; hex "4d546864 00000006 $type $(printf '%04x' $#) 0060 $*"; }

bass_track=$(track "00ff0304 42617373  00ff5103 07a120  00902464 60802400  00902864 60802800  00ff2f00")
drum_track=$(track "00ff0305 4472756d73  00992464 30892400  00992664 30892600  00992464 30892400  00ff2f00")
midi 0001 "$bass_track" "$drum_track" > "$work/song.mid"

check "--list shows each track's name, channels and notes" \
    test "$("$orvenq" render --midi "$work/song.mid" --list)" = "$(printf 'track\tname\tchannels\tnotes\n1\tBass\t1\t2\n2\tDrums\t10\t3')"
check "the whole file renders" exits_with 0 "$orvenq" render --midi "$work/song.mid" -o "$work/all.wav"
check "--track renders one track" exits_with 0 "$orvenq" render --midi "$work/song.mid" --track 1 -o "$work/track1.wav"
check "--channel renders one channel" exits_with 0 "$orvenq" render --midi "$work/song.mid" --channel 1 -o "$work/channel1.wav"
check "the bass track is the bass channel" cmp -s "$work/track1.wav" "$work/channel1.wav"
check "the drums no longer land on the bass" differ "$work/track1.wav" "$work/all.wav"
check "a track the file lacks fails" exits_with 1 "$orvenq" render --midi "$work/song.mid" --track 3 -o "$work/x.wav"
check "a channel without notes fails" exits_with 1 "$orvenq" render --midi "$work/song.mid" --channel 5 -o "$work/x.wav"
check "channel 17 is a usage error" exits_with 2 "$orvenq" render --midi "$work/song.mid" --channel 17 -o "$work/x.wav"
check "--track needs a MIDI file" exits_with 2 "$orvenq" render --track 1 -o "$work/x.wav"

# A file that crowds thousands of events onto one tick is handed over in several
# blocks at that sample (1,024 events each) and still plays as written: 4,096
# modulation wheel moves, which the synth ignores, put its note where a block is cut.
crowd=$(printf '00b00101%.0s' $(seq 1 4096))
midi 0000 "$(track "$crowd 00903064 60803000 00ff2f00")" > "$work/crowd.mid"
midi 0000 "$(track "00903064 60803000 00ff2f00")" > "$work/alone.mid"
check "a file crowding 4,096 events onto one tick renders" exits_with 0 "$orvenq" render --midi "$work/crowd.mid" \
    --set seqSync=0 --seconds 1 -o "$work/crowd.wav"
"$orvenq" render --midi "$work/alone.mid" --set seqSync=0 --seconds 1 -o "$work/alone.wav" > /dev/null 2>&1
check "the crowded file sounds as its note alone" cmp -s "$work/crowd.wav" "$work/alone.wav"

# Bad input from a user: a clear error, a non-zero exit and no output.
: > "$work/empty.mid"
head -c 60 "$work/song.mid" > "$work/truncated.mid"
midi 0000 "$(track "00ff5103 000000  00902464 60802400  00ff2f00")" > "$work/tempo0.mid"
midi 0000 "$(track "00ff5103 000001  00902464 60802400  00ff2f00")" > "$work/tempo-absurd.mid"
midi 0000 "$(track "00ff5103 07a1  00902464 60802400  00ff2f00")" > "$work/tempo-short.mid"
mkdir "$work/folder.mid"
for bad in empty truncated tempo0 tempo-absurd tempo-short folder; do
    check "a $bad MIDI file fails" exits_with 1 "$orvenq" render --midi "$work/$bad.mid" -o "$work/$bad.wav"
    check "a $bad MIDI file leaves no output" test ! -e "$work/$bad.wav"
done
check "a tempo of 0 is named" grep -q "tempo of 0" <<< "$("$orvenq" render --midi "$work/tempo0.mid" -o "$work/x.wav" 2>&1)"

printf 'hello' > "$work/hello.karvopreset"
printf 'NOTASTATEATALL!!' > "$work/magic.karvopreset"
hex "56433221 05000000 68656c6c6f00" > "$work/notxml.karvopreset"
hex "56433221 0b000000 3c4f544845522f3e00" > "$work/root.karvopreset"   # <OTHER/>
state_cases=("hello:too short" "magic:wrong magic" "notxml:not XML" "root:root element")
for entry in "${state_cases[@]}"; do
    bad=${entry%%:*} reason=${entry#*:}
    message=$("$orvenq" render --state "$work/$bad.karvopreset" -o "$work/$bad.wav" 2>&1)
    check "a state file that is $reason fails" test $? -eq 1
    check "the refusal says $reason" grep -q "$reason" <<< "$message"
    check "a refused state leaves no output" test ! -e "$work/$bad.wav"
    check "randomize --from refuses it too" exits_with 1 "$orvenq" randomize --from "$work/$bad.karvopreset" -o "$work/$bad.out"
    check "randomize leaves no output" test ! -e "$work/$bad.out"
done
check "a folder as the state fails" exits_with 1 "$orvenq" render --state "$work/folder.mid" -o "$work/x.wav"

check "--host-start-ppq needs a transport" exits_with 2 "$orvenq" render --host-start-ppq 1 -o "$work/x.wav"
check "--bars and --seconds exclude each other" exits_with 2 "$orvenq" render --bars 1 --seconds 1 -o "$work/x.wav"
check "a pre-roll renders" exits_with 0 "$orvenq" render --transport 132 --host-start-ppq -0.0174 --bars 1 -o "$work/preroll.wav"
check "two bars at 120 BPM last 4 s" exits_with 0 "$orvenq" render --transport 120 --bars 2 --bit-depth 16 -o "$work/bars.wav"
check "the two bars hold 4 s of 16-bit stereo" within "$(stat -c %s "$work/bars.wav")" $((4 * 44100 * 4)) $((4 * 44100 * 4 + 200))
check "failed renders leave no temporary files" test -z "$(find "$work" -name '*_temp*')"

check "factory presets export" exits_with 0 "$orvenq" presets export "$work/a"
check "exporting again gives the same bytes" exits_with 0 "$orvenq" presets export "$work/b"
check "exports are identical" diff -r "$work/a" "$work/b"
check "thirty presets are exported" test "$(ls "$work/a" | wc -l)" -eq 30
check "a preset pattern renders" exits_with 0 "$orvenq" render --state "$work/a/303 Classic 16.karvopreset" \
    --set seqSync=0 --set seqRun=1 --seconds 1 -o "$work/pattern.wav"
# Without --transport there is no host to follow: Run plays with Seq Sync left on.
"$orvenq" render --seconds 1 --bit-depth 16 -o "$work/idle.wav" > /dev/null 2>&1
check "Run alone renders" exits_with 0 "$orvenq" render --set seqRun=1 --seconds 1 --bit-depth 16 -o "$work/run.wav"
check "Run alone plays the pattern with Seq Sync on" differ "$work/run.wav" "$work/idle.wav"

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
check "the whole editor is drawn at 75 % with its layout" exits_with 0 "$orvenq" snapshot --scale 75 --preset "Acid Rain 64" \
    --playing-step 21 --layout-json "$work/layout.json" -o "$work/editor.png"
check "the whole editor is the window at 75 %" test "$(png_size "$work/editor.png")" = "990x730"
layout_has() { jq -e --argjson want "$1" 'any(.[]; . as $entry | all($want | to_entries[]; $entry[.key] == .value))' \
    "$work/layout.json" > /dev/null; }
check "the layout names the preset shown" layout_has '{"class": "ReselectableComboBox", "text": "Acid Rain 64"}'
check "the layout gives the cutoff knob, its caption and place in design pixels" \
    layout_has '{"class": "ModulatableKnob", "parameter": "filterACutoff", "caption": "Cutoff", "bounds": [23, 355, 146, 84]}'
check "the layout lists the header's buttons" layout_has '{"class": "juce::TextButton", "text": "Donate"}'
check "the layout gives each text's height and that it is drawn whole" layout_has '{"text": "Donate", "fontHeight": 16, "cut": "none"}'
every_text_whole() { jq -e 'all(.[] | select(has("fontHeight")); .cut == "none" and .fontHeight >= 14)' \
    "$work/layout.json" > /dev/null; }
check "no text of the layout is cut or below the floor of 14 design pixels" every_text_whole
check "the whole editor is drawn with the getting-started card" exits_with 0 "$orvenq" snapshot --overlay --scale 40 -o "$work/card.png"
check "the card's picture is the window at 40 %" test "$(png_size "$work/card.png")" = "528x389"
check "the card differs from the editor alone" exits_with 0 "$orvenq" snapshot --scale 40 -o "$work/plain.png"
check "the card is drawn over the editor" differ "$work/card.png" "$work/plain.png"
check "a scale outside 40-200 is a usage error for the editor" exits_with 2 "$orvenq" snapshot --scale 30 -o "$work/s11.png"
check "--overlay with a component is a usage error" exits_with 2 "$orvenq" snapshot --component knob --overlay -o "$work/s12.png"
check "--layout-json with a component is a usage error" exits_with 2 "$orvenq" snapshot --component knob --layout-json "$work/s13.json" -o "$work/s14.png"
check "an unwritable layout file leaves no picture" exits_with 1 "$orvenq" snapshot --layout-json "$work/missing/l.json" -o "$work/s15.png"
check "a modulation panel snapshot is drawn" exits_with 0 "$orvenq" snapshot --component mod --tab env2 -o "$work/mod.png"
check "it is the panel's design size" test "$(png_size "$work/mod.png")" = "1070x208"
check "a breakpoint editor snapshot is drawn" exits_with 0 "$orvenq" snapshot --component breakpoints --index 2 \
    --set lfo1_waveform=7 --scale 200 -o "$work/breakpoints.png"
check "it is the display's size, scaled" test "$(png_size "$work/breakpoints.png")" = "2108x178"
check "an envelope snapshot is drawn" exits_with 0 "$orvenq" snapshot --component envelope --set env0_loop=1 -o "$work/envelope.png"
check "a tab that is no source is a usage error" exits_with 2 "$orvenq" snapshot --component mod --tab lfo3 -o "$work/s6.png"
check "an index beyond the envelopes is a usage error" exits_with 2 "$orvenq" snapshot --component envelope --index 3 -o "$work/s7.png"
check "--tab on another component is a usage error" exits_with 2 "$orvenq" snapshot --component envelope --tab env1 -o "$work/s8.png"
check "a step panel snapshot on page 2 with step 21 playing is drawn" exits_with 0 "$orvenq" snapshot --component steps \
    --page 2 --playing-step 21 --preset "303 Classic 16" -o "$work/steps.png"
check "the step panel is drawn at its design size" test "$(png_size "$work/steps.png")" = "1288x264"
check "a page beyond 4 is a usage error" exits_with 2 "$orvenq" snapshot --component steps --page 5 -o "$work/s6.png"
check "a playing step beyond 64 is a usage error" exits_with 2 "$orvenq" snapshot --component steps --playing-step 65 -o "$work/s7.png"
check "step options on another component are a usage error" exits_with 2 "$orvenq" snapshot --component knob --page 2 -o "$work/s8.png"
check "an oscillator panel snapshot is drawn" exits_with 0 "$orvenq" snapshot --component osc2 --set osc2Enabled=1 -o "$work/osc2.png"
check "it is the oscillator panel's design size" test "$(png_size "$work/osc2.png")" = "421x204"
check "a sub panel snapshot is drawn" exits_with 0 "$orvenq" snapshot --component sub -o "$work/sub.png"
check "it is the sub panel's design size" test "$(png_size "$work/sub.png")" = "422x204"
check "the filter panel's page B is drawn" exits_with 0 "$orvenq" snapshot --component filter --page B -o "$work/filter.png"
check "it is the filter panel's design size" test "$(png_size "$work/filter.png")" = "747x180"
check "a page other than A or B is a usage error" exits_with 2 "$orvenq" snapshot --component filter --page C -o "$work/s9.png"
check "a page for another component is a usage error" exits_with 2 "$orvenq" snapshot --component osc1 --page B -o "$work/s10.png"
check "an unknown component is a usage error" exits_with 2 "$orvenq" snapshot --component dial -o "$work/s1.png"
check "a route from no source is a usage error" exits_with 2 "$orvenq" snapshot --component knob --route lfo9:0.3 -o "$work/s2.png"
check "knob options on another component are a usage error" exits_with 2 "$orvenq" snapshot --component limiter --route 0:0.3 -o "$work/s3.png"
check "a snapshot of an unreadable state fails" exits_with 1 "$orvenq" snapshot --component knob --state "$work/none.karvopreset" -o "$work/s4.png"
check "a snapshot to an unwritable place fails" exits_with 1 "$orvenq" snapshot --component knob -o "$work/missing/dir/s5.png"
check "failed snapshots leave no file" test -z "$(ls "$work" | grep '^s[0-9]')"

# Hostile input: a clear message, the exit code it names, in bounded time
# (a FIFO must not block), and nothing changed on disk.
says() { # CODE PATTERN COMMAND...
    local code=$1 pattern=$2; shift 2
    local message status
    message=$(timeout 60 "$@" 2>&1 > /dev/null); status=$?
    [[ $status -eq $code ]] && grep -q -- "$pattern" <<< "$message" || { echo "  exit $status: $message"; false; }
}
hostile=$work/hostile
mkdir -p "$hostile/empty-folder"
mkfifo "$hostile/fifo.karvopreset" "$hostile/fifo.mid"
perl -e 'my $t = q{<?xml version="1.0" encoding="UTF-8"?> <PARAMETERS><PARAM id="tune" value="1} . (" " x 5000000) . q{"/></PARAMETERS>};
         print "VC2!", pack ("V", length $t), $t, "\0"' > "$hostile/huge.karvopreset"
printf 'keep me' > "$hostile/keep.png"
before=$(cd "$hostile" && find . -printf '%p %s %T@\n' | sort)

check "a FIFO as --state is refused" says 1 "FIFO" "$orvenq" render --state "$hostile/fifo.karvopreset" -o "$hostile/x.wav"
check "a FIFO as --from is refused" says 1 "FIFO" "$orvenq" randomize --from "$hostile/fifo.karvopreset" -o "$hostile/x.karvopreset"
check "a FIFO as --midi is refused" says 1 "FIFO" "$orvenq" render --midi "$hostile/fifo.mid" -o "$hostile/x.wav"
check "a 5 MB state is refused as too large" says 1 "too large" "$orvenq" render --state "$hostile/huge.karvopreset" -o "$hostile/x.wav"
check "a FIFO as a clip to import is refused" says 1 "FIFO" "$orvenq" pattern import "$hostile/fifo.mid" -o "$hostile/x.karvopreset"
for command in "render --seconds 0.1" "randomize" "snapshot --component knob" "pattern export"; do
    check "$command: an existing folder as -o is refused" says 1 "is a folder" "$orvenq" $command -o "$hostile/empty-folder"
done
check "snapshot: an unwritable layout file of the editor keeps the existing picture" says 1 "cannot write" \
    "$orvenq" snapshot --layout-json "$hostile/no/such/dir/l.json" -o "$hostile/keep.png"
for bad in "--seconds 1-2" "--sample-rate 44100-5" "--block-size 64x" "--bars 2e" "--transport 120bpm"; do
    check "render $bad is not a number" says 2 "not a number: $bad" "$orvenq" render $bad -o "$hostile/x.wav"
done
for bad in "12-34" "-" "1e3" "99999999999999999999"; do
    check "randomize --seed $bad is not a number" says 2 "not a number: --seed $bad" "$orvenq" randomize --seed "$bad" -o "$hostile/x.karvopreset"
done
check "nothing was written or removed by the refusals" test "$(cd "$hostile" && find . -printf '%p %s %T@\n' | sort)" = "$before"

check "--set volume=1e308 says it clamped" says 0 "clamped to" "$orvenq" render --set volume=1e308 --seconds 0.1 -o "$work/clamped.wav"

named=$(track "00ff030a 411b5d303b7809420a43  00902464 60802400  00ff2f00")
midi 0000 "$named" > "$work/named.mid"
listing=$("$orvenq" render --midi "$work/named.mid" --list)
check "--list prints no raw control characters" test -z "$(tr -d '\n\t' <<< "$listing" | tr -d '[:print:]')"
check "--list escapes them" grep -qF 'A\x1b]0;x\tB\nC' <<< "$listing"
check "--list keeps one line of four columns per track" test "$(awk -F'\t' 'NR > 1 && NF == 4' <<< "$listing" | wc -l)" -eq 1

# An alien chunk, which the standard allows, is skipped.
hex "4d546864 00000006 0000 0001 0060  58464948 00000002 6162  $(track "00902464 60802400 00ff2f00")" > "$work/alien.mid"
check "a MIDI file with an alien chunk renders" exits_with 0 "$orvenq" render --midi "$work/alien.mid" -o "$work/alien.wav"

# Every factory preset's pattern as a MIDI file: the instrument's reader
# (pattern show FILE), a reader of Python's standard library and the notes
# of the pattern itself (pattern show --preset) agree on every note.
notes_of_table() { grep -v '^#' | tail -n +2 | cut -f1,2,3,5; }
mkdir -p "$work/patterns"
pattern_faults=0 preset=""
while IFS=$'\t' read -r genre name; do
    preset=$name file="$work/patterns/$name.mid"
    "$orvenq" pattern export --preset "$preset" -o "$file" > /dev/null || { pattern_faults=$((pattern_faults + 1)); continue; }
    ours=$("$orvenq" pattern show "$file" | notes_of_table)
    theirs=$(python3 "$source_dir/tests/cli/smf_notes.py" "$file")
    planned=$("$orvenq" pattern show --preset "$preset" | notes_of_table)
    if [[ -z "$ours" || "$ours" != "$theirs" || "$ours" != "$planned" ]]; then
        echo "  $preset: the readers disagree"
        pattern_faults=$((pattern_faults + 1))
    fi
done < <("$orvenq" presets list | awk -F'\t' 'NR > 1 && $1 != "Custom"')
check "every factory pattern's file reads the same in both readers" test "$pattern_faults" -eq 0
check "the pattern files are type 0 at 480 ticks per quarter" \
    test "$(od -An -tx1 -j8 -N6 "$work/patterns/$preset.mid" | tr -d ' ')" = "0000000101e0"
check "four bars of a pattern end at tick 7680" \
    test "$("$orvenq" pattern show --preset "$preset" --bars 4 | tail -n 1 | awk -F'\t' '{ print $1 + $2 }')" -le 7680
"$orvenq" presets export "$work/factory" > /dev/null
mkdir -p "$work/again"
check "export, import into the preset and export again give the same file" sh -c '
    "$0" pattern import "$1/patterns/$2.mid" --state "$1/factory/$2.karvopreset" -o "$1/again/$2.karvopreset" > /dev/null &&
    "$0" pattern export --state "$1/again/$2.karvopreset" -o "$1/again/$2.mid" > /dev/null &&
    cmp -s "$1/patterns/$2.mid" "$1/again/$2.mid"' "$orvenq" "$work" "$preset"
check "a clip that is no MIDI file is refused" says 1 "not a standard MIDI file" "$orvenq" pattern import "$work/bad.mid" -o "$work/x.karvopreset"
check "and writes nothing" test ! -e "$work/x.karvopreset"
check "pattern --bars 0 is a usage error" exits_with 2 "$orvenq" pattern export --bars 0 -o "$work/x.mid"

# Ctrl-C and SIGTERM stop a long render at the next block and leave nothing.
for signal in INT:130 TERM:143; do
    name=${signal%%:*} code=${signal#*:}
    "$orvenq" render --seconds 3600 -o "$work/long-$name.wav" > /dev/null 2> "$work/long-$name.err" &
    pid=$!
    for _ in $(seq 1 100); do [[ -n "$(find "$work" -maxdepth 1 -name "long-${name}_temp*")" ]] && break; sleep 0.1; done
    kill -"$name" "$pid"
    wait "$pid"
    check "SIG$name stops the render with $code" test $? -eq "$code"
    check "SIG$name is reported" grep -q "stopped by SIG$name" "$work/long-$name.err"
    check "SIG$name leaves no output and no temporary" test -z "$(find "$work" -maxdepth 1 -name "long-$name*.wav")"
done

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
