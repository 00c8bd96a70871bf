"""Builds the extension module of ormgradient23 with the project's CMake build and installs it,
with the scalar library beside it, into the wheel (pyproject.toml holds the rest)."""

import os
import re
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext
from setuptools.command.editable_wheel import editable_wheel
from setuptools.errors import SetupError

SOURCE = Path(__file__).resolve().parent


def project_version():
    text = (SOURCE / "CMakeLists.txt").read_text()
    return re.search(r"project\(OrmGradient23\s+VERSION\s+([0-9.]+)", text).group(1)


def pybind11_hint():
    """Where the pybind11 Python package keeps its CMake files, for a build in an isolated
    environment; Debian's pybind11-dev needs no hint."""
    try:
        import pybind11
    except ImportError:
        return []
    return [f"-Dpybind11_DIR={pybind11.get_cmake_dir()}"]


EDITABLE_REFUSED = """\
ormgradient23 cannot be installed in editable mode (pip install -e): CMake builds its extension
module with the library beside it, and an editable install would leave both in the source tree.
Install it with: pip install --no-build-isolation .
or build the source tree with CMake (cmake --workflow --preset test) and import the package from
the build tree: PYTHONPATH=build/python"""


def usable_cpus():
    """The CPUs this process may run on, which may be fewer than the machine has (taskset, a
    container's share)."""
    if hasattr(os, "sched_getaffinity"):
        return len(os.sched_getaffinity(0))
    return os.cpu_count() or 1


class RefuseEditable(editable_wheel):
    def run(self):
        raise SetupError(EDITABLE_REFUSED)


class CMakeBuild(build_ext):
    def run(self):
        # setup.py develop and build_ext --inplace build into the source tree too.
        if self.inplace or getattr(self, "editable_mode", False):
            raise SetupError(EDITABLE_REFUSED)
        super().run()

    def build_extension(self, ext):
        build = Path(self.build_temp).resolve() / "cmake"
        package = Path(self.get_ext_fullpath(ext.name)).resolve().parent
        subprocess.run(
            ["cmake", "-S", str(SOURCE), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release",
             *pybind11_hint(),
             f"-DPython3_EXECUTABLE={sys.executable}", "-DORMGRADIENT23_BUILD_PYTHON=ON",
             "-DORMGRADIENT23_PYTHON_BUNDLE=ON", "-DORMGRADIENT23_PYTHON_INSTALL_DIR=.",
             "-DORMGRADIENT23_BUILD_TESTS=OFF", "-DORMGRADIENT23_BUILD_TOOLS=OFF",
             "-DORMGRADIENT23_BUILD_EXAMPLES=OFF", "-DORMGRADIENT23_PACKAGING=OFF"],
            check=True)
        jobs = str(self.parallel or usable_cpus())
        subprocess.run(["cmake", "--build", str(build), "--target", "ormgradient23_python",
                        "--parallel", jobs], check=True)
        subprocess.run(["cmake", "--install", str(build), "--component", "Python", "--prefix",
                        str(package.parent), "--strip"], check=True)


setup(
    version=project_version(),
    ext_modules=[Extension("ormgradient23._ormgradient23", sources=[])],
    cmdclass={"build_ext": CMakeBuild, "editable_wheel": RefuseEditable},
    # Beside the presets' build trees, not in build/, the default one's.
    options={"build": {"build_base": "build-pip"}},
)
