#!/usr/bin/env python3
"""Turns the benchmark run's JSON (build-bench/benchmarks.json) into the tables of
docs/performance.md, each figure beside its floor or peer from the same run."""
import json
import sys

POINTS = 4096  # points per iteration of the profile and floor benchmarks

PROFILES = ["LINEAR", "LINEARSHIFTED", "CYLINDER", "CYLINDERSHIFTED", "INVCYLINDER",
            "INVCYLINDERSHIFTED", "SPHERICAL", "SPHERICALSHIFTED", "HEMISPHERICAL",
            "HEMISPHERICALSHIFTED", "CURVED", "CURVEDSHIFTED", "INVSPHERICAL",
            "INVSPHERICALSHIFTED", "INVHEMISPHERICAL", "INVHEMISPHERICALSHIFTED", "INVCURVED",
            "INVCURVEDSHIFTED"]


def main(path):
    run = json.load(open(path))
    b = {x["name"]: x for x in run["benchmarks"]}

    def ns(name):
        return b[name]["real_time"] / POINTS

    def ms(prefix):
        return next(x["real_time"] for k, x in b.items() if k.startswith(prefix))

    ctx = run["context"]
    print(f"Run {ctx['date']} on {ctx['num_cpus']} CPUs at {ctx['mhz_per_cpu']} MHz.\n")
    call = ns("floor/LINEAR/empty-call")
    print("| profile | inside, ns | floor | floor, ns | ratio | target: 1.10 floor + call, ns "
          "| outside, ns | outside / floor |")
    print("|---|---:|---|---:|---:|---:|---:|---:|")
    for p in PROFILES:
        floor_name = next(k for k in b if k.startswith(f"floor/{p}/") and "inline" not in k)
        kind = floor_name.split("/")[-1]
        f, inside = ns(floor_name), ns(f"profile/{p}/inside")
        outside = f"profile/{p}/outside"
        o = f"{ns(outside):.2f} | {ns(outside) / f:.2f}" if outside in b else " | "
        target = 1.10 * f if kind == "empty-call" else 1.10 * f + call
        print(f"| {p} | {inside:.2f} | {kind} | {f:.2f} | {inside / f:.2f} | {target:.2f} | {o} |")
    print()
    for p in ["SPHERICAL", "CYLINDER"]:
        print(f"- {p} written out inline, no library, no indirect call: "
              f"{ns(f'floor/{p}/formula-inline'):.2f} ns against {ns(f'profile/{p}/inside'):.2f} ns "
              "through the library")
    print()
    print("| lookup | ns | / best |")
    print("|---|---:|---:|")
    lookups = {k: x["real_time"] for k, x in b.items() if k.startswith("lookup/")}
    best = min(lookups.values())
    for k, t in lookups.items():
        print(f"| {k[len('lookup/'):]} | {t:.2f} | {t / best:.2f} |")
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
    peer = ms("peer/imagemagick")
    for k, x in b.items():
        if k.startswith(("tool/", "peer/")):
            print(f"| {k.split('/iterations')[0]} | {x['real_time']:.0f} | "
                  f"{x['real_time'] / peer:.2f} |")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "build-bench/benchmarks.json")
