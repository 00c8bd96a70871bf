# The compiled core; the package's own functions convert and check their arguments first.
from typing import Optional, Sequence, Tuple

import numpy
import numpy.typing

__version__: str
MAX_SIDE: int
names: list[str]

def lookup(name: str) -> Optional[Tuple[str, str]]: ...
def resolve(name: str) -> str: ...
def profile(name: str, shifted: bool) -> int: ...

# The eighteen profiles in list order, each plain one followed by its shifted one, and each under
# its own name.
profiles: Tuple[numpy.ufunc, ...]
LINEAR: numpy.ufunc
LINEARSHIFTED: numpy.ufunc
CYLINDER: numpy.ufunc
CYLINDERSHIFTED: numpy.ufunc
INVCYLINDER: numpy.ufunc
INVCYLINDERSHIFTED: numpy.ufunc
SPHERICAL: numpy.ufunc
SPHERICALSHIFTED: numpy.ufunc
HEMISPHERICAL: numpy.ufunc
HEMISPHERICALSHIFTED: numpy.ufunc
CURVED: numpy.ufunc
CURVEDSHIFTED: numpy.ufunc
INVSPHERICAL: numpy.ufunc
INVSPHERICALSHIFTED: numpy.ufunc
INVHEMISPHERICAL: numpy.ufunc
INVHEMISPHERICALSHIFTED: numpy.ufunc
INVCURVED: numpy.ufunc
INVCURVEDSHIFTED: numpy.ufunc

def render(
    name: str,
    shifted: bool,
    window: Sequence[float],
    width: int,
    height: int,
    column: int,
    columns: int,
    row: int,
    rows: int,
    out: Optional[numpy.typing.NDArray[numpy.float64]] = ...,
) -> numpy.typing.NDArray[numpy.float64]: ...
def levels(values: numpy.typing.NDArray[numpy.float64], depth: int) -> numpy.ndarray: ...
def css(
    name: str,
    shifted: bool,
    window: Sequence[float],
    stops: Optional[str],
    interpolation: Optional[str],
    max_error: float,
) -> str: ...
def svg(
    name: str,
    shifted: bool,
    window: Sequence[float],
    stops: Optional[str],
    interpolation: Optional[str],
    max_error: float,
    width: int,
    height: int,
) -> str: ...

class Ramp:
    def __init__(self, stops: str, interpolation: Optional[str]) -> None: ...
    @property
    def channels(self) -> int: ...
    def colorize(self, values: numpy.typing.NDArray[numpy.float64], depth: int) -> numpy.ndarray: ...
