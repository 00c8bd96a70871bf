"""The gradient profiles of OrmGradient23 on NumPy arrays, the same bits as the C++ library.

The eighteen profiles (LINEAR ... INVCURVEDSHIFTED) are NumPy ufuncs, and evaluate() calls the one
a name gives: coordinates are taken as NumPy takes them, broadcast and rounded to float32, and
Dask arrays, xarray's DataArrays and masked arrays as NumPy hands them on. render() samples a
picture where the ormgradient tool does, render_blocks() in Dask blocks; levels() and colorize()
turn values into its grey levels and colours, on NumPy and Dask arrays alike. css() and svg()
give the picture as gradients that a browser draws itself.
"""

import math
import numbers
import operator

import numpy

from . import _ormgradient23 as _core

__all__ = ["names", "lookup", "evaluate", "render", "render_blocks", "levels", "colorize", "css",
           "svg", "MAX_SIDE", "__version__"]

__version__ = _core.__version__
names = list(_core.names)
MAX_SIDE = _core.MAX_SIDE


def lookup(name):
    """(plain_name, shifted_name) of the gradient that name or a leading part of it names, the
    first in list order, case-sensitive; None on a miss."""
    return _core.lookup(name)


def _is_dask(value):
    return type(value).__module__.split(".")[0] == "dask"


# The eighteen profiles, NumPy ufuncs, in list order: each plain profile, then its shifted one.
_PROFILES = _core.profiles
for _profile in _PROFILES:
    globals()[_profile.__name__] = _profile
    __all__.append(_profile.__name__)
del _profile


def _resolve(name, shifted):
    """(gradient, shifted) of the profile that name and shifted give: a gradient's name or a
    leading part of it as lookup takes it, or a shifted profile's full name."""
    gradient, shifted = divmod(_core.profile(name, bool(shifted)), 2)
    return names[gradient], bool(shifted)


def evaluate(name, x, y, *, shifted=False, out=None):
    """The profile of gradient name at (x, y): name is a gradient's name or a leading part of it,
    or a full name as lookup gives it (LINEARSHIFTED, which shifted=True would shift twice and so
    refuses). The call is that profile's ufunc, NAME(x, y, out=out): NumPy broadcasts x and y,
    casts them and out as for any ufunc, and Dask and xarray take it as their own."""
    return _PROFILES[_core.profile(name, bool(shifted))](x, y, out=out)


def _out(out, shape):
    """The caller's out for render, checked: a writeable, C-ordered float64 array of the shape
    (the picture is written straight into it)."""
    if out is None:
        return None
    if not isinstance(out, numpy.ndarray):
        raise TypeError(f"out must be a numpy.ndarray, not {type(out).__name__}")
    if out.dtype != numpy.float64 or not out.flags.c_contiguous or not out.flags.writeable:
        raise ValueError("out must be a writeable, C-ordered float64 array")
    if out.shape != tuple(shape):
        raise ValueError(f"out has shape {out.shape}, the result {tuple(shape)}")
    return out


def _side(value, what):
    try:
        side = operator.index(value)
    except TypeError:
        raise TypeError(f"{what} must be an int, not {type(value).__name__}") from None
    if not 1 <= side <= MAX_SIDE:
        raise ValueError(f"{what} must be from 1 to {MAX_SIDE}, got {side}")
    return side


def _window(window):
    if isinstance(window, (str, bytes)):
        raise ValueError(f"window must be four numbers (x0, y0, x1, y1), got {window!r}")
    try:
        bounds = [float(b) for b in window]
    except (TypeError, ValueError):
        raise ValueError(f"window must be four numbers (x0, y0, x1, y1), got {window!r}") from None
    return bounds


def render(name, width, height, *, window=(0.0, 0.0, 1.0, 1.0), shifted=False, out=None):
    """The (height, width) float64 picture of the profile over window = (x0, y0, x1, y1), row 0
    at the top: pixel (i, j) samples x = x0 + (i + 0.5)(x1 - x0)/width and
    y = y1 - (j + 0.5)(y1 - y0)/height, each rounded to float32, as the ormgradient tool does.
    With out (float64, C-ordered, (height, width)), the picture is written into it. name is
    taken as evaluate() takes it."""
    gradient, shifted = _resolve(name, shifted)
    width = _side(width, "width")
    height = _side(height, "height")
    bounds = _window(window)
    return _core.render(gradient, shifted, bounds, width, height, 0, width, 0, height,
                        _out(out, (height, width)))


def _render_block(name, width, height, bounds, shifted, block_info=None):
    (row, row_end), (column, column_end) = block_info[None]["array-location"]
    return _core.render(name, shifted, bounds, width, height, column, column_end - column, row,
                        row_end - row)


def render_blocks(name, width, height, *, window=(0.0, 0.0, 1.0, 1.0), shifted=False,
                  chunks="auto"):
    """render() as a Dask array of chunks (dask.array's chunks argument): each block is rendered
    on its own, where it is computed, and the whole is the same bits as render()."""
    import dask.array

    gradient, shifted = _resolve(name, shifted)
    width = _side(width, "width")
    height = _side(height, "height")
    bounds = _window(window)
    _core.render(gradient, shifted, bounds, width, height, 0, 0, 0, 0)  # checks the window
    chunks = _chunks(dask.array, chunks, (height, width))
    return dask.array.map_blocks(_render_block, gradient, width, height, bounds, shifted,
                                 chunks=chunks, dtype=numpy.float64, meta=numpy.empty((0, 0)))


def _chunks(dask_array, chunks, shape):
    """chunks as dask.array normalises them for a picture of shape, or a ValueError naming them:
    Dask's own errors for what it cannot read are of several types, and it takes some negative
    block sizes that would only fail when the block is computed."""
    try:
        normal = dask_array.core.normalize_chunks(chunks, shape, dtype=numpy.float64)
    except (ValueError, TypeError, ArithmeticError) as error:
        raise ValueError(f"chunks {chunks!r} do not divide a picture of shape {shape}: "
                         f"{error}") from None
    if any(size < 0 for sizes in normal for size in sizes):
        raise ValueError(f"chunks {chunks!r} do not divide a picture of shape {shape}: a block "
                         f"size is negative")
    return normal


def _depth(depth):
    try:
        value = operator.index(depth)
    except TypeError:
        raise TypeError(f"depth must be an int, not {type(depth).__name__}") from None
    if value not in (8, 16):
        raise ValueError(f"depth must be 8 or 16, got {value}")
    return value


# The array itself when it is C-ordered, a 0-d one included (which ascontiguousarray would make 1-d).
def _c_order(array):
    return array if array.flags.c_contiguous else array.copy()


def _float64(values):
    array = numpy.asarray(values)
    try:
        return _c_order(array.astype(numpy.float64, copy=False))
    except (TypeError, ValueError) as error:
        raise ValueError(f"values must be numbers: {error}") from None


def levels(values, depth=8):
    """The tool's grey levels of values: round(clamp(v, 0, 1) * (2^depth - 1)), halves up, NaN 0;
    uint8 for depth 8, uint16 for depth 16, in the shape of values."""
    depth = _depth(depth)
    dtype = numpy.uint8 if depth == 8 else numpy.uint16
    if _is_dask(values):
        return values.map_blocks(_levels_block, depth, dtype=dtype)
    return _core.levels(_float64(values), depth)


def _levels_block(block, depth):
    return _core.levels(_float64(block), depth)


# A block's colours, the ramp made where the block is computed: its arguments are plain values, which
# a cluster's workers receive.
def _colorize_block(block, stops, interpolate, depth):
    return _core.Ramp(stops, interpolate).colorize(_float64(block), depth)


def _stops(colors):
    if isinstance(colors, str):
        return colors
    if isinstance(colors, (bytes, bytearray, memoryview)):
        raise TypeError(f"colors must be a str or a sequence of str, not {type(colors).__name__}")
    try:
        stops = list(colors)
    except TypeError:
        raise TypeError("colors must be a str or a sequence of str") from None
    for stop in stops:
        if not isinstance(stop, str):
            raise TypeError(f"each colour stop must be a str, not {type(stop).__name__}")
    return ",".join(stops)


def colorize(values, colors, *, interpolate=None, depth=8):
    """The tool's colours of values through colour stops: colors is the tool's --colors text or a
    sequence of its stops (CSS colours, each with an optional @P), interpolate its --interpolate
    text. An array of the shape of values and one more axis of 3 channels (RGB), or 4 (RGBA) when
    a stop has alpha below 1; uint8 for depth 8, uint16 for depth 16."""
    depth = _depth(depth)
    if interpolate is not None and not isinstance(interpolate, str):
        raise TypeError(f"interpolate must be a str or None, not {type(interpolate).__name__}")
    stops = _stops(colors)
    ramp = _core.Ramp(stops, interpolate)
    if _is_dask(values):
        dtype = numpy.uint8 if depth == 8 else numpy.uint16
        return values.map_blocks(_colorize_block, stops, interpolate, depth, dtype=dtype,
                                 new_axis=values.ndim, chunks=values.chunks + ((ramp.channels,),))
    return ramp.colorize(_float64(values), depth)


# The picture as a gradient that a browser draws itself, as the tool's css and svg commands write
# it, from the same C++ code.

def _max_error(max_error):
    if isinstance(max_error, bool) or not isinstance(max_error, numbers.Real):
        raise TypeError(f"max_error must be a number, not {type(max_error).__name__}")
    value = float(max_error)
    if not (math.isfinite(value) and value >= 0.01):
        raise ValueError(f"max_error must be a finite number of levels, at least 0.01, got "
                         f"{max_error!r}")
    return value


def _gradient_options(name, window, colors, interpolate, max_error):
    _core.resolve(name)
    bounds = _window(window)
    if interpolate is not None and not isinstance(interpolate, str):
        raise TypeError(f"interpolate must be a str or None, not {type(interpolate).__name__}")
    if colors is None and interpolate is not None:
        raise ValueError("interpolate needs colors")
    stops = None if colors is None else _stops(colors)
    return bounds, stops, _max_error(max_error)


def css(name, *, window=(0.0, 0.0, 1.0, 1.0), shifted=False, colors=None, interpolate=None,
        max_error=0.5):
    """The picture of render() (and colorize() with colors and interpolate, or the tool's greys)
    as a CSS <image> value for background-image, which the browser draws itself at any size and
    aspect ratio: what `ormgradient css` prints. Its stops keep every channel within max_error
    levels of 8 bits of the tool's colour, by a computed bound (docs/css.md)."""
    bounds, stops, max_error = _gradient_options(name, window, colors, interpolate, max_error)
    return _core.css(name, bool(shifted), bounds, stops, interpolate, max_error)


def svg(name, width, height, *, window=(0.0, 0.0, 1.0, 1.0), shifted=False, colors=None,
        interpolate=None, max_error=0.5):
    """The same as a standalone SVG 1.1 picture of width x height pixels, its stops in sRGB as
    SVG mixes them: what `ormgradient svg` writes."""
    _core.resolve(name)
    width = _side(width, "width")
    height = _side(height, "height")
    bounds, stops, max_error = _gradient_options(name, window, colors, interpolate, max_error)
    return _core.svg(name, bool(shifted), bounds, stops, interpolate, max_error, width, height)
