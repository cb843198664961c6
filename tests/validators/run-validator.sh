#!/usr/bin/env bash
# Runs one of the plug-in validators on the built VST3, as ctest does.
#
# Usage: run-validator.sh CHECK PROJECT_ROOT VST3_BUNDLE
#   CHECK is one of
#     pluginval         pluginval at strictness 10 without its editor tests,
#                       over the sample rates and block sizes hosts use
#     pluginval-editor  pluginval at strictness 10 with its editor tests, under Xvfb
#     vst3-validator    Steinberg's validator with its extended tests
#
# The validators are prebuilt in ../shared/tools/bin beside the project;
# PLUGINVAL and VST3_VALIDATOR override those paths. A validator that is not
# there is reported in one line and the check counts as skipped (exit 77),
# so a machine without the shared tools still runs the rest of the suite.
#
# pluginval reads its options from the environment too: RANDOM_SEED=0x1234
# repeats the parameter values of a run whose log showed that seed.
set -uo pipefail

if [[ $# -ne 3 ]]; then
    echo "usage: $0 pluginval|pluginval-editor|vst3-validator PROJECT_ROOT VST3_BUNDLE" >&2
    exit 2
fi
check=$1
root=$2
bundle=$3
tools="$root/../shared/tools/bin"
skip=77

# The one line a machine without the tool gets.
require() {
    local what=$1 path=$2 variable=$3
    if [[ ! -x $path ]]; then
        echo "$what not found at $path (set $variable to its path): $check skipped"
        exit $skip
    fi
}

# The plug-in and pluginval write their per-user settings under HOME: keep the
# user's own out of the run.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home

# Without --randomise: in a random order pluginval may restore state after
# its fuzz test has left raw, unsnapped values in on/off and choice
# parameters, and then reports two floats that mean the same choice as a
# difference.
unset RANDOMISE

pluginval_arguments=(--strictness-level 10 --validate-in-process --timeout-ms 120000)

case $check in
    pluginval)
        pluginval=${PLUGINVAL:-$tools/pluginval}
        require pluginval "$pluginval" PLUGINVAL
        "$pluginval" "${pluginval_arguments[@]}" --skip-gui-tests \
            --sample-rates 22050,44100,48000,96000,192000 \
            --block-sizes 1,7,64,333,2048,4096,8192 \
            --validate "$bundle"
        ;;
    pluginval-editor)
        pluginval=${PLUGINVAL:-$tools/pluginval}
        require pluginval "$pluginval" PLUGINVAL
        require xvfb-run "$(command -v xvfb-run || echo xvfb-run)" PATH
        xvfb-run -a -s "-screen 0 1920x1200x24" "$pluginval" "${pluginval_arguments[@]}" --validate "$bundle"
        ;;
    vst3-validator)
        validator=${VST3_VALIDATOR:-$tools/validator}
        require "Steinberg's VST3 validator" "$validator" VST3_VALIDATOR
        # Its summary line is checked too, not only its exit status.
        "$validator" -e "$bundle" | tee "$home/validator.log"
        status=${PIPESTATUS[0]}
        grep -Eq '^Result: [0-9]+ tests passed, 0 tests failed' "$home/validator.log" || status=1
        exit "$status"
        ;;
    *)
        echo "unknown check '$check'" >&2
        exit 2
        ;;
esac
