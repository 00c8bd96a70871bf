"""What the Python tests share: the build's files, named by ctest's environment, and the scalar
exports of libOrmGradient23 through ctypes, the reference that takes no path of the batch code."""

import ctypes
import os
import struct
import subprocess
from pathlib import Path

import numpy
import pytest
from PIL import Image

import ormgradient23 as og

PROFILES = [name + suffix for name in og.names for suffix in ("", "SHIFTED")]


def build_file(variable):
    value = os.environ.get(variable)
    if not value:
        pytest.skip(f"{variable} is not set (ctest sets it)")
    return Path(value)


class ScalarExports:
    """The eighteen exports of the scalar library, one call a point."""

    def __init__(self, path):
        self.library = ctypes.CDLL(str(path))
        self.functions = {}
        for profile in PROFILES:
            function = getattr(self.library, f"_Z{len(profile)}{profile}ff")
            function.argtypes = (ctypes.c_float, ctypes.c_float)
            function.restype = ctypes.c_double
            self.functions[profile] = function

    def values(self, profile, xs, ys):
        """The export at each pair of float32 coordinates, as a float64 array."""
        f = self.functions[profile]
        xs = numpy.asarray(xs, dtype=numpy.float32).ravel()
        ys = numpy.asarray(ys, dtype=numpy.float32).ravel()
        return numpy.array([f(x, y) for x, y in zip(xs.tolist(), ys.tolist())],
                           dtype=numpy.float64)


@pytest.fixture(scope="session")
def scalar():
    return ScalarExports(build_file("ORMGRADIENT23_LIBRARY"))


def same_bits(actual, expected):
    """Indices where two float64 arrays differ in their bits, a NaN matching any NaN."""
    actual = numpy.asarray(actual, dtype=numpy.float64).ravel()
    expected = numpy.asarray(expected, dtype=numpy.float64).ravel()
    both_nan = numpy.isnan(actual) & numpy.isnan(expected)
    differ = (actual.view(numpy.uint64) != expected.view(numpy.uint64)) & ~both_nan
    return numpy.flatnonzero(differ)


def describe(indices, xs, ys, actual, expected, limit=5):
    xs = numpy.asarray(xs, dtype=numpy.float32).ravel()
    ys = numpy.asarray(ys, dtype=numpy.float32).ravel()
    actual = numpy.asarray(actual).ravel()
    expected = numpy.asarray(expected).ravel()
    lines = [f"{len(indices)} values differ; the first:"]
    for k in indices[:limit]:
        lines.append(f"  ({float(xs[k]).hex()}, {float(ys[k]).hex()}): "
                     f"{float(actual[k]).hex()}, export {float(expected[k]).hex()}")
    return "\n".join(lines)


def run_tool(tmp_path, *arguments):
    """Runs the built tool's render with the arguments, returns its PNG's path."""
    tool = build_file("ORMGRADIENT23_TOOL")
    output = tmp_path / "tool.png"
    subprocess.run([str(tool), "render", *arguments, "-o", str(output)], check=True)
    return output


def read_png(path):
    """The PNG's levels as an array, (H, W) or (H, W, channels), read with Pillow where it keeps
    every bit (8 bits, and 16-bit grey) and otherwise from its rows, decoded here."""
    depth, colour_type = Path(path).read_bytes()[24:26]
    if depth == 16 and colour_type != 0:
        return decode_png(path)
    with Image.open(path) as image:
        if depth == 16:
            return numpy.array(image).astype(numpy.uint16)
        return numpy.array(image)


def decode_png(path):
    import zlib

    data = Path(path).read_bytes()
    position = 8
    idat = b""
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        position += 12 + length
    assert interlace == 0, "interlaced PNG"
    channels = {0: 1, 2: 3, 4: 2, 6: 4}[colour_type]
    pixel_bytes = channels * depth // 8
    stride = width * pixel_bytes
    raw = zlib.decompress(idat)
    rows = numpy.zeros((height, stride), dtype=numpy.uint8)
    previous = numpy.zeros(stride, dtype=numpy.int64)
    for j in range(height):
        kind = raw[j * (stride + 1)]
        line = numpy.frombuffer(raw, numpy.uint8, stride, j * (stride + 1) + 1).astype(numpy.int64)
        out = numpy.zeros(stride, dtype=numpy.int64)
        for i in range(stride):
            left = out[i - pixel_bytes] if i >= pixel_bytes else 0
            up = previous[i]
            corner = previous[i - pixel_bytes] if i >= pixel_bytes else 0
            if kind == 0:
                predictor = 0
            elif kind == 1:
                predictor = left
            elif kind == 2:
                predictor = up
            elif kind == 3:
                predictor = (left + up) // 2
            else:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                predictor = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
            out[i] = (line[i] + predictor) & 0xFF
        rows[j] = out
        previous = out
    if depth == 16:
        levels = rows.view(">u2").astype(numpy.uint16)
    else:
        levels = rows
    return levels.reshape(height, width, channels).squeeze(axis=2) if channels == 1 else \
        levels.reshape(height, width, channels)
