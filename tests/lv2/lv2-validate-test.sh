#!/usr/bin/env bash
# lv2_validate on the built bundle. Every error it reports must be one the
# project keeps on purpose: lv2:portProperty lv2:enumeration or lv2:toggled on
# a parameter, which the LV2 vocabulary allows only on ports but hosts read
# on parameters to show menus and switches (see the README).
# Usage: lv2-validate-test.sh BUNDLE_DIR
set -uo pipefail

bundle=$1
if ! command -v lv2_validate > /dev/null || ! command -v sord_validate > /dev/null; then
    echo "SKIPPED: lv2_validate is not installed (scripts/install-deps.sh installs it)"
    exit 77
fi

report=$(lv2_validate "$bundle/manifest.ttl" "$bundle/dsp.ttl" "$bundle/ui.ttl" 2>&1)
echo "$report" | tail -n 1

# Each error is its line and the three lines after it: subject, property, object.
unexpected=$(echo "$report" | awk '
    /^error:/ { kind = $0; n = 0; next }
    kind != "" { part[++n] = $1; if (n < 3) next
                 if (!(kind ~ /Subject not in domain/ && part[2] == "http://lv2plug.in/ns/lv2core#portProperty" \
                       && part[3] ~ /#(enumeration|toggled)$/))
                     print kind " " part[1] " " part[2] " " part[3]
                 kind = "" }')
kept=$(echo "$report" | grep -c '^error: Subject not in domain')

if [[ -n $unexpected ]]; then
    echo "FAILED: errors the project could remove:"; echo "$unexpected"
    echo "0 passed, 1 failed"
    exit 1
fi
echo "$kept errors, all lv2:portProperty on parameters"
echo "1 passed, 0 failed"
