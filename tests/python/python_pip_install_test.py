"""pip install --no-build-isolation of a copy of the source tree into a fresh virtualenv on
Debian's Python, offline (no index): the installed package imports from outside the tree and gives
the library's values, with its stubs and py.typed."""

import os
import shutil
import subprocess
import sys
from pathlib import Path

from conftest import build_file

SKIPPED = shutil.ignore_patterns(".git", "build", "build-*", "__pycache__", "*.egg-info",
                                 "node_modules", "out")


def test_pip_installs_the_package_offline(tmp_path):
    source = build_file("ORMGRADIENT23_SOURCE_DIR")
    tree = tmp_path / "source"
    shutil.copytree(source, tree, ignore=SKIPPED, symlinks=True)
    venv = tmp_path / "venv"
    subprocess.run([sys.executable, "-m", "venv", "--system-site-packages", str(venv)], check=True)
    python = venv / "bin" / "python"
    environment = dict(os.environ, PIP_NO_INDEX="1", PIP_DISABLE_PIP_VERSION_CHECK="1")
    environment.pop("PYTHONPATH", None)
    subprocess.run([str(python), "-m", "pip", "install", "--no-build-isolation", "--no-index",
                    str(tree)], check=True, env=environment, cwd=tmp_path)
    check = ("import ormgradient23 as og, pathlib; "
             "print(og.__file__); print(og.evaluate('HEMISPHERICAL', 0.5, 0.0)); "
             "print(og.INVCURVEDSHIFTED(0.25, -0.7)); print(og.__version__); "
             "d = pathlib.Path(og.__file__).parent; "
             "print(all((d / f).is_file() for f in ('py.typed', '__init__.pyi')))")
    result = subprocess.run([str(python), "-c", check], check=True, env=environment,
                            cwd=tmp_path, capture_output=True, text=True)
    location, hemispherical, inverted, version, stubs = result.stdout.split()
    assert Path(location).is_relative_to(venv)
    assert (hemispherical, inverted, stubs) == ("1.0", "1.0", "True")
    assert version == os.environ["ORMGRADIENT23_VERSION"]
