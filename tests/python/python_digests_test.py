"""The determinism record's points through evaluate() against the committed digests
(tests/determinism/determinism_digests.txt): the same bits as the scalar library everywhere."""

import numpy
import pytest

import ormgradient23 as og
from conftest import PROFILES, build_file

F32 = numpy.finfo(numpy.float32)


def record_points():
    """The record's points in its order: a 257 x 257 grid over [-0.25, 1.25]^2, x fastest, each
    coordinate computed in double and rounded once, then the special floats crossed."""
    steps = numpy.arange(257, dtype=numpy.float64)
    axis = (-0.25 + 1.5 * steps / 256).astype(numpy.float32)
    ys, xs = numpy.meshgrid(axis, axis, indexing="ij")
    specials = numpy.array([0.0, -0.0, F32.smallest_subnormal, -F32.smallest_subnormal, F32.tiny,
                            -F32.tiny, F32.max, -F32.max, numpy.inf, -numpy.inf, numpy.nan],
                           dtype=numpy.float32)
    sx, sy = numpy.meshgrid(specials, specials, indexing="ij")
    return (numpy.concatenate([xs.ravel(), sx.ravel()]),
            numpy.concatenate([ys.ravel(), sy.ravel()]))


def digest(values):
    """FNV-1a over the little-endian bytes of each value's bits, every NaN as the quiet NaN."""
    bits = values.view(numpy.uint64).copy()
    bits[numpy.isnan(values)] = 0x7FF8000000000000
    h = 0xCBF29CE484222325
    for byte in bits.astype("<u8").tobytes():
        h = ((h ^ byte) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return h


def committed():
    path = build_file("ORMGRADIENT23_DIGESTS")
    rows = (line.split() for line in path.read_text().splitlines() if line.strip())
    return {name: int(value, 16) for name, value in rows}


@pytest.mark.parametrize("profile", PROFILES)
def test_record_matches_the_committed_digest(profile):
    xs, ys = record_points()
    shifted = profile.endswith("SHIFTED")
    name = profile[:-len("SHIFTED")] if shifted else profile
    values = og.evaluate(name, xs, ys, shifted=shifted)
    assert f"{digest(values):016x}" == f"{committed()[profile]:016x}"
