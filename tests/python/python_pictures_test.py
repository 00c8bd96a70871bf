"""levels() and colorize() of render() against the tool's PNGs, every pixel: the built tool renders
the same picture, read back with Pillow (16-bit colour, which Pillow reduces, decoded here)."""

import numpy
import pytest
from PIL import Image

import ormgradient23 as og
from conftest import read_png, run_tool


# Each row: the gradient, shifted, size, window, depth, colours (None for grey), interpolation.
CASES = [
    ("SPHERICAL", False, (37, 23), (0, 0, 1, 1), 8, None, None),
    ("CURVED", True, (41, 29), (-1, -1, 2, 1), 16, None, None),
    ("HEMISPHERICAL", False, (20, 20), (1, 1, 0, 0), 8, "navy,teal,gold", None),
    ("INVCYLINDER", False, (33, 5), (-0.5, 0, 1.5, 1), 8,
     "midnightblue,royalblue@0.35,turquoise@0.6,gold@0.85,white", None),
    ("SPHERICAL", True, (31, 17), (0, 0, 1, 1), 8, "red,#0000ff80,transparent", None),
    ("INVCURVED", False, (23, 19), (-0.5, -0.5, 1.5, 1.5), 16, "navy,teal,gold", None),
    ("CURVED", False, (29, 11), (0, 0, 1, 1), 16, "red@0.2,rgb(0 0 255 / 50%)@0.8", None),
    ("LINEAR", False, (64, 2), (0, 0, 1, 1), 8, "red,blue", "linear"),
    ("LINEAR", True, (64, 2), (0, 0, 1, 1), 16, "red,blue", "srgb-linear"),
    ("CYLINDER", False, (40, 3), (0, 0, 1, 1), 8, "oklch(70% 0.1 30),oklch(60% 0.2 300)",
     "oklch longer hue"),
    ("INVSPHERICAL", False, (25, 25), (0, 0, 1, 1), 8, "lab(50 40 -20),hsl(120 50% 50%)",
     "display-p3"),
]


@pytest.mark.parametrize("name, shifted, size, window, depth, colors, interpolate", CASES)
def test_pixels_are_the_tools(tmp_path, name, shifted, size, window, depth, colors, interpolate):
    width, height = size
    arguments = [name, "--size", f"{width}x{height}", "--window", ",".join(map(str, window)),
                 "--depth", str(depth)]
    if shifted:
        arguments.append("--shifted")
    if colors is not None:
        arguments += ["--colors", colors]
    if interpolate is not None:
        arguments += ["--interpolate", interpolate]
    expected = read_png(run_tool(tmp_path, *arguments))
    values = og.render(name, width, height, window=window, shifted=shifted)
    if colors is None:
        actual = og.levels(values, depth)
    else:
        actual = og.colorize(values, colors.split(",") if "(" not in colors else colors,
                             interpolate=interpolate, depth=depth)
    assert actual.dtype == (numpy.uint8 if depth == 8 else numpy.uint16)
    assert actual.shape == expected.shape
    wrong = numpy.argwhere(actual != expected)
    assert wrong.size == 0, f"{len(wrong)} levels differ, first at {wrong[:5].tolist()}"


def test_the_readme_example_is_the_tools_picture(tmp_path):
    picture = Image.fromarray(og.colorize(og.render("SPHERICAL", 512, 512),
                                          ["navy", "teal", "gold"]))
    expected = read_png(run_tool(tmp_path, "SPHERICAL", "--size", "512x512", "--colors",
                                 "navy,teal,gold"))
    assert picture.mode == "RGB"
    assert numpy.array_equal(numpy.array(picture), expected)


# The level rule on values that the profiles do not give: the edges, halves and NaN.
@pytest.mark.parametrize("value, level8, level16", [
    (0.0, 0, 0), (-0.0, 0, 0), (-1.0, 0, 0), (float("nan"), 0, 0), (float("-inf"), 0, 0),
    (1.0, 255, 65535), (2.0, 255, 65535), (float("inf"), 255, 65535),
    (0.5, 128, 32768), (0.49999999999999994, 127, 32767), (0.25, 64, 16384),
    (0.75, 191, 49151), (0.001, 0, 66), (5e-324, 0, 0), (0.9999999999999999, 255, 65535),
])
def test_levels_of_stated_values(value, level8, level16):
    values = numpy.array([value])
    assert og.levels(values, 8).tolist() == [level8]
    assert og.levels(values, 16).tolist() == [level16]
