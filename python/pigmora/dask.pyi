# Type stubs of pigmora.dask; python/tests/test_stubs.py holds them to the module.
from typing import Any, Callable

import dask.array

from . import ColorCorrector, PixelFormat

def convert(function: Callable[..., Any], array: Any) -> dask.array.Array: ...
def get_corrected_pixmap(corrector: ColorCorrector, image: Any, *, format: PixelFormat | int | None = None) -> dask.array.Array: ...
