"""The profiles on Dask arrays and xarray's DataArrays, through NumPy's ufunc protocol: Dask's own
broadcasting and rechunking, held to what Dask does with x + y; DataArrays keep their dimensions
and coordinates; the lazy results of levels() and colorize() have the shape that they compute."""

import pickle

import numpy
import pytest

import ormgradient23 as og
from conftest import same_bits

dask_array = pytest.importorskip("dask.array")


def values(n, seed):
    return numpy.random.default_rng(seed).uniform(-0.25, 1.25, size=n).astype(numpy.float32)


def lazy(array, chunks):
    return dask_array.from_array(array, chunks=chunks)


# Each row: x and y with their chunks. Dask's elemwise broadcasts and rechunks them as it does for
# x + y, and refuses what x + y refuses, before anything is computed.
DASK_CALLS = [
    ("same chunks", (1000,), 250, (1000,), 250),
    ("other chunks", (1000,), 250, (1000,), 100),
    ("uneven chunks", (1000,), (1, 999), (1000,), (500, 300, 200)),
    ("row against column", (300,), 70, (40, 1), (9, 1)),
    ("one against many", (1,), 1, (1000,), 250),
    ("3-d against 2-d", (2, 1, 50), (1, 1, 20), (30, 1), (7, 1)),
    ("shapes that do not broadcast", (1000,), 250, (4,), 1),
    ("2-d shapes that do not broadcast", (20, 30), 10, (30, 20), 10),
]


@pytest.mark.parametrize("x_shape, x_chunks, y_shape, y_chunks",
                         [row[1:] for row in DASK_CALLS], ids=[row[0] for row in DASK_CALLS])
def test_dask_arrays_broadcast_and_rechunk_as_dask_does(x_shape, x_chunks, y_shape, y_chunks):
    x = values(int(numpy.prod(x_shape)), 1).reshape(x_shape)
    y = values(int(numpy.prod(y_shape)), 2).reshape(y_shape)
    lx, ly = lazy(x, x_chunks), lazy(y, y_chunks)
    try:
        reference = lx + ly
    except ValueError:
        with pytest.raises(ValueError, match="broadcast"):
            og.SPHERICAL(lx, ly)
        with pytest.raises(ValueError, match="broadcast"):
            og.SPHERICAL(x, y)
        return
    result = og.SPHERICAL(lx, ly)
    assert isinstance(result, dask_array.Array)
    assert result.shape == reference.shape and result.chunks == reference.chunks
    assert result.dtype == numpy.float64
    assert same_bits(result.compute(), og.SPHERICAL(x, y)).size == 0


def test_dask_and_numpy_arrays_together_give_a_dask_array():
    x = values(300, 3)
    y = values(40, 4)[:, None]
    result = og.evaluate("CURVED", x, lazy(y, 9), shifted=True)
    assert isinstance(result, dask_array.Array)
    assert same_bits(result.compute(), og.CURVEDSHIFTED(x, y)).size == 0


def test_a_lazy_profile_pickles_for_a_cluster():
    x = lazy(values(500, 5), 100)
    result = og.INVHEMISPHERICALSHIFTED(x, 0.25)
    again = pickle.loads(pickle.dumps(result))
    assert same_bits(again.compute(), og.INVHEMISPHERICALSHIFTED(values(500, 5), 0.25)).size == 0


def test_lazy_levels_and_colours_have_the_shape_they_compute():
    picture = og.render_blocks("SPHERICAL", 50, 40, chunks=(13, 17))
    # Each row: the colour stops and the channels they give, 4 when a stop is translucent.
    for colors, channels in [("navy,teal,gold", 3), ("navy,#00808080,gold", 4),
                             (["red", "transparent"], 4)]:
        for depth in (8, 16):
            colours = og.colorize(picture, colors, depth=depth)
            computed = colours.compute()
            assert colours.shape == computed.shape == (40, 50, channels)
            assert colours.dtype == computed.dtype
            for index in numpy.ndindex(colours.numblocks):
                declared = tuple(sizes[k] for sizes, k in zip(colours.chunks, index))
                assert colours.blocks[index].compute().shape == declared
    levels = og.levels(picture, 16)
    assert levels.shape == levels.compute().shape and levels.dtype == numpy.uint16


xarray = pytest.importorskip("xarray")


def test_data_arrays_keep_their_dimensions_and_coordinates():
    x = xarray.DataArray(values(30, 6), dims="x", coords={"x": numpy.arange(30) * 0.5},
                         name="across")
    y = xarray.DataArray(values(20, 7), dims="y", coords={"y": numpy.arange(20) - 10})
    result = og.HEMISPHERICAL(x, y)
    reference = numpy.add(x, y)
    assert isinstance(result, xarray.DataArray)
    assert result.dims == reference.dims == ("x", "y")
    for dim in ("x", "y"):
        assert numpy.array_equal(result[dim], reference[dim])
    expected = og.HEMISPHERICAL(x.values[:, None], y.values[None, :])
    assert same_bits(result.values, expected).size == 0
    chunked = og.evaluate("HEMISPHERICAL", x.chunk(7), y)
    assert isinstance(chunked.data, dask_array.Array)
    assert same_bits(chunked.compute().values, expected).size == 0
