#!/usr/bin/env bash
# The LV2 bundle in Ardour, headless (ardour7-lua from the Debian package
# ardour): a session with the plug-in on a MIDI track, the host's view of a
# few parameters, then a save, a reopen and the same view again. Checked: the
# host has a control for each, with the plug-in's range and default, in the
# new and in the reopened session. Printed: the value each control shows.
# Ardour 7.3 shows 0 for every value it has not written itself: it does not
# take the values the plug-in sends (jalv-test.sh checks that they are sent).
# Says SKIPPED where Ardour is not installed.
# Usage: ardour-test.sh ORVENQ BUNDLE_DIR PLUGIN_URI
set -uo pipefail

orvenq=$1 bundle=$2 uri=$3
here=$(cd "$(dirname "$0")" && pwd)

lua=$(command -v ardour8-lua ardour7-lua | head -n 1)
if [[ -z $lua ]]; then
    echo "SKIPPED: Ardour is not installed (the Debian package ardour gives ardour7-lua)"
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" LV2_PATH="$work/lv2"
mkdir -p "$HOME" "$LV2_PATH"
cp -R "$bundle" "$LV2_PATH/"

# Parameters whose default is far from 0, and their range and default from the tool.
ids="seqBpm volume patternLength filterACutoff osc1Enabled"
"$orvenq" params > "$work/params.tsv" || { echo "FAILED: orvenq params"; exit 1; }
param() { awk -F '\t' -v id="$1" -v column="$2" 'NR == 1 { for (i = 1; i <= NF; ++i) at[$i] = i; next }
                                                  $2 == id { print $(at[column]) }' "$work/params.tsv"; }

for phase in new reopened; do
    ORVENQ_PHASE=$phase ORVENQ_URI=$uri ORVENQ_SESSION="$work/session" ORVENQ_IDS=$ids \
        timeout 120 "$lua" "$here/ardour-session.lua" >> "$work/ardour.log" 2>&1
    status=$?
    if [[ $status -ne 0 ]] || ! grep -q "^control $phase\|^missing $phase" "$work/ardour.log"; then
        echo "FAILED: the Ardour session script, $phase session (exit status $status)"; tail -n 20 "$work/ardour.log"; exit 1
    fi
done

same() { awk -v a="$1" -v b="$2" 'BEGIN { d = a - b; exit !(d < 1e-4 && d > -1e-4) }'; }

passed=0 failed=0
for phase in new reopened; do
    for id in $ids; do
        read -r value lower upper default <<< "$(awk -v p="$phase" -v id="$id" \
            '$1 == "control" && $2 == p && $3 == id { print $4, $5, $6, $7 }' "$work/ardour.log")"
        if [[ -z ${value-} ]]; then
            failed=$((failed + 1)); echo "FAILED: $phase session: Ardour has no control for $id"; continue
        fi
        echo "$phase session: Ardour shows $id = $value (the plug-in's value is its default, $(param "$id" default))"
        if same "$lower" "$(param "$id" start)" && same "$upper" "$(param "$id" end)" && same "$default" "$(param "$id" default)"; then
            passed=$((passed + 1))
        else
            failed=$((failed + 1))
            echo "FAILED: $phase session: Ardour's $id runs $lower..$upper from $default, not as the plug-in describes it"
        fi
    done
done
echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
