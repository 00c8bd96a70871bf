"""pip install --no-build-isolation of a copy of the source tree into a fresh virtualenv on
Debian's Python, offline (no index): the installed package imports from outside the tree and gives
the library's values, with its stubs and py.typed, its compiled objects stripped; pip install -e
is refused with what to do instead, and leaves no compiled object in the tree."""

import os
import shutil
import subprocess
import sys
from pathlib import Path

from conftest import build_file

SKIPPED = shutil.ignore_patterns(".git", "build", "build-*", "__pycache__", "*.egg-info",
                                 "node_modules", "out")


def copy_and_venv(tmp_path):
    """A copy of the source tree, a fresh virtualenv's Python and pip's environment."""
    source = build_file("ORMGRADIENT23_SOURCE_DIR")
    tree = tmp_path / "source"
    shutil.copytree(source, tree, ignore=SKIPPED, symlinks=True)
    venv = tmp_path / "venv"
    subprocess.run([sys.executable, "-m", "venv", "--system-site-packages", str(venv)], check=True)
    environment = dict(os.environ, PIP_NO_INDEX="1", PIP_DISABLE_PIP_VERSION_CHECK="1")
    environment.pop("PYTHONPATH", None)
    return tree, venv, environment


def compiled(tree):
    return sorted(path for path in tree.rglob("*.so*") if path.is_file())


def test_pip_installs_the_package_offline(tmp_path):
    tree, venv, environment = copy_and_venv(tmp_path)
    python = venv / "bin" / "python"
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
    objects = compiled(Path(location).parent)
    assert [path.name.split(".")[0] for path in objects] == ["_ormgradient23", "libOrmGradient23"]
    readelf = shutil.which("readelf")
    for path in objects if readelf else []:
        sections = subprocess.run([readelf, "-S", "-W", str(path)], check=True,
                                  capture_output=True, text=True).stdout
        assert ".symtab" not in sections and ".debug_" not in sections, f"{path} is not stripped"


def test_an_editable_install_is_refused_with_what_to_do_instead(tmp_path):
    tree, venv, environment = copy_and_venv(tmp_path)
    before = compiled(tree)
    result = subprocess.run([str(venv / "bin" / "python"), "-m", "pip", "install",
                             "--no-build-isolation", "--no-index", "-e", str(tree)],
                            env=environment, cwd=tmp_path, capture_output=True, text=True)
    assert result.returncode != 0
    assert "cannot be installed in editable mode" in result.stdout + result.stderr
    assert "pip install --no-build-isolation ." in result.stdout + result.stderr
    assert compiled(tree) == before
