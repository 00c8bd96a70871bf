"""Each Python block of docs/python.md run as pasted, in a fresh interpreter in a scratch folder;
the 16-bit PNG that its block writes holds the levels of the colours it saves."""

import re
import subprocess
import sys
from pathlib import Path

import numpy
import pytest

import ormgradient23 as og
from conftest import decode_png


PAGE = Path(__file__).resolve().parents[2] / "docs" / "python.md"
BLOCKS = re.findall(r"^```python\n(.*?)^```$", PAGE.read_text(), flags=re.S | re.M)


def test_the_page_has_its_python_blocks():
    assert len(BLOCKS) >= 4 and any("save_png(" in code for code in BLOCKS)


@pytest.mark.parametrize("code", BLOCKS, ids=[f"block {k + 1}" for k in range(len(BLOCKS))])
def test_each_block_runs_as_pasted(tmp_path, code):
    result = subprocess.run([sys.executable, "-c", code], cwd=tmp_path, capture_output=True,
                            text=True)
    assert result.returncode == 0, f"{code}\n{result.stderr}"
    if "save_png(" in code:
        saved = decode_png(tmp_path / "curved16.png")
        expected = og.colorize(og.render("CURVED", 256, 256), "navy,teal,gold", depth=16)
        assert saved.dtype == numpy.uint16 and numpy.array_equal(saved, expected)
