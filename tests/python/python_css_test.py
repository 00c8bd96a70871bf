"""css() and svg() against the tool's css and svg commands: the same text for every case of
tests/css/cases.txt (the same C++ code), the tool's refusals raised with its message, and bad
arguments refused as render() and colorize() refuse them."""

import os
import subprocess
from pathlib import Path

import pytest

import ormgradient23 as og
from conftest import build_file


def cases():
    source = os.environ.get("ORMGRADIENT23_SOURCE_DIR")
    if not source:
        return []
    rows = []
    for line in (Path(source) / "tests" / "css" / "cases.txt").read_text().splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        name, variant, window, size, colors, interpolate = (f.strip() for f in line.split("|"))
        rows.append(pytest.param(
            name, variant == "shifted", tuple(float(b) for b in window.split(",")),
            tuple(int(s) for s in size.split("x")), None if colors == "-" else colors,
            None if interpolate == "-" else interpolate, id=line))
    return rows


def tool(*arguments):
    """What the tool prints, and its message where it refuses."""
    run = subprocess.run([str(build_file("ORMGRADIENT23_TOOL")), *arguments],
                         capture_output=True, text=True)
    return (run.stdout, None) if run.returncode == 0 else (None, run.stderr.strip())


@pytest.mark.parametrize("name, shifted, window, size, colors, interpolate", cases())
def test_the_tools_css_and_svg(name, shifted, window, size, colors, interpolate):
    arguments = [name, *(["--shifted"] if shifted else []), "--window=" + ",".join(map(repr, window)),
                 *([f"--colors={colors}"] if colors else []),
                 *(["--interpolate", interpolate] if interpolate else [])]
    options = dict(window=window, shifted=shifted, colors=colors, interpolate=interpolate)
    text, refusal = tool("css", *arguments)
    if refusal is None:
        assert og.css(name, **options) + "\n" == text
    else:
        with pytest.raises(ValueError) as raised:
            og.css(name, **options)
        assert "ormgradient: " + str(raised.value) == refusal
    svg, _ = tool("svg", *arguments, "--size", f"{size[0]}x{size[1]}", "-o", "-")
    assert og.svg(name, *size, **options) == svg


def test_the_error_allowed_changes_the_stops_as_the_tools():
    for max_error in (0.01, 0.3, 4):
        text, _ = tool("css", "CYLINDER", "--max-error", str(max_error))
        assert og.css("CYLINDER", max_error=max_error) + "\n" == text
    assert og.css("CYLINDER", max_error=4).count("%") < og.css("CYLINDER").count("%")


def raised(call):
    with pytest.raises(Exception) as error:
        call()
    return type(error.value), str(error.value)


# Arguments that render() or colorize() take too, bad: raised as they raise them.
SHARED = [
    ("name not a str", dict(name=b"LINEAR"), lambda: og.render(b"LINEAR", 2, 2)),
    ("empty name", dict(name=""), lambda: og.render("", 2, 2)),
    ("unknown name", dict(name="SQUARE"), lambda: og.render("SQUARE", 2, 2)),
    ("empty window", dict(window=(0, 0, 0, 1)), lambda: og.render("LINEAR", 2, 2, window=(0, 0, 0, 1))),
    ("NaN window", dict(window=(float("nan"), 0, 1, 1)),
     lambda: og.render("LINEAR", 2, 2, window=(float("nan"), 0, 1, 1))),
    ("three bounds", dict(window=(0, 0, 1)), lambda: og.render("LINEAR", 2, 2, window=(0, 0, 1))),
    ("bounds a str", dict(window="0011"), lambda: og.render("LINEAR", 2, 2, window="0011")),
    ("unknown colour", dict(colors="red,bleu"), lambda: og.colorize(0.5, "red,bleu")),
    ("stops out of order", dict(colors=["red@0.6", "blue@0.4"]),
     lambda: og.colorize(0.5, ["red@0.6", "blue@0.4"])),
    ("a stop not a str", dict(colors=["red", 3]), lambda: og.colorize(0.5, ["red", 3])),
    ("unknown space", dict(colors="red,blue", interpolate="gamma"),
     lambda: og.colorize(0.5, "red,blue", interpolate="gamma")),
    ("space not a str", dict(colors="red,blue", interpolate=3),
     lambda: og.colorize(0.5, "red,blue", interpolate=3)),
]


@pytest.mark.parametrize("what, bad, reference", SHARED, ids=[row[0] for row in SHARED])
def test_bad_arguments_as_render_and_colorize_refuse_them(what, bad, reference):
    arguments = dict(name="LINEAR")
    arguments.update(bad)
    name = arguments.pop("name")
    expected = raised(reference)
    assert raised(lambda: og.css(name, **arguments)) == expected
    assert raised(lambda: og.svg(name, 4, 4, **arguments)) == expected


# What only they refuse, and svg's size as render's.
ONLY = [
    ("interpolate alone", lambda: og.css("LINEAR", interpolate="oklab"), ValueError,
     "interpolate needs colors"),
    ("max_error 0.009", lambda: og.css("LINEAR", max_error=0.009), ValueError,
     "max_error must be a finite number of levels, at least 0.01, got 0.009"),
    ("max_error NaN", lambda: og.svg("LINEAR", 2, 2, max_error=float("nan")), ValueError,
     "at least 0.01, got nan"),
    ("max_error inf", lambda: og.css("LINEAR", max_error=float("inf")), ValueError, "got inf"),
    ("max_error a str", lambda: og.css("LINEAR", max_error="0.5"), TypeError,
     "max_error must be a number, not str"),
    ("max_error True", lambda: og.css("LINEAR", max_error=True), TypeError, "not bool"),
    ("a translucent cut", lambda: og.css("CURVED", shifted=True, window=(-1, -1, 2, 1),
                                         colors="transparent,gold"), ValueError, "translucent"),
    ("too many stops", lambda: og.css("CYLINDER", window=(0, 0, 1e6, 1)), ValueError,
     "more than 100000 colour stops"),
    ("svg width 0", lambda: og.svg("LINEAR", 0, 2), ValueError, "width must be from 1 to 32768"),
    ("svg height a float", lambda: og.svg("LINEAR", 2, 2.0), TypeError, "height must be an int"),
]


@pytest.mark.parametrize("what, call, error, message", ONLY, ids=[row[0] for row in ONLY])
def test_what_only_css_and_svg_refuse(what, call, error, message):
    with pytest.raises(error, match=message.replace("(", r"\(")):
        call()
