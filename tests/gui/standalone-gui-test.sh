#!/usr/bin/env bash
# The Standalone application used as a person uses it, on an X server of the
# test's own (Xvfb, started by xvfb-run) with a fresh temporary HOME: wait for
# the window, click the getting-started card away, check a screenshot, press
# Run and hear the pattern, drag the LFO 1 tab onto Filter A's Cutoff knob,
# click a gate LED that is off, drag the Resonance knob and undo it with
# Ctrl+Z, press New and hear the blank patch play, undo New, quit with the
# window's close button, and read the state the Standalone saved on exit back
# through the processor. The
# Standalone plays through JACK: a dummy server of the test's own, chosen in
# the settings file as a person's earlier run would have left it; the probe
# records its outputs. Where to press comes from the layout `orvenq snapshot
# --layout-json` reports for the first-run preset. Everything started here is
# stopped by its process id.
# The library holds a preset "Dup" beforehand: Save As under that name,
# answered No, must leave its file as it was.
# Usage: standalone-gui-test.sh STANDALONE ORVENQ CHECKER [JACK_PROBE]
set -uo pipefail

readonly screen_size=1600x1200 scale=0.75 design_width=1320 design_height=974

# ---------------------------------------------------------------------------
# Outside the display: check the tools, start the X server, tell a skip apart.
if [[ ${1-} != --on-display ]]; then
    for tool in xvfb-run xdotool import identify convert jq; do
        if ! command -v "$tool" > /dev/null; then
            echo "SKIPPED: $tool is not installed (scripts/install-deps.sh installs it)"
            exit 77
        fi
    done
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    # The auth file lives in our folder: when xvfb-run fails to remove a
    # folder of its own, it exits without stopping its X server.
    timeout --kill-after=10 240 \
        xvfb-run -a -e "$work/xvfb.log" -f "$work/Xauthority" -s "-screen 0 ${screen_size}x24 -nolisten tcp" \
        bash "$0" --on-display "$work" "$@"
    status=$?
    if [[ ! -e $work/display-up ]]; then
        echo "SKIPPED: no X server could be started ($(grep -m 1 -i -E 'fatal|error' "$work/xvfb.log"))"
        exit 77
    fi
    [[ $status -eq 124 ]] && echo "FAILED: the test did not finish within 240 s"
    exit "$status"
fi

# ---------------------------------------------------------------------------
# On the display.
work=$2 standalone=$3 orvenq=$4 checker=$5 probe=${6-}
# xvfb-run -a runs the command even when every X server it tried failed.
xdotool getdisplaygeometry > /dev/null 2>> "$work/xvfb.log" || exit 1
touch "$work/display-up"
app_pid="" jackd_pid=""

stop_app() {
    [[ -n $app_pid ]] && kill "$app_pid" 2> /dev/null && wait "$app_pid"
    app_pid=""
    [[ -n $jackd_pid ]] && kill "$jackd_pid" 2> /dev/null && wait "$jackd_pid"
    jackd_pid=""
}
trap stop_app EXIT

fail() { echo "FAILED: $*"; [[ -s $work/app.log ]] && cat "$work/app.log"; exit 1; }

# The design-pixel centre of the first layout entry the jq filter selects.
centre_of() {
    jq -r "[.[] | select($1)][0].bounds // empty | \"\(.[0] + .[2] / 2) \(.[1] + .[3] / 2)\"" "$work/layout.json"
}

# Design pixels to pixels of the window, its frame and title bar included.
window_x() { awk -v d="$1" -v left="$frame_left" -v s="$scale" 'BEGIN { printf "%d", left + d * s + 0.5 }'; }
window_y() { awk -v d="$1" -v top="$frame_top" -v s="$scale" 'BEGIN { printf "%d", top + d * s + 0.5 }'; }

# After a click a hand moves on, and so does the pointer here. The framework's
# X11 loop reads input only when the connection wakes it: a click that arrives
# while the window is being painted is read into Xlib's queue by the paint and
# waits there for the next event. A person's mouse sends one at once; a test
# that holds the pointer still would wait for ever on an idle window.
move_on() { xdotool sleep 0.1 mousemove_relative -- 1 1 sleep 0.1 mousemove_relative -- -1 -1; }

# press_at X Y: moves there and clicks, as a person would (window pixels).
press_at() {
    xdotool mousemove $((win_x + $1)) $((win_y + $2)) sleep 0.2 mousedown 1 sleep 0.1 mouseup 1
    move_on
}

# drag FROM_X FROM_Y TO_X TO_Y: presses, moves in small steps, releases (window pixels).
drag() {
    local from_x=$((win_x + $1)) from_y=$((win_y + $2)) to_x=$((win_x + $3)) to_y=$((win_y + $4))
    xdotool mousemove "$from_x" "$from_y" sleep 0.2 mousedown 1 sleep 0.2
    for step in $(seq 1 20); do
        xdotool mousemove $((from_x + (to_x - from_x) * step / 20)) $((from_y + (to_y - from_y) * step / 20)) sleep 0.05
    done
    xdotool sleep 0.3 mouseup 1
    move_on
}

screenshot() { import -window "$wid" "$work/shot.png"; }

# "R G B" of a window pixel in the last screenshot.
pixel() {
    identify -format "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]" "$work/shot.png"
}
is_dark() { local r g b; read -r r g b <<< "$1"; (( r < 60 && g < 60 && b < 60 )); }
is_yellow() { local r g b; read -r r g b <<< "$1"; (( r > 150 && g > 110 && b < r / 2 )); }
is_unlit() { local r g b; read -r r g b <<< "$1"; (( r < 120 && g < 120 )); }

# wait_for WHAT TEST X Y: screenshots until the pixel passes the test (at most 20 s).
wait_for() {
    local what=$1 test=$2 x=$3 y=$4
    for _ in $(seq 1 40); do
        screenshot && $test "$(pixel "$x" "$y")" && return 0
        sleep 0.5
    done
    fail "$what (pixel $x,$y is $(pixel "$x" "$y"))"
}

# Where to press: the layout of the editor at its first run, which opens the
# first factory preset with the getting-started card over it.
preset=$("$orvenq" presets list | awk -F '\t' 'NR == 2 { print $2 }')
HOME="$work/tool-home" "$orvenq" snapshot --scale 75 --preset "$preset" --overlay \
    --layout-json "$work/layout.json" -o "$work/layout.png" > /dev/null || fail "orvenq snapshot"
read -r got_it_x got_it_y <<< "$(centre_of '.text == "Got it, let'"'"'s go"')"
read -r lfo1_x lfo1_y <<< "$(centre_of '.class == "SourceTabButton" and .text == "LFO1"')"
read -r cutoff_x cutoff_y <<< "$(centre_of '.parameter == "filterACutoff"')"
read -r save_as_x save_as_y <<< "$(centre_of '.class == "juce::TextButton" and .text == "Save As"')"
read -r resonance_x resonance_y <<< "$(centre_of '.parameter == "filterAResonance"')"
read -r new_x new_y <<< "$(centre_of '.class == "juce::TextButton" and .text == "New"')"
[[ -n ${got_it_x-} && -n ${lfo1_x-} && -n ${cutoff_x-} && -n ${save_as_x-} && -n ${resonance_x-} && -n ${new_x-} ]] \
    || fail "the layout lacks the card's button, the LFO1 tab, the Cutoff or Resonance knob, Save As or New"
gates=$(jq -c '[.[] | select(.class == "juce::ToggleButton" and .name == "G")] | sort_by(.bounds[0])' "$work/layout.json")
[[ $(jq length <<< "$gates") -eq 16 ]] || fail "the layout shows $(jq length <<< "$gates") gate LEDs, not 16"
lit_step=$(jq '[.[].on] | index(true)' <<< "$gates")
off_step=$(jq '[.[].on] | index(false)' <<< "$gates")
[[ $lit_step != null && $off_step != null ]] || fail "\"$preset\" has no lit and unlit gate on page 1"
# A point on the LED's lens left of its letter, which fills the middle of the switch.
led_point() { jq -r ".[$1].bounds | \"\(.[0] + 5) \(.[1] + .[3] / 2)\"" <<< "$gates"; }
read -r run_x run_y <<< "$(centre_of '.class == "juce::ToggleButton" and .text == "Run"')"
bounds_of() { jq -r "[.[] | select($1)][0].bounds // empty | @tsv" "$work/layout.json"; }
read -r steps_x steps_y steps_w steps_h <<< "$(bounds_of '.class == "StepSequencerComponent"')"
read -r problem_x problem_y problem_w problem_h <<< "$(bounds_of '.class == "AudioProblemNotice"')"
[[ -n ${run_x-} && -n ${steps_w-} && -n ${problem_w-} ]] || fail "the layout lacks the Run button, the step panel or the audio notice"

# The preset's step grid: its tempo and rate, and how far its swing moves the off-beats.
"$orvenq" presets export "$work/presets" > /dev/null || fail "orvenq presets export"
preset_value() { grep -a -o "id=\"$1\" value=\"[^\"]*\"" "$work/presets/$preset.karvopreset" | sed 's/.*value="//; s/"//'; }
bpm=$(preset_value seqBpm) rate=$(preset_value seqRate) swing=$(preset_value swing) resonance=$(preset_value filterAResonance)
[[ -n $bpm && -n $rate && -n $swing && -n $resonance ]] || fail "the exported \"$preset\" lacks seqBpm, seqRate, swing or filterAResonance"
step_ms=$(awk -v b="$bpm" -v r="$rate" 'BEGIN { printf "%.3f", 60000 / b / (r == 0 ? 2 : (r == 1 ? 4 : 8)) }')
grid_slack_ms=$(awk -v s="$step_ms" -v w="$swing" 'BEGIN { printf "%.3f", 8 + 0.3 * w * s }')

# on_the_grid "T1,T2,...": every note start (ms) a whole number of steps after the first.
on_the_grid() {
    awk -v list="$1" -v step="$step_ms" -v slack="$grid_slack_ms" 'BEGIN {
        n = split(list, t, ","); if (n < 2) exit 1
        for (i = 2; i <= n; ++i) {
            steps = (t[i] - t[1]) / step; off = (steps - int(steps + 0.5)) * step
            if (off > slack || -off > slack) exit 1
        }
    }'
}

# Pixels of the notice's red in a window area (design pixels).
red_pixels_in() {
    local geometry
    geometry="$(awk -v w="$3" -v h="$4" -v s="$scale" 'BEGIN { printf "%dx%d", w * s, h * s }')+$(window_x "$1")+$(window_y "$2")"
    convert "$work/shot.png" -crop "$geometry" +repage -fx 'r > 0.7 && g < 0.45 && b < 0.45' -format '%[fx:int(mean * w * h + 0.5)]' info:
}
read -r lit_x lit_y <<< "$(led_point "$lit_step")"
read -r off_x off_y <<< "$(led_point "$off_step")"

# The sound goes through a JACK server of our own; where there is none the
# window checks still run.
settings="$work/home/.config/ORVEN-Q.settings"
mkdir -p "$work/home/.config"
library="$work/home/.config/KarvoClone/CustomPresets"
mkdir -p "$library" && echo "a preset saved earlier" > "$library/Dup.karvopreset"
jack_missing=""
[[ -z $probe ]] && jack_missing="the JACK probe was not built (no JACK headers)"
for tool in jackd jack_wait; do
    command -v "$tool" > /dev/null || jack_missing="$tool is not installed (scripts/install-deps.sh installs it)"
done
if [[ -z $jack_missing ]]; then
    export JACK_DEFAULT_SERVER="orvenq-gui-test-$$"
    jackd --no-realtime -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 512 > "$work/jackd.log" 2>&1 &
    jackd_pid=$!
    jack_wait -w -t 20 > /dev/null 2>&1 || fail "the JACK dummy server did not start: $(cat "$work/jackd.log")"
    # What the Standalone's settings hold once JACK was chosen in its Audio/MIDI Settings.
    cat > "$settings" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>

<PROPERTIES>
  <VALUE name="audioSetup">
    <DEVICESETUP deviceType="JACK" audioOutputDeviceName="system" audioInputDeviceName="system"/>
  </VALUE>
</PROPERTIES>
XML
fi

HOME="$work/home" "$standalone" > "$work/app.log" 2>&1 &
app_pid=$!
wid=$(timeout 60 xdotool search --sync --onlyvisible --pid "$app_pid" | head -n 1)
[[ -n $wid ]] || fail "no window appeared within 60 s"
eval "$(xdotool getwindowgeometry --shell "$wid" | sed 's/^/window_/')"
win_x=$window_X win_y=$window_Y
# The editor sits in the window's bottom-centre; the frame is as wide on its
# sides as at its bottom, and the title bar takes the rest at the top.
frame_left=$(awk -v w="$window_WIDTH" -v d="$design_width" -v s="$scale" 'BEGIN { printf "%d", (w - int(d * s + 0.5)) / 2 }')
frame_top=$(awk -v h="$window_HEIGHT" -v d="$design_height" -v s="$scale" -v l="$frame_left" 'BEGIN { printf "%d", h - int(d * s) - l }')
(( frame_left >= 0 && frame_top > frame_left )) \
    || fail "the window (${window_WIDTH}x$window_HEIGHT) does not hold the editor at 75 %"
echo "window $wid at $win_x,$win_y, ${window_WIDTH}x$window_HEIGHT; editor at $frame_left,$frame_top in it"

# The card is drawn once its button is lighter than the dimmed editor behind it.
is_button() { local r g b; read -r r g b <<< "$1"; (( r > 60 && g > 60 && b > 60 )); }
wait_for "the getting-started card did not appear" is_button "$(window_x "$got_it_x")" "$(window_y "$got_it_y")"
press_at "$(window_x "$got_it_x")" "$(window_y "$got_it_y")"
wait_for "the card did not go away (the lit gate LED stays dimmed)" is_yellow "$(window_x "$lit_x")" "$(window_y "$lit_y")"

passed=0 failed=0
check() {
    local what=$1; shift
    if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAILED: $what"; fi
}
shot_size=$(identify -format '%w %h' "$work/shot.png")
check "the screenshot is the window's size ($shot_size)" test "$shot_size" = "$window_WIDTH $window_HEIGHT"
check "step $((lit_step + 1))'s gate LED is lit yellow ($(pixel "$(window_x "$lit_x")" "$(window_y "$lit_y")"))" \
    is_yellow "$(pixel "$(window_x "$lit_x")" "$(window_y "$lit_y")")"
check "step $((off_step + 1))'s gate LED is not lit ($(pixel "$(window_x "$off_x")" "$(window_y "$off_y")"))" \
    is_unlit "$(pixel "$(window_x "$off_x")" "$(window_y "$off_y")")"
check "the editor's background is dark ($(pixel "$(window_x 4)" "$(window_y 4)"))" \
    is_dark "$(pixel "$(window_x 4)" "$(window_y 4)")"

# Run, as a person presses it: the pattern plays on the Standalone's own clock.
if [[ -n $jack_missing ]]; then
    echo "SKIPPED (the pattern through JACK): $jack_missing"
else
    press_at "$(window_x "$run_x")" "$(window_y "$run_y")"
    # The playing step's highlight moves across the step panel.
    steps_crop="$(awk -v w="$steps_w" -v h="$steps_h" -v s="$scale" 'BEGIN { printf "%dx%d", w * s, h * s }')+$(window_x "$steps_x")+$(window_y "$steps_y")"
    looks=""
    for _ in $(seq 1 8); do
        screenshot
        looks+="$(convert "$work/shot.png" -crop "$steps_crop" +repage png:- | identify -format '%#' -)"$'\n'
        sleep 0.15
    done
    check "the playing step's highlight moves ($(sort -u <<< "$looks" | grep -c .) different looks of the step panel in 8)" \
        test "$(sort -u <<< "$looks" | grep -c .)" -ge 3
    # The first-run preset's 16 steps take under 2 s, and three of its notes
    # start from quiet (the others slide or tie on): 4 s hold at least five.
    heard=$("$probe" --listen 4 ORVEN-Q:out_1 ORVEN-Q:out_2 2> "$work/probe.err") || fail "the probe: $(cat "$work/probe.err")"
    echo "the Standalone through JACK for 4 s: $heard"
    figure() { awk -v key="$1" '{ for (i = 1; i < NF; ++i) if ($i == key) print $(i + 1) }' <<< "$heard"; }
    check "the pattern is heard (RMS $(figure rms))" awk -v r="$(figure rms)" 'BEGIN { exit !(r > 0.01) }'
    check "notes start one after another ($(figure onsets) in 4 s)" test "$(figure onsets)" -ge 5
    check "they start on the pattern's step grid (${step_ms} ms): $(figure starts)" on_the_grid "$(figure starts)"
    check "no audio problem is shown while JACK plays" test "$(red_pixels_in "$problem_x" "$problem_y" "$problem_w" "$problem_h")" -eq 0
fi

drag "$(window_x "$lfo1_x")" "$(window_y "$lfo1_y")" "$(window_x "$cutoff_x")" "$(window_y "$cutoff_y")"
press_at "$(window_x "$off_x")" "$(window_y "$off_y")"
wait_for "the clicked gate LED of step $((off_step + 1)) did not light" is_yellow "$(window_x "$off_x")" "$(window_y "$off_y")"

# A knob dragged, then Ctrl+Z with the pointer over the window: the knob
# looks as it did before, and the saved state holds the preset's value. The
# knob is looked at with the pointer on the logo, away from its hover look;
# a repaint may leave a pixel or two of its edge a shade off.
knob_shot() {
    local kx ky kw kh
    read -r kx ky kw kh <<< "$(bounds_of '.parameter == "filterAResonance"')"
    xdotool mousemove $((win_x + $(window_x 80))) $((win_y + $(window_y 40)))
    move_on
    screenshot
    convert "$work/shot.png" -crop "$(awk -v w="$kw" -v h="$kh" -v s="$scale" 'BEGIN { printf "%dx%d", w * s, h * s }')+$(window_x "$kx")+$(window_y "$ky")" \
        +repage "$work/knob-$1.png"
}
pixels_apart() { compare -metric AE -fuzz 5% "$work/knob-$1.png" "$work/knob-$2.png" null: 2>&1; }
knob_shot before
drag "$(window_x "$resonance_x")" "$(window_y "$resonance_y")" "$(window_x "$resonance_x")" "$(($(window_y "$resonance_y") - 40))"
knob_shot dragged
xdotool key ctrl+z
for _ in $(seq 1 10); do
    knob_shot undone
    (( $(pixels_apart before undone) <= 4 )) && break
    sleep 0.3
done
check "dragging the Resonance knob changed it ($(pixels_apart before dragged) pixels)" test "$(pixels_apart before dragged)" -gt 50
check "Ctrl+Z put the Resonance knob back as it was ($(pixels_apart before undone) pixels differ)" \
    test "$(pixels_apart before undone)" -le 4

# New, then Run where New stopped it: the blank patch's own pattern plays.
# Ctrl+Z takes back each of those steps, so the preset's route and gate are
# what the Standalone saves.
if [[ -n $jack_missing ]]; then
    echo "SKIPPED (the blank patch through JACK): $jack_missing"
else
    press_at "$(window_x "$new_x")" "$(window_y "$new_y")"
    undos=1
    # Run is lit yellow while it is on.
    run_lens_x=$(window_x "$((${run_x%.*} - 20))") run_lens_y=$(window_y "$run_y")
    sleep 0.5
    screenshot
    if ! is_yellow "$(pixel "$run_lens_x" "$run_lens_y")"; then
        press_at "$run_lens_x" "$run_lens_y"
        undos=2
        wait_for "Run did not light after New" is_yellow "$run_lens_x" "$run_lens_y"
    fi
    heard=$("$probe" --listen 4 ORVEN-Q:out_1 ORVEN-Q:out_2 2> "$work/probe.err") || fail "the probe: $(cat "$work/probe.err")"
    echo "the blank patch through JACK for 4 s: $heard"
    check "Run plays the blank patch's pattern (RMS $(figure rms), $(figure onsets) notes in 4 s)" \
        awk -v r="$(figure rms)" -v n="$(figure onsets)" 'BEGIN { exit !(r > 0.01 && n >= 5) }'
    for _ in $(seq 1 "$undos"); do
        xdotool key ctrl+z sleep 0.3
    done
    wait_for "Ctrl+Z did not bring back step $((off_step + 1))'s gate after New" is_yellow "$(window_x "$off_x")" "$(window_y "$off_y")"
fi

# Save As last: Xvfb has no window manager, so once the dialogs' windows are
# gone, the keyboard comes back to the Standalone's window only when a
# control that takes the focus is clicked, and Ctrl+Z above would go nowhere.
# Save As "Dup": the dialog opens with its proposed name selected, so typing
# replaces it; Return saves, the question about replacing "Dup" comes up,
# and Escape answers No.
press_at "$(window_x "$save_as_x")" "$(window_y "$save_as_y")"
xdotool sleep 1 type --delay 80 "Dup"
xdotool sleep 0.3 key Return sleep 1 key Escape sleep 0.5
check "Save As over \"Dup\", answered No, leaves its file as it was" \
    test "$(cat "$library/Dup.karvopreset")" = "a preset saved earlier"
check "and saves nothing else ($(ls "$library" | tr '\n' ' '))" test "$(ls "$library")" = "Dup.karvopreset"

# The close button ends the title bar on the right; it is as tall as the bar.
title_height=$((frame_top - frame_left))
press_at $((window_WIDTH - frame_left - title_height / 2)) $((frame_left + title_height / 2))
for _ in $(seq 1 40); do
    kill -0 "$app_pid" 2> /dev/null || break
    sleep 0.5
done
kill -0 "$app_pid" 2> /dev/null && fail "the Standalone did not quit within 20 s of its close button"
wait "$app_pid"
app_status=$? app_pid=""
check "the Standalone quit cleanly (exit status $app_status)" test "$app_status" -eq 0

check "the saved state holds the route LFO 1 -> Cutoff and the gate of step $((off_step + 1))" \
    env HOME="$work/tool-home" "$checker" "$settings" route:0:filterACutoff "s${off_step}_gate=1" "filterAResonance=$resonance"

if [[ -z $jack_missing ]]; then
    check "the settings still choose JACK after quitting" grep -q 'deviceType="JACK"' "$settings"
fi
echo "MIDI input is not tested here: this machine has no ALSA sequencer device"

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
