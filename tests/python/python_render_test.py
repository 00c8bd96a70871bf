"""render() samples where the tool's rule says, through the grid call: against positions computed
here from the rule and values from the scalar exports; render_blocks() gives the same bits in
blocks of Dask arrays, and so do evaluate, levels and colorize on Dask arrays."""

import numpy
import pytest

import ormgradient23 as og
from conftest import describe, same_bits


def rule_positions(window, width, height):
    """x = x0 + (i + 0.5)(x1 - x0)/W and y = y1 - (j + 0.5)(y1 - y0)/H in double, rounded once."""
    x0, y0, x1, y1 = window
    i = numpy.arange(width, dtype=numpy.float64)
    j = numpy.arange(height, dtype=numpy.float64)
    xs = (x0 + (i + 0.5) * (x1 - x0) / width).astype(numpy.float32)
    ys = (y1 - (j + 0.5) * (y1 - y0) / height).astype(numpy.float32)
    return numpy.meshgrid(xs, ys)


# Odd sizes, reversed and off-centre windows, a single pixel.
@pytest.mark.parametrize("profile, width, height, window", [
    ("SPHERICAL", 37, 23, (0.0, 0.0, 1.0, 1.0)),
    ("CURVEDSHIFTED", 41, 29, (-1.0, -1.0, 2.0, 1.0)),
    ("HEMISPHERICAL", 17, 31, (1.0, 1.0, 0.0, 0.0)),
    ("CYLINDER", 64, 3, (0.1, 0.2, 0.3, 0.4)),
    ("INVCURVED", 1, 1, (0.0, 0.0, 1.0, 1.0)),
    ("LINEARSHIFTED", 50, 2, (-1e6, -3.0, 1e6, 3.0)),
    ("INVHEMISPHERICALSHIFTED", 19, 13, (0.25, -0.5, 0.2500001, 0.5)),
])
def test_render_samples_the_tools_positions(profile, width, height, window, scalar):
    shifted = profile.endswith("SHIFTED")
    name = profile[:-len("SHIFTED")] if shifted else profile
    picture = og.render(name, width, height, window=window, shifted=shifted)
    assert picture.shape == (height, width) and picture.dtype == numpy.float64
    xs, ys = rule_positions(window, width, height)
    expected = scalar.values(profile, xs, ys).reshape(height, width)
    wrong = same_bits(picture, expected)
    assert wrong.size == 0, describe(wrong, xs, ys, picture, expected)


dask_array = pytest.importorskip("dask.array")


@pytest.mark.parametrize("chunks", [(16, 16), (7, 50), (100, 3), "auto"])
def test_render_blocks_is_render_in_blocks(chunks):
    window = (-0.5, -0.25, 1.5, 1.25)
    whole = og.render("INVSPHERICAL", 61, 45, window=window, shifted=True)
    blocks = og.render_blocks("INVSPHERICAL", 61, 45, window=window, shifted=True, chunks=chunks)
    assert blocks.shape == (45, 61)
    assert same_bits(blocks.compute(), whole).size == 0


def test_dask_coordinates_evaluate_block_by_block(scalar):
    xs = numpy.linspace(-0.5, 1.5, 300, dtype=numpy.float32)
    ys = numpy.linspace(1.2, -0.2, 40, dtype=numpy.float32)[:, None]
    lazy = og.evaluate("CURVED", dask_array.from_array(xs, chunks=70),
                       dask_array.from_array(ys, chunks=(9, 1)), shifted=True)
    assert isinstance(lazy, dask_array.Array)
    gx, gy = numpy.broadcast_arrays(xs, ys)
    expected = scalar.values("CURVEDSHIFTED", gx, gy).reshape(gx.shape)
    assert same_bits(lazy.compute(), expected).size == 0


def test_dask_levels_and_colours_are_the_whole_pictures():
    values = og.render("SPHERICAL", 50, 40)
    lazy = og.render_blocks("SPHERICAL", 50, 40, chunks=(13, 17))
    for depth in (8, 16):
        assert numpy.array_equal(og.levels(lazy, depth).compute(), og.levels(values, depth))
        colours = og.colorize(lazy, ["navy", "#00808080", "gold"], depth=depth).compute()
        assert numpy.array_equal(colours, og.colorize(values, ["navy", "#00808080", "gold"],
                                                      depth=depth))
