#!/usr/bin/env bash
# The Windows x64 checks: cross-builds the VST3 and winhost, checks the
# module's imports and exports, then loads it under Wine with winhost, once
# without a display and once with the editor under Xvfb, and runs Steinberg's
# validator (extended tests) on it under Wine.
#
# Usage: scripts/windows-test.sh [BUILD_DIR]     (default build-win)
# Exits non-zero when anything fails; prints how long each step took.
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
build="${1:-$root/build-win}"
config="${BUILD_TYPE:-Release}"
module="$build/OrvenQ_artefacts/$config/VST3/ORVEN-Q.vst3"
winhost="$build/tools/winhost/orvenq_winhost_artefacts/$config/orvenq_winhost.exe"
screenshot="$build/winhost-editor.png"
# Prebuilt beside the project; skipped with a note where it is absent.
validator="${VST3_VALIDATOR_EXE:-$root/../shared/tools/bin/validator.exe}"
# Generous: the first run creates the Wine prefix.
wine_timeout=600

# A prefix of our own, and no Mono or Gecko installer dialogs that would wait
# for a click that never comes.
export WINEPREFIX="${ORVENQ_WINEPREFIX:-$HOME/.cache/orvenq-wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml="

timings=()
passed=0
failed=0

step() {
    local name=$1
    shift
    local start=$EPOCHREALTIME
    echo "== $name"
    "$@"
    local status=$?
    local tenths=$(( (${EPOCHREALTIME/./} - ${start/./}) / 100000 ))
    timings+=("$(printf '%-28s %4d.%d s' "$name" $((tenths / 10)) $((tenths % 10)))")
    return $status
}

count() {
    if [[ $1 -eq 0 ]]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
}

# Wine sees the build machine's root as drive Z:. Computed here rather than
# with winepath, which would start a wineserver without a display.
windows_path() {
    local path
    path="$(realpath -m "$1")"
    echo "Z:${path//\//\\}"
}

# A wineserver keeps the display it started with: let it end before a run
# with another one.
wait_for_wine() {
    wineserver -w 2>/dev/null || true
}

# Runs winhost and adds its own pass and fail counts to ours.
run_winhost() {
    local log
    log="$(mktemp)"
    timeout "$wine_timeout" "$@" 2>&1 | tee "$log"
    local status=${PIPESTATUS[0]}
    wait_for_wine
    local summary
    # Wine's console ends lines with CR LF.
    summary="$(tr -d '\r' <"$log" | grep -E '^[0-9]+ passed, [0-9]+ failed$' | tail -n1)"
    rm -f "$log"
    if [[ -n $summary ]]; then
        read -r p _ f _ <<<"${summary//,/}"
        passed=$((passed + p))
        failed=$((failed + f))
        if [[ $status -ne 0 && $f -eq 0 ]]; then
            failed=$((failed + 1))
        fi
    else
        echo "winhost ended without a summary (status $status)"
        failed=$((failed + 1))
    fi
    return $status
}

headless() {
    run_winhost env -u DISPLAY wine "$winhost" "$(windows_path "$module")"
}

# Wine's own processes end before Xvfb does, or they complain about the lost
# X connection.
# The preferences are removed first, so the editor makes its first run and
# opens at the 75 % a first run sets.
with_editor() {
    find "$WINEPREFIX/drive_c/users" -path "*/KarvoClone/prefs.xml" -delete 2>/dev/null || true
    run_winhost xvfb-run -a -s "-screen 0 1920x1200x24" bash -c 'wine "$@"; status=$?; wineserver -w; exit $status' \
        wine "$winhost" --editor --expect-scale 75 --screenshot "$(windows_path "$screenshot")" "$(windows_path "$module")"
}

# The validator's full report goes to a log; its summary and any failed test
# are shown.
validate() {
    local log="$build/validator-wine.log"
    timeout "$wine_timeout" xvfb-run -a bash -c 'wine "$@"; status=$?; wineserver -w; exit $status' \
        wine "$validator" -e "$(windows_path "$module")" >"$log" 2>&1
    local status=$?
    wait_for_wine
    tr -d '\r' <"$log" | grep -E 'Result:|\[Failed\]'
    echo "Validator report: $log"
    # Its summary line is checked too, not only its exit status.
    tr -d '\r' <"$log" | grep -Eq '^Result: [0-9]+ tests passed, 0 tests failed' || status=1
    return $status
}

if ! step "cross build" "$here/windows-build.sh" "$build"; then
    echo "windows: 0 passed, 1 failed"
    exit 1
fi

step "module imports and exports" "$here/windows-check-module.sh" \
    "$module/Contents/x86_64-win/ORVEN-Q.vst3"
count $?

wait_for_wine
rm -f "$screenshot"
step "winhost under Wine" headless
step "winhost editor under Xvfb" with_editor
[[ -f $screenshot ]] && echo "Editor screenshot: $screenshot"
if [[ -f $validator ]]; then
    step "validator -e under Wine" validate
    count $?
else
    echo "Steinberg's validator not found at $validator (set VST3_VALIDATOR_EXE to its path): skipped"
fi

echo "== timings"
printf '%s\n' "${timings[@]}"
echo "windows: $passed passed, $failed failed"
[[ $failed -eq 0 ]]
