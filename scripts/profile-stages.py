#!/usr/bin/env python3
"""Instructions per sample of the audio callback, by stage, from a callgrind profile.

    valgrind --tool=callgrind --callgrind-out-file=OUT \\
        --toggle-collect='KarvoAudioProcessor::processBlock*' \\
        build/benchmarks/orvenq_benchmarks --benchmark_filter='BM_FullScene$' --benchmark_min_time=1
    scripts/profile-stages.py OUT

Costs are attributed by the source file of each (possibly inlined) line,
then by function name for library code such as libm, so the build needs debug
information (configure with -DCMAKE_CXX_FLAGS=-g; the code is the same).
Instruction counts repeat exactly from run to run, whatever else loads the
machine; they do not show waiting on the ladder's chain of dependent tanh.
"""
import re, subprocess, sys

# (stage, pattern on the source file, pattern on the function), tried in order.
STAGES = [
    ("ladder (filters, drive, tanh, tan)",
     r"LadderFilter|FastLadderMath|Float4\.h|xmmintrin|emmintrin", r"tanhf|expm1f|\btanf|__kernel_tanf|LadderFilter"),
    ("oscillators, latency, frequencies", r"PolyBlepOscillator|FractionalDelayLine", r"__sin_fma|__sin\b|ldexp|scalbn|PolyBlep|FractionalDelay"),
    ("envelopes (voice)", r"DecayEnvelope", r"DecayEnvelope"),
    ("smoothing", r"SmoothedValue", r"nextSampleControls"),
    ("pan", None, r"sincosf|__cosf|__sinf"),
    ("limiter and meters", r"PeakLimiter", r"log10f|__logf|PeakLimiter"),
    ("published values", r"/atomic$|atomic_base", None),
    ("routes, modulation, sequencer (block rate)",
     r"StepSequencer|ModEnvelope|Lfo|BreakpointShape|ModRoute|ModulatedValue|NormalisableRange|CharPointer|"
     r"CharacterFunctions|juce_String|string_view|char_traits|posix_SharedCode",
     r"StepSequencer|ModEnvelope|Lfo|Breakpoint|ModRoute|ModulatedValue|applyVoiceSettings|advanceModulation|"
     r"updateSequencer|publishModulation|strlen|pthread_mutex|__expf|__powf|__exp2f|memset|memcpy|memmove|"
     r"applyStepEvent|modulated"),
]

def stage_of(source, function):
    for name, file_pattern, function_pattern in STAGES:
        if file_pattern and re.search(file_pattern, source):
            return name
    for name, file_pattern, function_pattern in STAGES:
        if function_pattern and re.search(function_pattern, function):
            return name
    return "voice mix, routing and output chain"

def main(path):
    profile = open(path).read()
    ids = set(re.findall(r"\((\d+)\) KarvoAudioProcessor::processBlock", profile))
    blocks = sum(int(calls) for fid, calls in re.findall(r"cfn=\((\d+)\)[^\n]*\ncalls=(\d+)", profile) if fid in ids)
    out = subprocess.run(["callgrind_annotate", "--auto=no", "--threshold=100", path],
                         capture_output=True, text=True).stdout
    totals, grand = {}, 0
    for line in out.splitlines():
        m = re.match(r"\s*([\d,]+) \([\s\d.]+%\)\s+(\S.*?)(?: \[.*\])?$", line)
        if not m or "PROGRAM TOTALS" in line:
            continue
        cost = int(m.group(1).replace(",", ""))
        source, _, function = m.group(2).partition(":")
        grand += cost
        stage = stage_of(source, function)
        totals[stage] = totals.get(stage, 0) + cost
    samples = blocks * 512
    print(f"{blocks} blocks of 512 samples")
    print("| stage | instructions/sample | share |")
    print("|---|---:|---:|")
    for name in [s[0] for s in STAGES] + ["voice mix, routing and output chain"]:
        cost = totals.get(name, 0)
        print(f"| {name} | {cost / samples:,.0f} | {100.0 * cost / grand:.1f} % |")
    print(f"| total | {grand / samples:,.0f} | 100 % |")
    if "--other" in sys.argv:
        for line in out.splitlines():
            m = re.match(r"\s*([\d,]+) \([\s\d.]+%\)\s+(\S.*?)(?: \[.*\])?$", line)
            if m and "PROGRAM TOTALS" not in line:
                source, _, function = m.group(2).partition(":")
                if stage_of(source, function).startswith("voice mix"):
                    print(f"{int(m.group(1).replace(',', '')) / samples:8.1f}  {m.group(2)[:150]}")

if __name__ == "__main__":
    main(sys.argv[1])
