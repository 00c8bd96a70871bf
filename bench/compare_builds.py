#!/usr/bin/env python3
"""Times two builds of ormgradient_bench in one session, their runs interleaved so that both see
the same machine, and prints for each benchmark the median of each build's rounds and their ratio
(second / first): for the profiles their ns a call (profile_ns), for the trig the library's own
(own_ns), else the benchmark's real time.
Usage: bench/compare_builds.py FIRST_BENCH SECOND_BENCH [ROUNDS [FILTER]]"""
import json
import statistics
import subprocess
import sys


def run(bench, benchmark_filter):
    out = subprocess.run([bench, f"--benchmark_filter={benchmark_filter}",
                          "--benchmark_format=json"], check=True, capture_output=True, text=True)
    figures = {}
    for b in json.loads(out.stdout)["benchmarks"]:
        figures[b["name"]] = b.get("profile_ns", b.get("own_ns", b["real_time"]))
    return figures


def main(first, second, rounds="5", benchmark_filter="^(profile|trig)/"):
    times = ({}, {})
    for _ in range(int(rounds)):
        for build, bench in enumerate((first, second)):
            for name, figure in run(bench, benchmark_filter).items():
                times[build].setdefault(name, []).append(figure)
    print(f"| benchmark | {first} | {second} | ratio |\n|---|---:|---:|---:|")
    ratios = []
    for name in times[0]:
        a, b = (statistics.median(t[name]) for t in times)
        ratios.append(b / a)
        print(f"| {name} | {a:.3f} | {b:.3f} | {b / a:.3f} |")
    print(f"\nmedian ratio {statistics.median(ratios):.3f}, range {min(ratios):.3f} to "
          f"{max(ratios):.3f}, over {len(ratios)} benchmarks and {rounds} rounds of each build")


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    main(*sys.argv[1:])
