"""Every kind of bad argument: the exception's type and a message naming the argument."""

import numpy
import pytest

import ormgradient23 as og

PICTURE = numpy.zeros((2, 3))
READ_ONLY = numpy.zeros((2, 3))
READ_ONLY.flags.writeable = False

# Each row: a call, the exception, a pattern its message must hold.
CASES = [
    ("name not a str", lambda: og.evaluate(b"LINEAR", 0, 0), TypeError, "name must be a str"),
    ("name None", lambda: og.evaluate(None, 0, 0), TypeError, "name must be a str"),
    ("name in lookup", lambda: og.lookup(3), TypeError, "name must be a str"),
    ("render's name", lambda: og.render(1.5, 2, 2), TypeError, "name must be a str"),
    ("empty name", lambda: og.evaluate("", 0, 0), ValueError, "name is empty"),
    ("unknown name", lambda: og.evaluate("SQUARE", 0, 0), ValueError, "unknown gradient 'SQUARE'"),
    ("lower case", lambda: og.render("linear", 2, 2), ValueError, "unknown gradient 'linear'"),
    ("a NUL", lambda: og.evaluate("L\0", 0, 0), ValueError, "unknown gradient"),
    ("not ASCII", lambda: og.evaluate("LÏNEAR", 0, 0), ValueError, "unknown gradient"),
    # The profiles are ufuncs: NumPy's own broadcasting and type resolution refuse these, with its
    # messages (python_ufunc_test holds each to numpy.add's answer).
    ("no broadcast", lambda: og.evaluate("LINEAR", [1, 2], [1, 2, 3]), ValueError,
     r"operands could not be broadcast together with shapes \(2,\) \(3,\)"),
    ("no broadcast 2-d", lambda: og.SPHERICAL(numpy.zeros((2, 3)), numpy.zeros((3, 2))),
     ValueError, r"could not be broadcast together with shapes \(2,3\) \(3,2\)"),
    ("x not numbers", lambda: og.evaluate("LINEAR", ["a"], [0]), TypeError,
     "ufunc 'LINEAR' not supported for the input types"),
    ("y not numbers", lambda: og.evaluate("LINEAR", 0, "b"), TypeError,
     "ufunc 'LINEAR' not supported for the input types"),
    ("shifted twice", lambda: og.evaluate("LINEARSHIFTED", 0, 0, shifted=True), ValueError,
     "'LINEARSHIFTED' names a shifted profile: shifted=True takes the gradient's name, 'LINEAR'"),
    ("render shifted twice", lambda: og.render("CURVEDSHIFTED", 2, 2, shifted=True), ValueError,
     "'CURVEDSHIFTED' names a shifted profile"),
    ("a shifted name's leading part", lambda: og.evaluate("LINEARSHIFT", 0, 0), ValueError,
     "unknown gradient 'LINEARSHIFT'"),
    ("width 0", lambda: og.render("LINEAR", 0, 2), ValueError, "width must be from 1 to 32768"),
    ("height -1", lambda: og.render("LINEAR", 2, -1), ValueError, "height must be from 1 to 32768"),
    ("width too large", lambda: og.render("LINEAR", og.MAX_SIDE + 1, 1), ValueError,
     "width must be from 1 to 32768, got 32769"),
    ("height huge", lambda: og.render("LINEAR", 1, 2 ** 80), ValueError, "height must be from 1"),
    ("width a float", lambda: og.render("LINEAR", 2.0, 2), TypeError, "width must be an int"),
    ("empty window", lambda: og.render("LINEAR", 2, 2, window=(0, 0, 0, 1)), ValueError,
     "window must be four finite numbers"),
    ("flat window", lambda: og.render("LINEAR", 2, 2, window=(0, 1, 1, 1)), ValueError,
     "window must be four finite numbers"),
    ("infinite window", lambda: og.render("LINEAR", 2, 2, window=(0, 0, float("inf"), 1)),
     ValueError, "window must be four finite numbers"),
    ("NaN window", lambda: og.render("LINEAR", 2, 2, window=(float("nan"), 0, 1, 1)), ValueError,
     "window must be four finite numbers"),
    ("window overflows", lambda: og.render("LINEAR", 2, 2, window=(-1e308, 0, 1e308, 1)),
     ValueError, "window must be four finite numbers"),
    ("three bounds", lambda: og.render("LINEAR", 2, 2, window=(0, 0, 1)), ValueError,
     "window must be four numbers"),
    ("bounds not numbers", lambda: og.render("LINEAR", 2, 2, window="0011"), ValueError,
     "window must be four"),
    ("window not a sequence", lambda: og.render("LINEAR", 2, 2, window=3), ValueError,
     "window must be four"),
    ("blocks' window", lambda: og.render_blocks("LINEAR", 2, 2, window=(0, 0, 0, 0)), ValueError,
     "window must be four finite"),
    ("blocks' size", lambda: og.render_blocks("LINEAR", 0, 2), ValueError, "width must be"),
    ("blocks of no size", lambda: og.render_blocks("LINEAR", 4, 4, chunks=(0, 2)), ValueError,
     r"chunks \(0, 2\) do not divide a picture of shape \(4, 4\)"),
    ("blocks of a negative size", lambda: og.render_blocks("LINEAR", 4, 4, chunks=((6, -2), 4)),
     ValueError, "chunks .* a block size is negative"),
    ("blocks of one axis", lambda: og.render_blocks("LINEAR", 4, 4, chunks=(2,)), ValueError,
     r"chunks \(2,\) do not divide"),
    ("blocks not adding up", lambda: og.render_blocks("LINEAR", 4, 4, chunks=((1, 2), 4)),
     ValueError, "chunks .* do not divide"),
    ("blocks of a fraction", lambda: og.render_blocks("LINEAR", 4, 4, chunks=1.5), ValueError,
     "chunks 1.5 do not divide"),
    ("blocks of an unknown size", lambda: og.render_blocks("LINEAR", 4, 4, chunks="big"),
     ValueError, "chunks 'big' do not divide"),
    ("depth 12", lambda: og.levels(PICTURE, 12), ValueError, "depth must be 8 or 16, got 12"),
    ("colour depth", lambda: og.colorize(PICTURE, "red,blue", depth=1), ValueError,
     "depth must be 8 or 16"),
    ("depth a str", lambda: og.levels(PICTURE, "8"), TypeError, "depth must be an int"),
    ("values not numbers", lambda: og.levels(["x"]), ValueError, "values must be numbers"),
    ("bad colour", lambda: og.colorize(PICTURE, ["red", "nocolour"]), ValueError,
     "colors: colour stop 2: unknown colour 'nocolour'"),
    ("bad position", lambda: og.colorize(PICTURE, "red@0.5,blue@0.2"), ValueError, "colors: "),
    ("position above 1", lambda: og.colorize(PICTURE, "red,blue@2"), ValueError, "colors: "),
    ("no stops", lambda: og.colorize(PICTURE, ""), ValueError, "colors: "),
    ("bad hex", lambda: og.colorize(PICTURE, "#12345"), ValueError, "colors: "),
    ("stop not a str", lambda: og.colorize(PICTURE, ["red", 3]), TypeError,
     "each colour stop must be a str"),
    ("colors not a sequence", lambda: og.colorize(PICTURE, 3), TypeError, "colors must be a str"),
    ("colors bytes", lambda: og.colorize(PICTURE, b"red,blue"), TypeError,
     "colors must be a str or a sequence of str, not bytes"),
    ("bad space", lambda: og.colorize(PICTURE, "red,blue", interpolate="cmyk"), ValueError,
     "interpolate: "),
    ("out not an array", lambda: og.render("LINEAR", 3, 2, out=[0] * 6), TypeError,
     "out must be a numpy.ndarray"),
    ("out float32", lambda: og.render("LINEAR", 3, 2, out=numpy.zeros((2, 3), numpy.float32)),
     ValueError, "out must be a writeable, C-ordered float64 array"),
    ("out transposed", lambda: og.render("LINEAR", 3, 2, out=numpy.zeros((3, 2)).T), ValueError,
     "out must be a writeable, C-ordered float64 array"),
    ("out read-only", lambda: og.render("LINEAR", 3, 2, out=READ_ONLY), ValueError,
     "out must be a writeable"),
    ("out of another shape", lambda: og.render("LINEAR", 3, 2, out=numpy.zeros((3, 2))),
     ValueError, r"out has shape \(3, 2\), the result \(2, 3\)"),
    ("out of evaluate's shape", lambda: og.evaluate("LINEAR", [1, 2], 0, out=numpy.zeros(3)),
     ValueError, r"could not be broadcast together with shapes \(2,\) \(\) \(3,\)"),
    ("out an int array", lambda: og.evaluate("LINEAR", [1, 2], 0, out=numpy.zeros(2, int)),
     TypeError, "Cannot cast ufunc 'LINEAR' output from dtype\\('float64'\\)"),
    ("interpolate not a str", lambda: og.colorize(PICTURE, "red,blue", interpolate=1), TypeError,
     "interpolate must be a str"),
]


@pytest.mark.parametrize("call, error, message", [case[1:] for case in CASES],
                         ids=[case[0] for case in CASES])
def test_bad_arguments_raise(call, error, message):
    with pytest.raises(error, match=message):
        call()


def test_an_impossible_size_is_refused_before_anything_is_allocated(monkeypatch):
    from ormgradient23 import _ormgradient23 as core

    def no_call(*arguments):
        raise AssertionError("the core was called")

    monkeypatch.setattr(core, "render", no_call)
    with pytest.raises(ValueError, match="width must be"):
        og.render("LINEAR", og.MAX_SIDE * 1000, og.MAX_SIDE * 1000)
    # The core checks it too, before its own allocation.
    monkeypatch.undo()
    with pytest.raises(ValueError, match="width must be"):
        core.render("LINEAR", False, [0, 0, 1, 1], 2 ** 40, 2 ** 40, 0, 2 ** 40, 0, 2 ** 40)
