#!/usr/bin/env python3
"""Turns the benchmark run's JSON (build-benchmarks/benchmarks.json) into the tables of
docs/performance.md, each figure beside its floor or peer from the same run; with repetitions,
the medians. With a second argument, the output of the Windows harness (windows_trig_bench), its
tables too."""
import json
import sys


def main(path):
    run = json.load(open(path))
    # The median of the repetitions where there are several, else the single run.
    medians = [x for x in run["benchmarks"] if x.get("aggregate_name") == "median"]
    if medians:
        b = {x["run_name"]: x for x in medians}
    else:
        b = {x["name"]: x for x in run["benchmarks"]}

    ctx = run["context"]
    print(f"Run {ctx['date']} on {ctx['num_cpus']} CPUs at {ctx['mhz_per_cpu']} MHz; "
          "each figure the median of the repetitions.\n")
    # The profiles in the order the benchmarks ran them, which is the order of the gradient list.
    profiles = [k.split("/")[1] for k in b if k.startswith("profile/")]
    print("| profile | profile, ns | floor | floor, ns | ratio | target: 1.10 floor, ns "
          "| met | outside, ns | outside / floor |")
    print("|---|---:|---|---:|---:|---:|---|---:|---:|")
    for p in profiles:
        c = b[f"profile/{p}"]
        f, inside = c["floor_ns"], c["profile_ns"]
        linear = p.startswith("LINEAR")
        kind = "empty call" if linear else ("own sin" if "CYLINDER" in p else "sqrt, own cos")
        target = 1.10 * f
        met = "yes" if inside <= target else "no"
        o = f"{c['outside_ns']:.2f} | {c['outside_ns'] / f:.2f}" if "outside_ns" in c else " | "
        print(f"| {p} | {inside:.2f} | {kind} | {f:.2f} | {inside / f:.2f} | {target:.2f} | {met} "
              f"| {o} |")
    print()
    for p in ["SPHERICAL", "CYLINDER"]:
        c = b[f"profile/{p}"]
        print(f"- {p}: through the library {c['profile_ns']:.2f} ns; the same formula written out "
              f"inline with the C library's trig, no library, no indirect call, "
              f"{c['inline_ns']:.2f} ns; the floor "
              f"{'(own sine)' if p == 'CYLINDER' else '(square root, own cosine)'} "
              f"{c['floor_ns']:.2f} ns.")
    print(f"- Allocations during all profile and lookup calls: "
          f"{int(sum(x.get('allocs', 0) for k, x in b.items() if k.startswith(('profile/', 'lookup'))))}.")
    print()
    print("| profile | arguments | own trig, ns | C library's trig, ns | ratio | target |")
    print("|---|---|---:|---:|---:|---|")
    for k, c in b.items():
        if not k.startswith("trig-profile/"):
            continue
        _, name, arguments = k.split("/")[:3]
        ratio = c["own_ns"] / c["system_ns"]
        target = ("at most 1.00: " + ("met" if ratio <= 1.00 else "missed")) if arguments == "unit" \
            else ("faster: " + ("met" if ratio < 1.0 else "missed")) if arguments == "huge" else ""
        print(f"| {name} | {arguments} | {c['own_ns']:.2f} | {c['system_ns']:.2f} | {ratio:.2f} "
              f"| {target} |")
    print()
    print("| function | arguments | own, ns | glibc, ns | ratio | own latency, ns "
          "| glibc latency, ns | ratio |")
    print("|---|---|---:|---:|---:|---:|---:|---:|")
    for k, c in b.items():
        if not k.startswith("trig/"):
            continue
        _, name, arguments = k.split("/")[:3]
        print(f"| {name} | {arguments} | {c['own_ns']:.2f} | {c['system_ns']:.2f} "
              f"| {c['own_ns'] / c['system_ns']:.2f} | {c['own_latency_ns']:.2f} "
              f"| {c['system_latency_ns']:.2f} | {c['own_latency_ns'] / c['system_latency_ns']:.2f} |")
    print()
    print("| lookup | ns | / best |")
    print("|---|---:|---:|")
    lookups = {k[:-3]: v for k, v in b["lookup"].items()
               if isinstance(v, (int, float)) and k.endswith("_ns")}
    best = min(lookups.values())
    for k, t in lookups.items():
        print(f"| {k.replace('_', ' ')} | {t:.2f} | {t / best:.2f} |")
    print()
    print("| threads | grid 1024 x 1024, ms | speed-up | per core | bare cos loop speed-up "
          "| per core |")
    print("|---:|---:|---:|---:|---:|---:|")
    grid = {int(k.split("/")[3]): x["real_time"] for k, x in b.items() if k.startswith("grid/")}
    loop = {int(k.split("/")[2]): x["real_time"] for k, x in b.items()
            if k.startswith("machine/cos-loop/")}
    for t in sorted(grid):
        g, m = grid[1] / grid[t], loop[1] / loop[t]
        print(f"| {t} | {grid[t]:.2f} | {g:.2f} | {g / t:.2f} | {m:.2f} | {m / t:.2f} |")
    print()
    print("| command | ms | / ImageMagick |")
    print("|---|---:|---:|")
    # Without ImageMagick (or where its run failed) the tool's rows stand alone.
    peer = next((x["real_time"] for k, x in b.items() if k.startswith("peer/imagemagick")), None)
    for k, x in b.items():
        if k.startswith(("tool/", "peer/")):
            ratio = f"{x['real_time'] / peer:.2f}" if peer else ""
            print(f"| {k.split('/iterations')[0]} | {x['real_time']:.0f} | {ratio} |")
    print()
    # Each colour benchmark is named CONTENDER-vs-BASELINE: colour against greyscale, or a CSS
    # space against the sRGB mix.
    print("| colour render, 8 bits a channel | against | baseline, ms | colour, ms | ratio |")
    print("|---|---|---:|---:|---:|")
    for k, x in b.items():
        if k.startswith("colour/"):
            contender, baseline = k.split('/iterations')[0].split('/')[-1].split('-vs-')
            print(f"| {contender} | {baseline} | {x['baseline_ms']:.0f} | "
                  f"{x['contender_ms']:.0f} | {x['ratio']:.2f} |")


def windows(path):
    """The harness prints one line a benchmark: NAME own=NS mingw=NS [own_latency=NS ...]."""
    rows = []
    for line in open(path):
        name, *fields = line.split()
        rows.append((name, dict(f.split("=") for f in fields)))
    print("| benchmark | DLL, ns | with MinGW's x87 trig, ns | ratio | DLL latency, ns "
          "| MinGW's latency, ns | ratio |")
    print("|---|---:|---:|---:|---:|---:|---:|")
    for name, v in rows:
        own, mingw = float(v["own"]), float(v["mingw"])
        latency = " | | "
        if "own_latency" in v:
            ol, ml = float(v["own_latency"]), float(v["mingw_latency"])
            latency = f"{ol:.2f} | {ml:.2f} | {ol / ml:.2f}"
        print(f"| {name} | {own:.2f} | {mingw:.2f} | {own / mingw:.2f} | {latency} |")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "build-benchmarks/benchmarks.json")
    if len(sys.argv) > 2:
        print()
        windows(sys.argv[2])
