#!/usr/bin/env bash
# The LV2 bundle in a real LV2 host: jalv on a JACK dummy server that this
# test starts itself. A probe client plays three notes into the plug-in and
# records its output. Checked: the notes sound; a control set with
# `jalv -s -c` takes effect (volume 0 is silence); a menu value read from the
# bundle's description selects its choice (Sine is smooth, Saw is rough).
# Then the probe rolls the JACK transport as its timebase master at 120 BPM:
# jalv tells the plug-in the position only when the transport changes, and
# the default pattern (a note every other sixteenth, Seq Sync on) must play
# through the whole roll. Last, jalv.gtk3's generic controls on an X server
# of their own (where xvfb-run is present): the plug-in must send its host
# the value of every parameter (a patch:Set each) once it is instantiated.
# The description must declare the MIDI output that carries the pattern's notes.
# Everything started here is stopped by its process id.
# Usage: jalv-test.sh PROBE BUNDLE_DIR PLUGIN_URI
set -uo pipefail

probe=$1 bundle=$2 uri=$3

for tool in jackd jack_wait jalv; do
    if ! command -v "$tool" > /dev/null; then
        echo "SKIPPED: $tool is not installed (scripts/install-deps.sh installs it)"
        exit 77
    fi
done

work=$(mktemp -d)
server="orvenq-lv2-test-$$"
jackd_pid="" jalv_pid=""

cleanup() {
    [[ -n $jalv_pid ]] && kill "$jalv_pid" 2> /dev/null && wait "$jalv_pid"
    [[ -n $jackd_pid ]] && kill "$jackd_pid" 2> /dev/null && wait "$jackd_pid"
    exec 3>&- 2> /dev/null
    rm -rf "$work"
}
trap cleanup EXIT

export JACK_DEFAULT_SERVER=$server
export LV2_PATH="$work/lv2"
mkdir -p "$LV2_PATH"
cp -R "$bundle" "$LV2_PATH/"

jackd --no-realtime -n "$server" -d dummy -r 48000 -p 512 > "$work/jackd.log" 2>&1 &
jackd_pid=$!
if ! jack_wait -w -t 20 > /dev/null 2>&1; then
    echo "FAILED: the JACK dummy server did not start"; cat "$work/jackd.log"; exit 1
fi

# jalv reads commands from its standard input and quits at its end: give it
# a pipe that stays open.
mkfifo "$work/commands"
exec 3<> "$work/commands"

# jalv names a parameter's control after the last part of its URI.
prefix="$(basename "$uri" | sed 's/[^A-Za-z0-9]/_/g')_"

# The value a host menu sends for an entry, read from the installed description.
menu_value() {
    awk -v id="plug:$1" -v label="\"$2\"" '
        $0 == id { inside = 1 }
        inside && $0 == "" { exit }
        inside && $1 == "rdfs:label" && $2 == label { found = 1 }
        inside && found && $1 == "rdf:value" { print $2; exit }' "$bundle/dsp.ttl"
}

# play [--roll SECONDS] NAME [jalv options]...: prints "rms R peak P roughness X
# onsets N" of the recording (of the phrase, or of the transport's roll).
play() {
    local probe_mode=()
    [[ $1 == --roll ]] && { probe_mode=(--roll "$2"); shift 2; }
    local name=$1; shift
    jalv -s -x -n "$name" "$@" "$uri" <&3 > "$work/$name.log" 2>&1 &
    jalv_pid=$!
    "$probe" "${probe_mode[@]}" "$name" > "$work/$name.txt" 2> "$work/$name.err"
    local status=$?
    kill "$jalv_pid" 2> /dev/null && wait "$jalv_pid"
    jalv_pid=""
    if [[ $status -ne 0 ]]; then
        echo "FAILED: $name: the probe failed" >&2; cat "$work/$name.err" "$work/$name.log" >&2
        return 1
    fi
    cat "$work/$name.txt"
}

figure() { awk -v key="$1" '{ for (i = 1; i < NF; ++i) if ($i == key) print $(i + 1) }' <<< "$2"; }
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

passed=0 failed=0
check() {
    local what=$1; shift
    if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAILED: $what"; fi
}

saw=$(menu_value waveform Saw)
sine=$(menu_value waveform Sine)
dry=$(menu_value osc1Route None)
echo "menu values: Saw $saw, Sine $sine, Osc 1 Route None $dry"

default=$(play orvenq_default) || exit 1
silent=$(play orvenq_silent -c "${prefix}volume=0") || exit 1
sawDry=$(play orvenq_saw -c "${prefix}osc1Route=$dry" -c "${prefix}waveform=$saw") || exit 1
sineDry=$(play orvenq_sine -c "${prefix}osc1Route=$dry" -c "${prefix}waveform=$sine") || exit 1
rolled=$(play --roll 4 orvenq_rolling) || exit 1
printf 'default: %s\nvolume 0: %s\nsaw, dry: %s\nsine, dry: %s\ntransport rolling 4 s: %s\n' \
    "$default" "$silent" "$sawDry" "$sineDry" "$rolled"

# The pattern's notes leave on the output atom port, which must say it carries
# MIDI. (What the port carries is checked at the processor level: the option
# that sends the notes is not a control jalv can set.)
check "the description declares a MIDI output port" awk 'BEGIN { RS = "\\] *[,;.]" }
    /lv2:symbol "out"/ && /lv2:OutputPort/ && /midi:MidiEvent/ { found = 1 } END { exit !found }' "$bundle/dsp.ttl"
check "MIDI notes sound" above "$(figure rms "$default")" 0.02
check "the output stays within the limiter" above 1.0 "$(figure peak "$default")"
check "volume 0 set with -c is silence" above 0.0001 "$(figure peak "$silent")"
check "the dry saw sounds" above "$(figure rms "$sawDry")" 0.02
check "the dry sine sounds" above "$(figure rms "$sineDry")" 0.02
check "Saw chosen by its menu value is rough" above "$(figure roughness "$sawDry")" 0.1
check "Sine chosen by its menu value is smooth" above 0.05 "$(figure roughness "$sineDry")"
# 4 s at 120 BPM hold 16 of the pattern's notes; a pattern that stops when
# the position stops coming plays one or a few.
check "the pattern plays through a 4 s roll ($(figure onsets "$rolled") notes)" above "$(figure onsets "$rolled")" 13

# jalv.gtk3 passes what the plug-in sends to its controls, and -d prints it.
if command -v xvfb-run > /dev/null && command -v jalv.gtk3 > /dev/null; then
    timeout --kill-after=5 60 xvfb-run -a -e "$work/xvfb.log" -f "$work/Xauthority" -s "-nolisten tcp" \
        timeout 20 jalv.gtk3 -g -d -x -n orvenq_values "$uri" > "$work/values.log" 2>&1
    # jalv.gtk3 prints them as its window takes them, a few at a time: it gets time to finish.
    sets=$(grep -o 'patch:property <[^>]*>' "$work/values.log" | sort -u | wc -l)
    parameters=$(grep -c 'a lv2:Parameter' "$bundle/dsp.ttl")
    echo "jalv.gtk3: $sets values sent after instantiation, for $parameters parameters"
    check "the plug-in sends its host every value once instantiated ($sets of $parameters)" test "$sets" -eq "$parameters"
else
    echo "SKIPPED (the values sent to the host): xvfb-run or jalv.gtk3 is not installed"
fi

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
