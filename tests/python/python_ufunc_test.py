"""The eighteen profiles as NumPy ufuncs: a table of calls, each made on a profile and on NumPy's
own ufunc, that must accept and refuse alike; every path of the inner loops against the scalar
exports, bit for bit; out= overlapping an input; masked arrays; no copy of the inputs; help()
against the values; pickling."""

import datetime
import pickle
import pydoc
import re
import tracemalloc

import numpy
import pytest

import ormgradient23 as og
from conftest import PROFILES, describe, same_bits


def test_the_profiles_are_ufuncs():
    for name in PROFILES:
        profile = getattr(og, name)
        assert isinstance(profile, numpy.ufunc) and profile.__name__ == name
        assert (profile.nin, profile.nout) == (2, 1)
        assert profile.types == ["ff->d", "dd->d", "gg->d"]
        assert pickle.loads(pickle.dumps(profile)) is profile


def exports_at(scalar, profile, x, y):
    """The export at x and y broadcast and rounded to float32, in their broadcast shape."""
    xs, ys = numpy.broadcast_arrays(numpy.asarray(x).astype(numpy.float32),
                                    numpy.asarray(y).astype(numpy.float32))
    return scalar.values(profile, xs, ys).reshape(xs.shape)


def first_builtin(error):
    return next(kind for kind in type(error).__mro__ if kind.__module__ == "builtins")


def outcome(call):
    try:
        return call(), None
    except Exception as error:  # noqa: BLE001 - the test compares what each call raises
        return None, error


def image_channel():
    return numpy.zeros((2, 3, 3))[..., 1]


def read_only():
    out = numpy.zeros(3)
    out.flags.writeable = False
    return out


X = [0.1, 0.5, 0.9]
Y = [0.25, 0.5, 0.75]
# Each row: the arguments of the call, made anew for each of the two calls, the NumPy ufunc that
# must accept or refuse them alike (numpy.add), and for a value-carrying result, which values to
# compare: where= leaves the rest of out as it was.
CALLS = [
    ("python floats", lambda: ((0.25, 0.75), {})),
    ("lists", lambda: (([0.1, 0.2], [[0.3], [0.4]]), {})),
    ("ints", lambda: ((numpy.arange(3), 1), {})),
    ("bools", lambda: ((numpy.array([True, False]), 0.5), {})),
    ("float16", lambda: ((numpy.array(X, numpy.float16), 0.5), {})),
    ("long double", lambda: ((numpy.array(X, numpy.longdouble), 0.5), {})),
    ("float32 and float64", lambda: ((numpy.array(X, numpy.float32), numpy.array(Y)), {})),
    ("0-d arrays", lambda: ((numpy.array(0.5), numpy.array(0.25)), {})),
    ("empty", lambda: ((numpy.zeros((0, 3)), 0.5), {})),
    ("out float64", lambda: ((X, Y), {"out": numpy.zeros(3)})),
    ("out float32", lambda: ((X, Y), {"out": numpy.zeros(3, numpy.float32)})),
    ("out float16", lambda: ((X, Y), {"out": numpy.zeros(3, numpy.float16)})),
    ("out long double", lambda: ((X, Y), {"out": numpy.zeros(3, numpy.longdouble)})),
    ("out big-endian", lambda: ((X, Y), {"out": numpy.zeros(3, ">f8")})),
    ("out one channel of an image", lambda: (([X, Y], 0.5), {"out": image_channel()})),
    ("out larger than the inputs", lambda: ((X, 0.5), {"out": numpy.zeros((2, 3))})),
    ("out transposed", lambda: (([[0.1], [0.2], [0.3]], Y[:2]),
                                {"out": numpy.zeros((2, 3)).T})),
    ("out as a tuple", lambda: ((X, Y), {"out": (numpy.zeros(3),)})),
    ("out int, casting unsafe", lambda: ((X, Y), {"out": numpy.zeros(3, int),
                                                  "casting": "unsafe"})),
    ("where with out", lambda: ((X, Y), {"where": [True, False, True],
                                         "out": numpy.full(3, 7.0)})),
    ("where broadcast", lambda: (([X, Y], 0.5), {"where": [[True], [False]],
                                                 "out": numpy.full((2, 3), 7.0)})),
    ("order F", lambda: ((numpy.ones((3, 4)) / 3, 0.5), {"order": "F"})),
    ("order K of Fortran input", lambda: ((numpy.asfortranarray(numpy.ones((3, 4)) / 3), 0.5),
                                          {"order": "K"})),
    ("Fortran input", lambda: ((numpy.asfortranarray(numpy.ones((3, 4)) / 3), 0.5), {})),
    ("dtype float64", lambda: ((X, Y), {"dtype": numpy.float64})),
    ("signature", lambda: ((X, Y), {"signature": (numpy.float64, numpy.float64, numpy.float64)})),
    ("no broadcast", lambda: (([1, 2], [1, 2, 3]), {})),
    ("no broadcast 2-d", lambda: ((numpy.zeros((2, 3)), numpy.zeros((3, 2))), {})),
    ("out of another shape", lambda: ((X, Y), {"out": numpy.zeros(4)})),
    ("out smaller than the inputs", lambda: (([X, Y], 0.5), {"out": numpy.zeros(3)})),
    ("out int", lambda: ((X, Y), {"out": numpy.zeros(3, int)})),
    ("out complex", lambda: ((X, Y), {"out": numpy.zeros(3, complex)})),
    ("out read-only", lambda: ((X, Y), {"out": read_only()})),
    ("out a list", lambda: ((X, Y), {"out": [0.0, 0.0, 0.0]})),
    ("out two arrays", lambda: ((X, Y), {"out": (numpy.zeros(3), numpy.zeros(3))})),
    ("where of another shape", lambda: ((X, Y), {"where": [True, False]})),
    ("order unknown", lambda: ((X, Y), {"order": "X"})),
    ("casting unknown", lambda: ((X, Y), {"casting": "sometimes"})),
    ("unknown keyword", lambda: ((X, Y), {"colour": "red"})),
    ("one argument", lambda: ((X,), {})),
    ("out positional, a list", lambda: ((X, Y, [0.0, 0.0, 0.0]), {})),
]


@pytest.mark.parametrize("make", [row[1] for row in CALLS], ids=[row[0] for row in CALLS])
def test_calls_are_accepted_and_refused_as_numpy_add_takes_them(make, scalar):
    arguments, keywords = make()
    reference, refused = outcome(lambda: numpy.add(*arguments, **keywords))
    arguments, keywords = make()
    result, error = outcome(lambda: og.SPHERICAL(*arguments, **keywords))
    if refused is not None:
        assert error is not None, f"numpy.add refused with {refused!r}, the profile accepted"
        assert first_builtin(error) is first_builtin(refused), (error, refused)
        return
    assert error is None, f"numpy.add accepted, the profile refused with {error!r}"
    assert type(result) is type(reference)
    assert numpy.shape(result) == numpy.shape(reference)
    out = keywords.get("out")
    if out is not None:
        out = out[0] if isinstance(out, tuple) else out
        assert result is out and out.dtype == numpy.asarray(reference).dtype
    else:
        assert result.dtype == numpy.float64
    if numpy.ndim(result) >= 2:
        assert result.flags.f_contiguous == reference.flags.f_contiguous
    x, y = arguments[:2]
    expected = numpy.broadcast_to(exports_at(scalar, "SPHERICAL", x, y), numpy.shape(result))
    if "where" in keywords:
        where = numpy.broadcast_to(keywords["where"], numpy.shape(result))
        expected = numpy.where(where, expected, 7.0)
    expected = numpy.asarray(expected).astype(numpy.asarray(result).dtype,
                                              casting="unsafe").astype(numpy.float64)
    assert same_bits(numpy.asarray(result).astype(numpy.float64), expected).size == 0


# Coordinates that NumPy refuses for a float function with TypeError, as numpy.sin refuses them:
# strings, bytes, None, objects, dates, and numbers beyond int64; complex numbers as numpy.heaviside,
# a float function with no complex loop, refuses them.
NOT_COORDINATES = [
    ("None", None, numpy.sin),
    ("str", "0.5", numpy.sin),
    ("bytes", b"0.5", numpy.sin),
    ("str array", numpy.array(["0.5"]), numpy.sin),
    ("list holding None", [None], numpy.sin),
    ("objects", numpy.array([0.5], dtype=object), numpy.sin),
    ("datetime64", numpy.datetime64("2020-01-01"), numpy.sin),
    ("timedelta64", numpy.timedelta64(1, "s"), numpy.sin),
    ("date", datetime.date(2020, 1, 1), numpy.sin),
    ("beyond int64", 2 ** 70, numpy.sin),
    ("complex", 0.5 + 0j, lambda value: numpy.heaviside(value, 0.5)),
]


@pytest.mark.parametrize("value, reference", [row[1:] for row in NOT_COORDINATES],
                         ids=[row[0] for row in NOT_COORDINATES])
def test_what_is_not_a_coordinate_is_refused_as_numpy_refuses_it(value, reference):
    with pytest.raises(TypeError):
        reference(value)
    for call in (lambda: og.LINEAR(value, 0.5), lambda: og.CURVED(0.5, value),
                 lambda: og.evaluate("SPHERICAL", value, value)):
        with pytest.raises(TypeError, match="not supported for the input types"):
            call()


def coordinates(n, seed=5):
    """n float32 coordinates: the unit square and around it, with a few special floats."""
    rng = numpy.random.default_rng(seed)
    values = rng.uniform(-0.5, 1.5, size=n).astype(numpy.float32)
    values[::97] = numpy.array([0.5, 0.0, -0.0, numpy.nan, numpy.inf, 0.3, 1.0],
                               numpy.float32)[numpy.arange(len(values[::97])) % 7]
    return values


BLOCKS = 2 * 2048 + 13  # more than two of the loops' blocks, and a part of one
# Each row: x, y and the keywords of a call, laid out to take one path of the loops: float32 read
# in place, one y for a row of x (the grid call), one x for a column of y, strides gathered,
# float64 and long double rounded a block at a time, out written through its stride, and the
# layouts that NumPy buffers.
LAYOUTS = [
    ("float32 side by side", lambda: (coordinates(BLOCKS), coordinates(BLOCKS, 6)), {}),
    ("float32 row, one y", lambda: (coordinates(BLOCKS), numpy.float32(0.4)), {}),
    ("float32 one x, a row of y", lambda: (numpy.float32(0.6), coordinates(BLOCKS)), {}),
    ("float32 row against column", lambda: (coordinates(700)[None, :], coordinates(9)[:, None]),
     {}),
    ("float32 column against row", lambda: (coordinates(9)[:, None], coordinates(700)[None, :]),
     {}),
    ("float32 reversed", lambda: (coordinates(BLOCKS)[::-1], coordinates(BLOCKS, 6)), {}),
    ("float32 every other", lambda: (coordinates(2 * BLOCKS)[::2], coordinates(BLOCKS, 6)[::-1]),
     {}),
    ("float32 out strided", lambda: (coordinates(BLOCKS), coordinates(BLOCKS, 6)),
     {"out": numpy.zeros((BLOCKS, 2))[:, 1]}),
    ("float32 row, one y, out strided", lambda: (coordinates(BLOCKS), numpy.float32(0.2)),
     {"out": numpy.zeros((BLOCKS, 3))[:, 2]}),
    ("float32 out float32", lambda: (coordinates(BLOCKS), coordinates(BLOCKS, 6)),
     {"out": numpy.zeros(BLOCKS, numpy.float32)}),
    ("float32 Fortran", lambda: (numpy.asfortranarray(coordinates(900).reshape(30, 30)),
                                 coordinates(900, 6).reshape(30, 30)), {}),
    ("float32 big-endian", lambda: (coordinates(BLOCKS).astype(">f4"), coordinates(BLOCKS, 6)),
     {}),
    ("float64", lambda: (coordinates(BLOCKS).astype(numpy.float64),
                         coordinates(BLOCKS, 6).astype(numpy.float64)), {}),
    ("float64 row, one y", lambda: (coordinates(BLOCKS).astype(numpy.float64), 0.4), {}),
    ("float64 row against column", lambda: (coordinates(700).astype(numpy.float64)[None, :],
                                            coordinates(9).astype(numpy.float64)[:, None]), {}),
    ("float64 strided", lambda: (coordinates(2 * BLOCKS).astype(numpy.float64)[::-2],
                                 coordinates(BLOCKS, 6).astype(numpy.float64)),
     {"out": numpy.zeros((BLOCKS, 2))[:, 0]}),
    ("long double", lambda: (coordinates(BLOCKS).astype(numpy.longdouble),
                             coordinates(BLOCKS, 6).astype(numpy.longdouble)), {}),
]


@pytest.mark.parametrize("profile", ["LINEAR", "CYLINDERSHIFTED", "INVCURVEDSHIFTED", "SPHERICAL"])
@pytest.mark.parametrize("make, keywords", [row[1:] for row in LAYOUTS],
                         ids=[row[0] for row in LAYOUTS])
def test_every_loop_gives_the_exports_bits(profile, make, keywords, scalar):
    x, y = make()
    keywords = {key: (value.copy() if isinstance(value, numpy.ndarray) else value)
                for key, value in keywords.items()}
    result = getattr(og, profile)(x, y, **keywords)
    expected = exports_at(scalar, profile, x, y)
    if "out" in keywords:
        assert result is keywords["out"]
        expected = expected.astype(result.dtype)
    wrong = same_bits(result, expected)
    gx, gy = numpy.broadcast_arrays(numpy.asarray(x), numpy.asarray(y))
    assert wrong.size == 0, describe(wrong, gx, gy, result, expected)


# Where a row of x meets a column of y, NumPy hands the loop the same x again and again (each row
# in place, or a buffer of whole rows filled the same way): an axial profile's values of the call
# before are taken where its x are the same bits, and only there. Each row: the row's and the
# column's lengths, and what happens to x between the two calls.
ROWS_MET_AGAIN = [
    ("rows in buffers of whole rows, x changed", 4096, 6, "change"),
    ("rows in place, x changed", 9000, 3, "change"),
    ("rows in buffers that split them", 3000, 7, "change"),
    ("rows in buffers of whole rows, x the same", 4096, 6, "keep"),
]


@pytest.mark.parametrize("profile", ["CYLINDER", "INVCYLINDERSHIFTED"])
@pytest.mark.parametrize("width, height, between", [row[1:] for row in ROWS_MET_AGAIN],
                         ids=[row[0] for row in ROWS_MET_AGAIN])
def test_rows_met_again_give_the_exports_bits(profile, width, height, between, scalar):
    x = coordinates(width)
    y = coordinates(height, 6)[:, None]
    getattr(og, profile)(x[None, :], y)
    if between == "change":
        x[::3] = numpy.float32(0.75)
    result = getattr(og, profile)(x[None, :], y)
    expected = exports_at(scalar, profile, x[None, :], y)
    wrong = same_bits(result, expected)
    assert wrong.size == 0, describe(wrong, *numpy.broadcast_arrays(x[None, :], y), result,
                                     expected)


def test_integers_are_cast_as_numpy_casts_them():
    # int64 goes to the float64 loop, as NumPy's type resolution chooses it, and is rounded to
    # float32 from there: 2^60 + 2^36 + 1 is 2^60 + 2^36 in float64, a tie that float32 rounds to
    # even, 2^60, where a cast straight to float32 would give 2^60 + 2^37.
    x = numpy.array([2 ** 60 + 2 ** 36 + 1, 2 ** 24 + 1, -7], numpy.int64)
    assert og.LINEAR(x, 0).tolist() == [2.0 ** 60, 2.0 ** 24, -7.0]
    assert og.LINEAR(x.astype(numpy.int8)[2:], 0).tolist() == [-7.0]


def shared(n):
    """A float64 buffer of n + 1 coordinates, each a float32 value."""
    return coordinates(n + 1, 8).astype(numpy.float64)


def float32_in_out(upper):
    """float32 coordinates in the low or high halves of the float64 out, and that out."""
    out = numpy.zeros(BLOCKS)
    halves = out.view(numpy.float32)
    x = halves[1::2] if upper else halves[::2]
    x[...] = coordinates(BLOCKS)
    return x, coordinates(BLOCKS, 6), out


def first_half_of_out():
    # float32 coordinates side by side in the first half of the bytes of the float64 out.
    out = numpy.zeros(BLOCKS)
    halves = out.view(numpy.float32)
    halves[:2 * BLOCKS] = coordinates(2 * BLOCKS)
    return halves[:BLOCKS], halves[BLOCKS:2 * BLOCKS], out


def all_one(buffer):
    return buffer, buffer, buffer


# Each row makes x, y and out, out sharing memory with an input. The batch calls require that out
# overlap no input; NumPy makes a copy, or hands the loop an overlap where each value is read before
# it is written; either way the values are those of the same call on copies.
OVERLAPS = [
    ("out is x", lambda b: (b[:BLOCKS], coordinates(BLOCKS, 6), b[:BLOCKS])),
    ("out is y", lambda b: (coordinates(BLOCKS, 6), b[:BLOCKS], b[:BLOCKS])),
    ("out is x and y", lambda b: all_one(b[:BLOCKS])),
    ("out one after y", lambda b: (coordinates(BLOCKS, 6), b[:-1], b[1:])),
    ("out one before y", lambda b: (coordinates(BLOCKS, 6), b[1:], b[:-1])),
    ("out one before x", lambda b: (b[1:], coordinates(BLOCKS, 6), b[:-1])),
    ("out reversed y", lambda b: (coordinates(BLOCKS, 6), b[:BLOCKS], b[BLOCKS - 1::-1])),
    ("out is y, x one y", lambda b: (0.3, b[:BLOCKS], b[:BLOCKS])),
    ("float32 x in out's low halves", lambda b: float32_in_out(False)),
    ("float32 x in out's high halves", lambda b: float32_in_out(True)),
    ("float32 x and y in out's first half", lambda b: first_half_of_out()),
]


@pytest.mark.parametrize("profile", ["SPHERICAL", "LINEARSHIFTED"])
@pytest.mark.parametrize("make", [row[1] for row in OVERLAPS], ids=[row[0] for row in OVERLAPS])
def test_out_overlapping_an_input_gives_the_values_of_copies(profile, make):
    x, y, out = make(shared(BLOCKS))
    assert numpy.shares_memory(out, x) or numpy.shares_memory(out, y)
    function = getattr(og, profile)
    expected = function(numpy.array(x), numpy.array(y))
    assert function(x, y, out=out) is out
    wrong = same_bits(out, expected)
    assert wrong.size == 0, f"{wrong.size} values differ, the first at {wrong[:5]}"


def test_masked_arrays_keep_their_masks(scalar):
    x = numpy.ma.array([0.1, 0.5, 0.9, 0.3], mask=[False, True, False, False])
    y = numpy.ma.array([[0.5], [0.2]], mask=[[False], [True]])
    result = og.HEMISPHERICAL(x, y)
    reference = numpy.add(x, y)
    assert isinstance(result, numpy.ma.MaskedArray)
    assert numpy.array_equal(numpy.ma.getmaskarray(result), numpy.ma.getmaskarray(reference))
    expected = exports_at(scalar, "HEMISPHERICAL", x.data, y.data)
    kept = ~numpy.ma.getmaskarray(result)
    assert same_bits(result.data[kept], expected[kept]).size == 0


def test_outer_is_numpy_s(scalar):
    x = coordinates(40)
    y = coordinates(30, 6).astype(numpy.float64)
    result = og.CURVEDSHIFTED.outer(x, y)
    assert result.shape == numpy.add.outer(x, y).shape == (40, 30)
    expected = exports_at(scalar, "CURVEDSHIFTED", x[:, None], y[None, :])
    assert same_bits(result, expected).size == 0


N = 10 ** 6
# Each row: the coordinates of a call whose result is all it allocates: float32 read in place,
# float64 rounded a block at a time on the stack, a row against a column computed row by row, with
# no whole copy of an input (4 MB at the least) nor of the broadcast grid.
NO_COPIES = [
    ("float32", lambda: (numpy.ones(N, numpy.float32), numpy.ones(N, numpy.float32))),
    ("float64", lambda: (numpy.ones(N), numpy.ones(N))),
    ("float32 strided", lambda: (numpy.ones(2 * N, numpy.float32)[::2], numpy.float32(0.5))),
    ("float32 row against column", lambda: (numpy.ones((1, 1000), numpy.float32),
                                            numpy.ones((1000, 1), numpy.float32))),
    ("float64 row against column", lambda: (numpy.ones((1, 1000)), numpy.ones((1000, 1)))),
    ("int32", lambda: (numpy.ones(N, numpy.int32), 0.5)),
]


@pytest.mark.parametrize("make", [row[1] for row in NO_COPIES], ids=[row[0] for row in NO_COPIES])
def test_the_result_is_all_that_a_call_allocates(make):
    x, y = make()
    tracemalloc.start()
    try:
        result = og.SPHERICAL(x, y)
        _, peak = tracemalloc.get_traced_memory()
    finally:
        tracemalloc.stop()
    assert peak <= result.nbytes + 2 ** 20, f"{peak} bytes at the peak for a {result.nbytes}-byte result"


UNIT_SQUARE = numpy.meshgrid(numpy.linspace(0, 1, 257, dtype=numpy.float32),
                             numpy.linspace(0, 1, 257, dtype=numpy.float32))


@pytest.mark.parametrize("profile", PROFILES)
def test_help_gives_the_shape_and_the_range_of_the_values(profile):
    text = pydoc.render_doc(getattr(og, profile))
    assert f"{profile}(x1, x2, /, out=None" in text
    stated = re.search(r"Values: from (\S+) to (\S+) over the unit square", text)
    assert stated, f"help({profile}) states no range of values:\n{text}"
    low, high = float(stated.group(1)), float(stated.group(2))
    values = getattr(og, profile)(*UNIT_SQUARE)
    assert low - 1e-6 <= values.min() <= low + 0.01, (values.min(), low)
    assert high - 0.01 <= values.max() <= high + 1e-6, (values.max(), high)
