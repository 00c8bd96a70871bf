# Type stubs of ormgradient23.
from typing import Any, Literal, Optional, Sequence, Tuple, Union, overload

import numpy
import numpy.typing

__version__: str
names: list[str]
MAX_SIDE: int

_Coordinates = numpy.typing.ArrayLike
_Values = numpy.typing.NDArray[numpy.float64]
# Four numbers: (x0, y0, x1, y1).
_Window = Sequence[float]
_Levels = Union[numpy.typing.NDArray[numpy.uint8], numpy.typing.NDArray[numpy.uint16]]
_Floats = numpy.typing.NDArray[numpy.floating[Any]]
_Out = Union[_Floats, Tuple[_Floats]]

def lookup(name: str) -> Optional[Tuple[str, str]]: ...
@overload
def evaluate(name: str, x: float, y: float, *, shifted: bool = ..., out: None = ...) -> float: ...
@overload
def evaluate(
    name: str,
    x: numpy.typing.NDArray[Any],
    y: _Coordinates,
    *,
    shifted: bool = ...,
    out: None = ...,
) -> _Values: ...
@overload
def evaluate(
    name: str,
    x: _Coordinates,
    y: _Coordinates,
    *,
    shifted: bool = ...,
    out: Optional[_Out] = ...,
) -> Any: ...
def render(
    name: str,
    width: int,
    height: int,
    *,
    window: _Window = ...,
    shifted: bool = ...,
    out: Optional[_Values] = ...,
) -> _Values: ...
def render_blocks(
    name: str,
    width: int,
    height: int,
    *,
    window: _Window = ...,
    shifted: bool = ...,
    chunks: Any = ...,
) -> Any: ...
def levels(values: numpy.typing.ArrayLike, depth: Literal[8, 16] = ...) -> _Levels: ...
def colorize(
    values: numpy.typing.ArrayLike,
    colors: Union[str, Sequence[str]],
    *,
    interpolate: Optional[str] = ...,
    depth: Literal[8, 16] = ...,
) -> _Levels: ...
def css(
    name: str,
    *,
    window: _Window = ...,
    shifted: bool = ...,
    colors: Optional[Union[str, Sequence[str]]] = ...,
    interpolate: Optional[str] = ...,
    max_error: float = ...,
) -> str: ...
def svg(
    name: str,
    width: int,
    height: int,
    *,
    window: _Window = ...,
    shifted: bool = ...,
    colors: Optional[Union[str, Sequence[str]]] = ...,
    interpolate: Optional[str] = ...,
    max_error: float = ...,
) -> str: ...

# The eighteen profiles, NumPy ufuncs of two inputs and one float64 output: scalars give a float,
# arrays a float64 array (or out), and Dask arrays, DataArrays and masked arrays their own kind.
class _Profile(numpy.ufunc):
    @overload
    def __call__(self, x: float, y: float, /, *, out: None = ..., where: Any = ...,
                 casting: str = ..., order: str = ..., dtype: Any = ...,
                 subok: bool = ..., signature: Any = ...) -> float: ...
    @overload
    def __call__(self, x: numpy.typing.NDArray[Any], y: _Coordinates, /, *,
                 out: None = ..., where: Any = ..., casting: str = ..., order: str = ...,
                 dtype: Any = ..., subok: bool = ..., signature: Any = ...) -> _Values: ...
    @overload
    def __call__(self, x: _Coordinates, y: _Coordinates, /, *, out: Optional[_Out] = ...,
                 where: Any = ..., casting: str = ..., order: str = ..., dtype: Any = ...,
                 subok: bool = ..., signature: Any = ...) -> Any: ...
    def outer(self, x: _Coordinates, y: _Coordinates, /, **kwargs: Any) -> _Values: ...

LINEAR: _Profile
LINEARSHIFTED: _Profile
CYLINDER: _Profile
CYLINDERSHIFTED: _Profile
INVCYLINDER: _Profile
INVCYLINDERSHIFTED: _Profile
SPHERICAL: _Profile
SPHERICALSHIFTED: _Profile
HEMISPHERICAL: _Profile
HEMISPHERICALSHIFTED: _Profile
CURVED: _Profile
CURVEDSHIFTED: _Profile
INVSPHERICAL: _Profile
INVSPHERICALSHIFTED: _Profile
INVHEMISPHERICAL: _Profile
INVHEMISPHERICALSHIFTED: _Profile
INVCURVED: _Profile
INVCURVEDSHIFTED: _Profile
