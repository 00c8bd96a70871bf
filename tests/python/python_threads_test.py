"""Many threads at once: the calls release the GIL, and each thread's results are the same bits as
the same calls made one after another; colorize() shares its values among the tool's threads with
the bits of one thread, also in a child forked after the threads started."""

import multiprocessing
import os
import sys
import threading
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import numpy
import pytest

import ormgradient23 as og

THREADS = 8


def work(k):
    name = og.names[k % len(og.names)]
    shifted = k % 2 == 1
    picture = og.render(name, 301, 211, window=(-0.5, -0.5, 1.5, 1.5), shifted=shifted)
    rng = numpy.random.default_rng(k)
    xs, ys = rng.uniform(-1, 2, size=(2, 50000)).astype(numpy.float32)
    values = og.evaluate(name, xs, ys, shifted=shifted)
    grey = og.levels(picture, 16)
    colours = og.colorize(picture, "navy,#00808080,gold", depth=8)
    return picture, values, grey, colours


def test_threads_at_once_give_the_sequential_results():
    expected = [work(k) for k in range(THREADS * 2)]
    start = threading.Barrier(THREADS)

    def at_once(k):
        if k < THREADS:
            start.wait()
        return work(k)

    for _ in range(3):
        with ThreadPoolExecutor(max_workers=THREADS) as pool:
            results = list(pool.map(at_once, range(THREADS * 2)))
        for k, (got, want) in enumerate(zip(results, expected)):
            for a, b in zip(got, want):
                assert a.dtype == b.dtype and numpy.array_equal(a.view(numpy.uint8),
                                                                b.view(numpy.uint8)), k


def another_thread_ran_during(call, tries=5):
    """Whether a thread woken before call ran while call was unfinished, in one of some tries.
    With a switch interval longer than the test, another thread gets the GIL only where a thread
    gives it up: it runs during call, and sees it unfinished, only if call releases the GIL, and
    only if the system runs it before call takes the GIL back, which a loaded machine may not do
    in one try. A call that holds the GIL fails every try."""
    return any(_ran_during(call) for _ in range(tries))


def _ran_during(call):
    done = False
    seen = []
    go = threading.Event()

    def other():
        go.wait()
        seen.append(done)

    interval = sys.getswitchinterval()
    sys.setswitchinterval(1000.0)
    try:
        thread = threading.Thread(target=other)
        thread.start()
        go.set()
        call()
        done = True
        thread.join()
    finally:
        sys.setswitchinterval(interval)
    return seen == [False]


def test_the_gil_is_released_while_rendering():
    assert another_thread_ran_during(lambda: og.render("SPHERICAL", 2048, 2048)), \
        "the other thread ran only after the render"


SIDE = 2048
POINTS = numpy.linspace(-0.5, 1.5, SIDE * SIDE, dtype=numpy.float32)
PICTURE = og.render("CURVED", SIDE, SIDE)


# Each row: a call on 2048 x 2048 values, through each kind of loop: float32 in place, float64
# rounded in blocks, a row against a column, evaluate() by name, and the colours.
@pytest.mark.parametrize("call", [
    lambda: og.SPHERICAL(POINTS, POINTS[::-1]),
    lambda: og.CYLINDER(POINTS.astype(numpy.float64), 0.5),
    lambda: og.INVCURVED(POINTS[None, :SIDE], POINTS[:SIDE, None]),
    lambda: og.evaluate("HEMISPHERICAL", POINTS, 0.25, shifted=True),
    lambda: og.colorize(PICTURE, "navy,teal,gold"),
], ids=["float32", "float64", "row against column", "evaluate", "colorize"])
def test_the_gil_is_released_while_computing(call):
    assert another_thread_ran_during(call), "the other thread ran only after the call"


def test_colours_come_from_the_tools_threads_with_the_bits_of_one():
    colours = og.colorize(PICTURE, ["navy", "#00808080", "gold"], depth=16)
    tasks = Path("/proc/self/task")
    if tasks.is_dir():
        # One thread a core the process may use, the calling thread one of them.
        usable = len(os.sched_getaffinity(0)) if hasattr(os, "sched_getaffinity") else os.cpu_count()
        assert len(list(tasks.iterdir())) >= usable, "the colours took one thread"
    # Row by row, each row too small to be shared among threads.
    rows = numpy.stack([og.colorize(row, ["navy", "#00808080", "gold"], depth=16)
                        for row in PICTURE])
    assert numpy.array_equal(colours, rows)


def colorize_in_child(queue):
    colours = og.colorize(PICTURE, "navy,teal,gold")
    queue.put(colours.shape)


def test_a_forked_child_colours_without_the_parents_threads():
    # The parent's threads are started; a child forked from it has none of them.
    og.colorize(PICTURE, "navy,teal,gold")
    context = multiprocessing.get_context("fork")
    queue = context.Queue()
    child = context.Process(target=colorize_in_child, args=(queue,))
    child.start()
    # Not a measure of speed: a child left waiting for threads it lacks would never end.
    child.join(timeout=300)
    if child.is_alive():
        child.kill()
    assert child.exitcode == 0, "the forked child did not finish its colours"
    assert queue.get(timeout=10) == (SIDE, SIDE, 3)
