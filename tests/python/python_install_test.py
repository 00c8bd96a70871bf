"""cmake --install of the build into /usr/local and /usr, whole or the Python component alone,
under a scratch DESTDIR: the package lands where Debian's interpreter looks under that prefix,
with the library it loads, and imports with no environment set (PYTHONPATH and LD_LIBRARY_PATH
unset; sys.path given DESTDIR in front of each directory that site adds)."""

import os
import subprocess
import sys
from pathlib import Path

import pytest

from conftest import build_file

IMPORT = """
import site, sys
sys.path[:0] = [sys.argv[1] + path for path in site.getsitepackages()]
import ormgradient23 as og
print(og.__file__)
print(next(line.split()[-1] for line in open("/proc/self/maps") if "libOrmGradient23." in line))
print(og.HEMISPHERICAL(0.5, 0.0), og.evaluate("INVCU", [0.25], [-0.7], shifted=True)[0])
"""

SITE = "import site; print('\\n'.join(site.getsitepackages()))"


# Each row: the prefix, and the component (None: the whole install).
@pytest.mark.parametrize("prefix, component", [
    ("/usr/local", "Python"), ("/usr/local", None), ("/usr", "Python"),
])
def test_the_installed_package_imports_from_the_prefix(tmp_path, prefix, component):
    build = build_file("ORMGRADIENT23_BUILD_DIR")
    cmake = os.environ.get("CMAKE_COMMAND", "cmake")
    destdir = tmp_path / "root"
    command = [cmake, "--install", str(build), "--prefix", prefix]
    if component:
        command += ["--component", component]
    environment = {key: value for key, value in os.environ.items()
                   if key not in ("PYTHONPATH", "LD_LIBRARY_PATH", "PYTHONHOME")}
    subprocess.run(command, check=True, env=dict(environment, DESTDIR=str(destdir)),
                   stdout=subprocess.DEVNULL)
    searched = subprocess.run([sys.executable, "-c", SITE], check=True, env=environment,
                              capture_output=True, text=True).stdout.split()
    # The first directory site searches under the prefix, /usr/local being a prefix of its own.
    expected = next(Path(d) for d in searched
                    if Path(d).is_relative_to(prefix)
                    and (prefix == "/usr/local" or not Path(d).is_relative_to("/usr/local")))
    result = subprocess.run([sys.executable, "-c", IMPORT, str(destdir)], env=environment,
                            cwd=tmp_path, capture_output=True, text=True)
    assert result.returncode == 0, result.stderr
    module, library, values = result.stdout.splitlines()
    assert Path(module) == destdir / expected.relative_to("/") / "ormgradient23" / "__init__.py"
    assert Path(library).is_relative_to(destdir / prefix.lstrip("/")), library
    assert values == "1.0 1.0"
