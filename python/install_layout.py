"""Where this interpreter looks for packages under an install prefix, for the CMake install.

Prints three lines: the interpreter's own prefix; the directory of packages there, relative to
it; and the one under any other prefix, where the interpreter searches only /usr/local. Debian's
interpreter names its layouts as schemes of sysconfig: deb_system for /usr
(lib/python3/dist-packages), posix_local for /usr/local (lib/python3.X/dist-packages); another
interpreter has one layout for every prefix.
"""

import os
import sys
import sysconfig


def platlib(scheme, base):
    return sysconfig.get_path("platlib", scheme, vars={"base": base, "platbase": base})


prefix = sys.base_prefix
schemes = sysconfig.get_scheme_names()
if "deb_system" in schemes and "posix_local" in schemes:
    own = os.path.relpath(platlib("deb_system", prefix), prefix)
    # posix_local puts /usr/local where the prefix is /usr.
    other = os.path.relpath(platlib("posix_local", prefix), os.path.join(prefix, "local"))
else:
    if hasattr(sysconfig, "get_preferred_scheme"):  # Python 3.10 and later
        scheme = sysconfig.get_preferred_scheme("prefix")
    else:
        scheme = "nt" if os.name == "nt" else "posix_prefix"
    own = other = os.path.relpath(platlib(scheme, prefix), prefix)
print(prefix)
print(own)
print(other)
