"""The gradient profiles of OrmGradient23 on NumPy arrays, the same bits as the C++ library.

evaluate() and the eighteen profile functions take coordinates as NumPy takes them, broadcast
against each other and rounded to float32; render() samples a picture where the ormgradient tool
does; levels() and colorize() turn values into its grey levels and colours. Each also takes Dask
arrays, block by block, with the same bits. css() and svg() give the picture as gradients that a
browser draws itself.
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


def _float32(value, what):
    array = numpy.asarray(value)
    try:
        return array.astype(numpy.float32, copy=False)
    except (TypeError, ValueError) as error:
        raise ValueError(f"{what} must be numbers: {error}") from None


# The array itself when it is C-ordered, a 0-d one included (which ascontiguousarray would make 1-d).
def _c_order(array):
    return array if array.flags.c_contiguous else array.copy()


def _out(out, shape, *inputs):
    """The caller's out, checked: a writeable, C-ordered float64 array of the shape that overlaps
    no input (the values are written straight into it)."""
    if out is None:
        return None
    if not isinstance(out, numpy.ndarray):
        raise TypeError(f"out must be a numpy.ndarray, not {type(out).__name__}")
    if out.dtype != numpy.float64 or not out.flags.c_contiguous or not out.flags.writeable:
        raise ValueError("out must be a writeable, C-ordered float64 array")
    if out.shape != tuple(shape):
        raise ValueError(f"out has shape {out.shape}, the result {tuple(shape)}")
    if any(numpy.shares_memory(out, array) for array in inputs):
        raise ValueError("out overlaps an input")
    return out


def _evaluate_arrays(name, x, y, shifted, out=None):
    xs = _float32(x, "x")
    ys = _float32(y, "y")
    if xs.shape != ys.shape:
        try:
            shape = numpy.broadcast_shapes(xs.shape, ys.shape)
        except ValueError:
            raise ValueError(f"x and y do not broadcast together: shapes {xs.shape} and "
                             f"{ys.shape}") from None
        xs = numpy.broadcast_to(xs, shape)
        ys = numpy.broadcast_to(ys, shape)
    xs, ys = _c_order(xs), _c_order(ys)
    return _core.evaluate(name, bool(shifted), xs, ys, _out(out, xs.shape, xs, ys))


def evaluate(name, x, y, *, shifted=False, out=None):
    """The profile of gradient name (or a leading part of it) at (x, y): x and y broadcast against
    each other and rounded to float32 as astype(numpy.float32) rounds; a float64 array of their
    shape, or a float when both are scalars; with out, the values are written into that array
    (float64, C-ordered, of the shape), which is returned. Dask arrays give a Dask array of the
    same values, computed block by block."""
    _core.resolve(name)
    if out is not None:
        return _evaluate_arrays(name, x, y, shifted, out)
    if _is_dask(x) or _is_dask(y):
        import dask.array

        return dask.array.map_blocks(_evaluate_arrays, name, dask.array.asarray(x),
                                     dask.array.asarray(y), shifted, dtype=numpy.float64)
    out = _evaluate_arrays(name, x, y, shifted)
    return out[()] if out.ndim == 0 else out


def _profile(name, shifted):
    def profile(x, y):
        return evaluate(name, x, y, shifted=shifted)

    full = name + ("SHIFTED" if shifted else "")
    profile.__name__ = profile.__qualname__ = full
    profile.__doc__ = f"{full}(x, y): evaluate({name!r}, x, y, shifted={shifted})."
    return profile


for _name in names:
    for _shifted in (False, True):
        _function = _profile(_name, _shifted)
        globals()[_function.__name__] = _function
        __all__.append(_function.__name__)
del _name, _shifted, _function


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
    With out (float64, C-ordered, (height, width)), the picture is written into it."""
    _core.resolve(name)
    width = _side(width, "width")
    height = _side(height, "height")
    bounds = _window(window)
    return _core.render(name, bool(shifted), bounds, width, height, 0, width, 0, height,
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

    _core.resolve(name)
    width = _side(width, "width")
    height = _side(height, "height")
    bounds = _window(window)
    _core.render(name, bool(shifted), bounds, width, height, 0, 0, 0, 0)  # checks the window
    chunks = dask.array.core.normalize_chunks(chunks, (height, width), dtype=numpy.float64)
    return dask.array.map_blocks(_render_block, name, width, height, bounds, bool(shifted),
                                 chunks=chunks, dtype=numpy.float64, meta=numpy.empty((0, 0)))


def _depth(depth):
    try:
        value = operator.index(depth)
    except TypeError:
        raise TypeError(f"depth must be an int, not {type(depth).__name__}") from None
    if value not in (8, 16):
        raise ValueError(f"depth must be 8 or 16, got {value}")
    return value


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
