#!/usr/bin/env python3
"""Instructions per sample of the audio callback, by stage, from a callgrind profile.

    valgrind --tool=callgrind --dump-instr=yes --callgrind-out-file=OUT \\
        --toggle-collect='KarvoAudioProcessor::processBlock*' \\
        build/benchmarks/orvenq_benchmarks --benchmark_filter='BM_FullScene$' --benchmark_min_time=1
    scripts/profile-stages.py OUT build/benchmarks/orvenq_benchmarks [--other]

The engine's sample loop is one function with everything inlined into it, so
each instruction is attributed through its chain of inlined calls (addr2line
-i): to the innermost frame whose source file belongs to a stage, so that a
vector operation counts for the stage that used it. Library code such as libm
is attributed by function name. The build needs debug information (configure
with -DCMAKE_CXX_FLAGS=-g; the code is the same). Instruction counts repeat
exactly from run to run, whatever else loads the machine; they do not show
waiting on the ladder's chain of dependent tanh. --other lists the source
lines left in the last stage.
"""
import re, subprocess, sys
from collections import defaultdict

# (stage, pattern on a frame's source file, pattern on a frame's or library function's name).
STAGES = [
    ("ladder (filters, drive, tanh, tan)", r"LadderFilterBank|FastLadderMath", r"tanhf|expm1f|\btanf|__kernel_tanf"),
    ("oscillators, latency, frequencies", r"PolyBlepOscillator|FractionalDelayLine|FastSine",
     r"__sin_fma|__sin\b|^sin$|ldexp|scalbn"),
    ("envelopes (voice)", r"DecayEnvelope", None),
    ("smoothing", r"SmoothedValue|LinearRamps|SmoothedControls", None),
    ("pan", None, r"SourceMix|sincosf|__cosf|__sinf"),
    ("limiter and meters", r"PeakLimiter|OutputStage", r"log10f|__logf"),
    ("published values", r"/atomic$|atomic_base", None),
    ("routes, modulation, sequencer (block rate)",
     r"StepSequencer|SequencerDrive|ModEnvelope|Lfo|BreakpointShape|ModRoute|ModulatedValue|ModulationSources|"
     r"BlockSettings|BlockTransport|NormalisableRange|CharPointer|CharacterFunctions|juce_String|string_view|"
     r"char_traits|posix_SharedCode",
     r"strlen|pthread_mutex|__expf|__powf|__exp2f|memset|memcpy|memmove"),
]
LAST = "voice mix, routing and output chain"


def parse(path):
    """Self cost per (object, function, address) from a profile written with --dump-instr=yes."""
    names = {}
    costs = defaultdict(int)
    blocks = 0
    obj = fn = cfn = None
    address = 0
    skip_next = False

    def name(kind, text):
        m = re.match(r"\((\d+)\)(?: (.*))?", text)
        if not m:
            return text
        key = (kind, m.group(1))
        if m.group(2) is not None:
            names[key] = m.group(2)
        return names.get(key, "")

    for line in open(path):
        line = line.rstrip("\n")
        if not line or line[0] in "#":
            continue
        if line[0].isalpha():
            key, _, value = line.partition("=")
            if key == "ob":
                obj = name("ob", value)
            elif key == "fn":
                fn = name("fn", value)
            elif key in ("cob", "cfi", "cfl"):
                name(key[1:] if key != "cfl" else "fl", value)
            elif key == "cfn":
                cfn = name("fn", value)
            elif key in ("fl", "fi", "fe"):
                name("fl", value)
            elif key == "calls":
                skip_next = True
                if cfn and cfn.startswith("KarvoAudioProcessor::processBlock"):
                    blocks += int(value.split()[0])
            continue
        parts = line.split()
        position = parts[0]
        if position.startswith("0x"):
            address = int(position, 16)
        elif position[0] in "+-":
            address += int(position)
        if skip_next:
            skip_next = False
            continue
        if len(parts) >= 3:
            costs[(obj, fn, address)] += int(parts[2])
    return costs, blocks


def inline_chains(binary, addresses, base):
    """addr2line -i frames (function, file) for each address, innermost first."""
    chains = {}
    addresses = sorted(addresses)
    text = "\n".join(hex(a - base) for a in addresses)
    out = subprocess.run(["addr2line", "-i", "-f", "-C", "-a", "-e", binary], input=text,
                         capture_output=True, text=True).stdout.splitlines()
    current = None
    i = 0
    while i < len(out):
        if out[i].startswith("0x"):
            current = int(out[i], 16) + base
            chains[current] = []
            i += 1
            continue
        function, location = out[i], out[i + 1] if i + 1 < len(out) else ""
        chains[current].append((function, location.split(":")[0]))
        i += 2
    return chains


def stage_of_chain(chain):
    for function, source in chain:
        name = function.split("(")[0]
        for stage, file_pattern, function_pattern in STAGES:
            if file_pattern and re.search(file_pattern, source):
                return stage
            if function_pattern and re.search(function_pattern, name):
                return stage
    return LAST


def stage_of_library(function):
    for stage, _, function_pattern in STAGES:
        if function_pattern and re.search(function_pattern, function):
            return stage
    return LAST


def main(path, binary):
    costs, blocks = parse(path)
    binary_name = binary.split("/")[-1]
    own = {a for (obj, _, a) in costs if obj and obj.endswith(binary_name)}
    # A position-independent program runs where valgrind loaded it: find the offset from its symbols.
    symbols = subprocess.run(["nm", "-C", binary], capture_output=True, text=True).stdout
    # The callback's entry runs once per block, so its lowest address is its symbol's.
    entry = [(o, f) for (o, f, _) in costs if f and f.startswith("KarvoAudioProcessor::processBlock")][0]
    symbol = re.search(r"^([0-9a-f]+) [tTwW] " + re.escape(entry[1]) + "$", symbols, re.M)
    base = min(a for (o, f, a) in costs if (o, f) == entry) - int(symbol.group(1), 16)
    chains = inline_chains(binary, own, base)

    totals, lines, grand = defaultdict(int), defaultdict(int), 0
    for (obj, fn, a), cost in costs.items():
        grand += cost
        if a in chains:
            stage = stage_of_chain(chains[a])
            if stage == LAST and chains[a]:
                lines[chains[a][0]] += cost
        else:
            stage = stage_of_library(fn or "")
        totals[stage] += cost

    samples = blocks * 512
    print(f"{blocks} blocks of 512 samples")
    print("| stage | instructions/sample | share |")
    print("|---|---:|---:|")
    for stage in [s[0] for s in STAGES] + [LAST]:
        print(f"| {stage} | {totals[stage] / samples:,.0f} | {100.0 * totals[stage] / grand:.1f} % |")
    print(f"| total | {grand / samples:,.0f} | 100 % |")
    if "--other" in sys.argv:
        for (function, source), cost in sorted(lines.items(), key=lambda item: -item[1])[:40]:
            print(f"{cost / samples:8.1f}  {source.split('/')[-1]}  {function[:110]}")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
