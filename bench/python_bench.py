"""The Python package against the batch library's C calls, and threads against one thread.

Usage: /usr/bin/python3 bench/python_bench.py BUILD_DIR [ROUNDS] [GROUP...]

GROUP is render, evaluate, ufunc, threads or colorize; without one, the first three, which take
one core (taskset -c 13); threads and colorize take several (taskset -c 11-14). Times, in turn
within each round so that the machine's drift touches both alike:
- og.render of 4096 x 4096 against ormgradient23_evaluate_grid on the same sample positions into
  an array made once (ctypes on the build's libOrmGradient23Batch): into a new array, as a plain
  call makes one (against the grid call into the same array, and into a new one each time), and
  into the same array (out=);
- og.evaluate on 10^6 float32 points against ormgradient23_evaluate on the same arrays, likewise;
- ufunc: a profile on 10^7 float32 points side by side against ormgradient23_evaluate, into new
  arrays and into one array (out=); the same points as float64 against them as float32; a row of
  4096 x against a column of 4096 y against og.render of 4096 x 4096, and the memory that each
  call allocates at its peak (tracemalloc) against its result's size;
- four threads each rendering 2048 x 2048 at once against the same four renders one after
  another: into new arrays, and each into an array of its own (out=);
- colorize of a 4096 x 4096 picture (navy, teal, gold) against og.render of its size.
Prints the median of each and the ratios.
"""

import ctypes
import statistics
import sys
import threading
import time
import tracemalloc
from pathlib import Path

import numpy

build = Path(sys.argv[1]).resolve()
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 9
groups = set(sys.argv[3:]) or {"render", "evaluate", "ufunc"}
unknown = groups - {"render", "evaluate", "ufunc", "threads", "colorize"}
if unknown:
    sys.exit(f"unknown groups: {' '.join(sorted(unknown))}")
sys.path.insert(0, str(build / "python"))
import ormgradient23 as og  # noqa: E402

batch = ctypes.CDLL(str(build / "src" / "batch" / "libOrmGradient23Batch.so.1"))
floats = numpy.ctypeslib.ndpointer(numpy.float32, flags="C")
doubles = numpy.ctypeslib.ndpointer(numpy.float64, flags="C")
batch.ormgradient23_evaluate.argtypes = (ctypes.c_char_p, ctypes.c_int, floats, floats, doubles,
                                         ctypes.c_size_t)
batch.ormgradient23_evaluate_grid.argtypes = (ctypes.c_char_p, ctypes.c_int, floats,
                                              ctypes.c_size_t, floats, ctypes.c_size_t, doubles)


def timed(call):
    start = time.perf_counter()
    call()
    return time.perf_counter() - start


def compare(label, ours, theirs):
    mine, reference = [], []
    for _ in range(rounds):
        mine.append(timed(ours))
        reference.append(timed(theirs))
    a, b = statistics.median(mine), statistics.median(reference)
    print(f"{label}: {a * 1e3:.2f} ms against {b * 1e3:.2f} ms, ratio {a / b:.3f}")


def peak_bytes(call):
    """The most memory that call holds at once, as tracemalloc counts it (NumPy's arrays too)."""
    tracemalloc.start()
    try:
        call()
        return tracemalloc.get_traced_memory()[1]
    finally:
        tracemalloc.stop()


side = 4096
cells = numpy.arange(side, dtype=numpy.float64) + 0.5
xs = (cells / side).astype(numpy.float32)
ys = (1.0 - cells / side).astype(numpy.float32)
grid = numpy.empty((side, side))
picture = numpy.empty((side, side))
for name in ("SPHERICAL", "LINEAR") if "render" in groups else ():
    grid_call = lambda: batch.ormgradient23_evaluate_grid(name.encode(), 0, xs, side, ys, side,
                                                          grid)
    compare(f"render {name} {side}x{side} / grid call", lambda: og.render(name, side, side),
            grid_call)
    compare(f"render {name} {side}x{side} / grid call into a new array",
            lambda: og.render(name, side, side),
            lambda: batch.ormgradient23_evaluate_grid(name.encode(), 0, xs, side, ys, side,
                                                      numpy.empty((side, side))))
    compare(f"render {name} {side}x{side} out= / grid call",
            lambda: og.render(name, side, side, out=picture), grid_call)

rng = numpy.random.default_rng(1)
px, py = rng.uniform(-0.25, 1.25, size=(2, 10 ** 6)).astype(numpy.float32)
values = numpy.empty(10 ** 6)
ours = numpy.empty(10 ** 6)
for name in ("SPHERICAL", "CYLINDER") if "evaluate" in groups else ():
    call = lambda: batch.ormgradient23_evaluate(name.encode(), 0, px, py, values, px.size)
    compare(f"evaluate {name} 10^6 float32 / evaluate call", lambda: og.evaluate(name, px, py),
            call)
    compare(f"evaluate {name} 10^6 float32 out= / evaluate call",
            lambda: og.evaluate(name, px, py, out=ours), call)

n = 10 ** 7
qx, qy = rng.uniform(-0.25, 1.25, size=(2, n)).astype(numpy.float32)
qx64, qy64 = qx.astype(numpy.float64), qy.astype(numpy.float64)
many = numpy.empty(n)
for name in ("LINEAR", "SPHERICAL", "CYLINDER") if "ufunc" in groups else ():
    profile = getattr(og, name)
    compare(f"og.{name} 10^7 float32 / evaluate call into a new array",
            lambda: profile(qx, qy),
            lambda: batch.ormgradient23_evaluate(name.encode(), 0, qx, qy, numpy.empty(n), n))
    compare(f"og.{name} 10^7 float32 out= / evaluate call into the same array",
            lambda: profile(qx, qy, out=many),
            lambda: batch.ormgradient23_evaluate(name.encode(), 0, qx, qy, many, n))
    compare(f"og.{name} 10^7 float64 / float32", lambda: profile(qx64, qy64),
            lambda: profile(qx, qy))
    compare(f"og.{name} 10^7 float64 out= / float32 out=", lambda: profile(qx64, qy64, out=many),
            lambda: profile(qx, qy, out=many))
if "ufunc" in groups:
    row, column = xs[None, :], ys[:, None]
    for name in ("SPHERICAL", "LINEAR", "CYLINDER"):
        profile = getattr(og, name)
        compare(f"og.{name}(row, column) {side}x{side} / og.render",
                lambda: profile(row, column), lambda: og.render(name, side, side))
        compare(f"og.{name}(row, column) {side}x{side} float64 / og.render",
                lambda: profile(row.astype(numpy.float64), column.astype(numpy.float64)),
                lambda: og.render(name, side, side))
        mine, theirs = peak_bytes(lambda: profile(row, column)), peak_bytes(
            lambda: og.render(name, side, side))
        print(f"og.{name}(row, column) {side}x{side}: {mine / 2 ** 20:.2f} MiB at the peak, "
              f"og.render {theirs / 2 ** 20:.2f} MiB, the result {side * side * 8 / 2 ** 20:.2f} "
              f"MiB")
    # NumPy's own ufuncs on the same shape: what its iterator costs a call of this kind.
    row64, column64 = row.astype(numpy.float64), column.astype(numpy.float64)
    compare(f"numpy.add(row, column) {side}x{side} float64 / og.render LINEAR",
            lambda: numpy.add(row64, column64), lambda: og.render("LINEAR", side, side))
    compare(f"numpy.broadcast_to(row).astype(float64) {side}x{side} / og.render LINEAR",
            lambda: numpy.broadcast_to(row, (side, side)).astype(numpy.float64),
            lambda: og.render("LINEAR", side, side))

pictures = [numpy.empty((2048, 2048)) for _ in range(4)]


def four_renders_sequential(outs):
    for k in range(4):
        og.render(og.names[3 + k], 2048, 2048, out=outs[k])


def four_renders_at_once(outs):
    threads = [threading.Thread(target=og.render, args=(og.names[3 + k], 2048, 2048),
                                kwargs={"out": outs[k]}) for k in range(4)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()


fresh = [None] * 4
if "threads" in groups:
    compare("four threads at once / one after another",
            lambda: four_renders_at_once(fresh), lambda: four_renders_sequential(fresh))
    compare("four threads at once / one after another, out=",
            lambda: four_renders_at_once(pictures), lambda: four_renders_sequential(pictures))

if "colorize" in groups:
    shown = og.render("SPHERICAL", side, side)
    og.colorize(shown[:2], "navy,teal,gold")  # the threads started
    for colors in ("navy,teal,gold", "navy,#00808080,gold"):
        compare(f"og.colorize {side}x{side} {colors} / og.render",
                lambda: og.colorize(shown, colors), lambda: og.render("SPHERICAL", side, side))
