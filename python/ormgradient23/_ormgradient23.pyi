# The compiled core; the package's own functions convert and check their arguments first.
from typing import Optional, Sequence, Tuple

import numpy
import numpy.typing

__version__: str
MAX_SIDE: int
names: list[str]

def lookup(name: str) -> Optional[Tuple[str, str]]: ...
def resolve(name: str) -> str: ...
def evaluate(
    name: str,
    shifted: bool,
    x: numpy.typing.NDArray[numpy.float32],
    y: numpy.typing.NDArray[numpy.float32],
    out: Optional[numpy.typing.NDArray[numpy.float64]] = ...,
) -> numpy.typing.NDArray[numpy.float64]: ...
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
