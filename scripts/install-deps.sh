#!/usr/bin/env bash
# Installs the Debian packages needed to build and test ORVEN-Q.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config ccache git
    juce-modules-source
    libasound2-dev libjack-jackd2-dev libfreetype-dev libfontconfig1-dev
    libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev
    libgl-dev libpng-dev libjpeg-dev zlib1g-dev
    fonts-dejavu-core    # ink for the editor's texts in the default fonts, the same on every machine
    libgtest-dev libbenchmark-dev
    jackd2 jalv lv2-dev sordi   # a real LV2 host and the LV2 validator
    xvfb xauth                  # a display for the validators' editor tests
    xdotool imagemagick jq      # a mouse, screenshots and the layout report for the Standalone window test
    "$@"
)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if [[ ${#missing[@]} -eq 0 ]]; then
    exit 0
fi

sudo=()
if [[ $(id -u) -ne 0 ]]; then
    sudo=(sudo)
fi

echo "Installing: ${missing[*]}"
# jackd2 asks whether to enable realtime scheduling; the tests run the server
# without it, so answer no beforehand and never stop at the question.
echo "jackd2 jackd/tweak_rt_limits boolean false" | "${sudo[@]}" debconf-set-selections
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
