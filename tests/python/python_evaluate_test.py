"""evaluate() and the eighteen module functions against the scalar exports, bit for bit, on
special and random points; the conversions and broadcasting of NumPy; the names and the lookup."""

import numpy
import pytest

import ormgradient23 as og
from conftest import PROFILES, describe, same_bits

F32 = numpy.finfo(numpy.float32)
SPECIALS = numpy.array(
    [0.0, -0.0, F32.smallest_subnormal, -F32.smallest_subnormal, 3 * F32.smallest_subnormal,
     F32.tiny, -F32.tiny, F32.tiny / 2, F32.max, -F32.max, numpy.inf, -numpy.inf, numpy.nan,
     -numpy.nan, 0.5, 0.25, 0.75, 0.3, 1.0, -1.0, 1e-30, 1e30, 2.0 ** 17, -(2.0 ** 17),
     3.14159, 1e7, 0.1], dtype=numpy.float32)


def random_points(seed, n):
    rng = numpy.random.default_rng(seed)
    unit = rng.uniform(-0.5, 1.5, size=(2, n)).astype(numpy.float32)
    bits = rng.integers(0, 2 ** 32, size=(2, n), dtype=numpy.uint64).astype(numpy.uint32)
    wide = bits.view(numpy.float32)
    return numpy.concatenate([unit, wide], axis=1)


def split(profile):
    shifted = profile.endswith("SHIFTED")
    return (profile[:-len("SHIFTED")] if shifted else profile), shifted


@pytest.mark.parametrize("profile", PROFILES)
def test_special_points_crossed_give_the_exports_bits(profile, scalar):
    xs, ys = numpy.meshgrid(SPECIALS, SPECIALS)
    name, shifted = split(profile)
    actual = og.evaluate(name, xs, ys, shifted=shifted)
    expected = scalar.values(profile, xs, ys).reshape(xs.shape)
    wrong = same_bits(actual, expected)
    assert wrong.size == 0, describe(wrong, xs, ys, actual, expected)


@pytest.mark.parametrize("profile", PROFILES)
def test_random_points_give_the_exports_bits(profile, scalar):
    xs, ys = random_points(PROFILES.index(profile), 10000)
    actual = getattr(og, profile)(xs, ys)
    expected = scalar.values(profile, xs, ys)
    wrong = same_bits(actual, expected)
    assert wrong.size == 0, describe(wrong, xs, ys, actual, expected)


# Scalars give a float; the rest an array of the broadcast shape. Each row: x, y, the shape.
@pytest.mark.parametrize("x, y, shape", [
    (0.5, 0.25, None),
    (numpy.float32(0.5), 1, None),
    (numpy.array(0.5), numpy.array(0.3), None),
    ([0.1, 0.2, 0.3], 0.5, (3,)),
    ([[0.1], [0.2]], [0.3, 0.4, 0.5], (2, 3)),
    (numpy.zeros((2, 1, 4)), numpy.ones((3, 1)), (2, 3, 4)),
    (numpy.zeros((0, 3)), 0.5, (0, 3)),
])
def test_results_take_the_broadcast_shape(x, y, shape, scalar):
    value = og.evaluate("SPHERICAL", x, y)
    xs, ys = numpy.broadcast_arrays(numpy.asarray(x).astype(numpy.float32),
                                    numpy.asarray(y).astype(numpy.float32))
    expected = scalar.values("SPHERICAL", xs, ys)
    if shape is None:
        assert isinstance(value, float)
        assert same_bits([value], expected).size == 0
    else:
        assert isinstance(value, numpy.ndarray) and value.dtype == numpy.float64
        assert value.shape == shape
        assert same_bits(value, expected).size == 0


# Each dtype is rounded to float32 as astype rounds it: a float64 just above a float32 halfway
# point, large integers, float16, bool, big-endian and strided arrays.
@pytest.mark.parametrize("values", [
    numpy.array([0.1, 0.30000001192092896, 0.3000000119209290 + 2e-17, 1 / 3, 0.7], numpy.float64),
    numpy.array([16777217, 2 ** 40 + 1, -3, 0, 1], numpy.int64),
    numpy.array([0, 1, 2 ** 31 - 1], numpy.int32),
    numpy.array([0.1, 0.5, 0.9], numpy.float16),
    numpy.array([True, False]),
    numpy.array([0.1, 0.5, 0.9], numpy.dtype(">f4")),
    numpy.array([0.1, 0.5, 0.9, 0.2, 0.4, 0.6], numpy.float32)[::2],
    numpy.array([0.25, 0.75], numpy.longdouble),
])
def test_coordinates_are_rounded_as_astype_rounds(values, scalar):
    for profile in ("LINEAR", "CYLINDERSHIFTED", "CURVED"):
        name, shifted = split(profile)
        actual = og.evaluate(name, values, values[::-1].copy(), shifted=shifted)
        expected = scalar.values(profile, values.astype(numpy.float32),
                                 values[::-1].astype(numpy.float32))
        assert same_bits(actual, expected).size == 0, (profile, values.dtype)


def test_contiguous_float32_input_is_not_copied():
    import tracemalloc

    xs = numpy.linspace(0, 1, 10 ** 6, dtype=numpy.float32)
    ys = numpy.linspace(1, 0, 10 ** 6, dtype=numpy.float32)
    tracemalloc.start()
    try:
        values = og.evaluate("LINEAR", xs, ys)
        _, peak = tracemalloc.get_traced_memory()
    finally:
        tracemalloc.stop()
    # The result alone: a copy of either input would add 4 MB.
    assert peak <= values.nbytes + 2 ** 20


# evaluate() calls the ufunc that the name gives: a leading part with or without shifted, or a
# shifted profile's full name as lookup gives it. Each row: the name, shifted, the profile.
@pytest.mark.parametrize("name, shifted, profile", [
    ("LINEAR", False, "LINEAR"), ("L", True, "LINEARSHIFTED"),
    ("LINEARSHIFTED", False, "LINEARSHIFTED"), ("C", False, "CYLINDER"),
    ("INVCU", True, "INVCURVEDSHIFTED"), ("INVCURVEDSHIFTED", False, "INVCURVEDSHIFTED"),
    ("HEMISPHERICALSHIFTED", False, "HEMISPHERICALSHIFTED"), ("S", True, "SPHERICALSHIFTED"),
])
def test_evaluate_calls_the_profile_that_the_name_gives(name, shifted, profile, scalar):
    xs, ys = random_points(7, 500)
    assert og.lookup(name[:-len("SHIFTED")] if name.endswith("SHIFTED") else name)
    out = numpy.empty(xs.shape)
    assert og.evaluate(name, xs, ys, shifted=shifted, out=out) is out
    assert same_bits(out, scalar.values(profile, xs, ys)).size == 0
    assert same_bits(og.evaluate(name, xs, ys, shifted=shifted), out).size == 0


def test_out_receives_the_values(scalar):
    xs = numpy.linspace(-0.5, 1.5, 91, dtype=numpy.float32).reshape(7, 13)
    out = numpy.full((7, 13), 7.0)
    assert og.evaluate("INVHEMISPHERICAL", xs, 0.25, shifted=True, out=out) is out
    expected = scalar.values("INVHEMISPHERICALSHIFTED", xs, numpy.full_like(xs, 0.25))
    assert same_bits(out, expected).size == 0
    picture = numpy.full((5, 6), 7.0)
    assert og.render("CURVED", 6, 5, out=picture) is picture
    assert same_bits(picture, og.render("CURVED", 6, 5)).size == 0


def test_names_are_the_nine_in_list_order():
    assert og.names == ["LINEAR", "CYLINDER", "INVCYLINDER", "SPHERICAL", "HEMISPHERICAL",
                        "CURVED", "INVSPHERICAL", "INVHEMISPHERICAL", "INVCURVED"]


# The lookup of the library: a leading part, case-sensitive, the first in list order.
@pytest.mark.parametrize("text, found", [
    ("LINEAR", "LINEAR"), ("L", "LINEAR"), ("C", "CYLINDER"), ("CU", "CURVED"),
    ("INV", "INVCYLINDER"), ("INVS", "INVSPHERICAL"), ("INVH", "INVHEMISPHERICAL"),
    ("INVCU", "INVCURVED"), ("H", "HEMISPHERICAL"), ("S", "SPHERICAL"),
    ("INVCURVED", "INVCURVED"), ("SPHERICALSHIFTED", None), ("spherical", None), ("", None),
    ("X", None), ("LINEAR ", None), (" LINEAR", None), ("L\0X", None), ("LÍNEAR", None),
    ("INVCURVEDX", None),
])
def test_lookup(text, found):
    assert og.lookup(text) == (None if found is None else (found, found + "SHIFTED"))


def test_version_is_the_projects():
    import os

    assert og.__version__ == os.environ.get("ORMGRADIENT23_VERSION", og.__version__)
    assert og.__version__.count(".") == 2


def test_the_stubs_declare_every_public_name():
    import ast
    from pathlib import Path

    package = Path(og.__file__).parent
    assert (package / "py.typed").is_file()
    tree = ast.parse((package / "__init__.pyi").read_text())
    declared = {node.name for node in tree.body if isinstance(node, ast.FunctionDef)}
    declared |= {node.target.id for node in tree.body if isinstance(node, ast.AnnAssign)}
    assert declared == set(og.__all__)
