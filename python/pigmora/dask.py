"""Pigmora on Dask arrays: every block converted where it lies, by the one-thread form.

    import dask.array as da
    import pigmora, pigmora.dask

    rgb = da.from_array(image, chunks=(1080, 1920, 3))
    hsl = pigmora.dask.convert(pigmora.rgb_to_hsl, rgb)     # lazy, like any dask array
    hsl.compute()                                           # threads, processes or a cluster

A colour's components are kept in one chunk (the last axis is rechunked whole when it is not),
so every block holds whole colours; the other axes keep their chunks. Each block goes through the
plain one-thread form: Dask already runs one task per worker thread, and the every-core form
inside each would oversubscribe the cores. The functions and a ColorCorrector pickle, so a
distributed cluster ships them to its worker processes. The result is bit for bit the numpy
one. The dtype rule of the conversions applies, checked when the graph is built.
"""

import dask.array

from . import _pigmora as _native

# Components in and out of each conversion, and the output's dtype, by the Python name.
_SHAPES = {entry.name: (entry.width_in, entry.width_out, entry.dtype_out) for entry in _native.CONVERSIONS}


def convert(function, array):
    """Convert a dask array (or anything dask.array.asarray takes) with one of pigmora's conversions.

    ``function`` is a conversion such as ``pigmora.rgb_to_lab``; ``array`` has the shape it takes,
    ``(..., 3)``, ``(..., 4)`` or ``(...)``.  Returns a lazy dask array of the conversion's output
    dtype and shape, chunked as ``array`` along every axis but the components'.
    """
    import pigmora

    name = getattr(function, "__name__", None)
    if name not in _SHAPES or getattr(pigmora, name) is not function:
        raise TypeError(f"expected one of pigmora's conversions, got {function!r}")
    width_in, width_out, dtype_out = _SHAPES[name]
    array = dask.array.asarray(array)
    # The dtype and shape rules of the conversion itself, on an empty sample, before any work.
    function(array._meta.reshape((0,) * (array.ndim - 1) + ((width_in,) if width_in else (0,))))
    if width_in:
        if array.ndim < 1 or array.shape[-1] != width_in:
            raise ValueError(f"expected a dask array of shape (..., {width_in}), got {array.shape}")
        array = array.rechunk({array.ndim - 1: -1})
        if width_out:
            return array.map_blocks(function, chunks=array.chunks[:-1] + ((width_out,),), dtype=dtype_out)
        return array.map_blocks(function, drop_axis=array.ndim - 1, dtype=dtype_out)
    return array.map_blocks(function, new_axis=array.ndim, chunks=array.chunks + ((width_out,),), dtype=dtype_out)


def get_corrected_pixmap(corrector, image, *, format=None):
    """A lazy corrected copy of a uint8 dask image, block by block, with ``corrector`` (a ColorCorrector).

    The corrector works pixel by pixel, so height and width keep their chunks; the channels are
    kept whole.
    """
    image = dask.array.asarray(image)
    if image.ndim == 3:
        image = image.rechunk({2: -1})
    return image.map_blocks(corrector.get_corrected_pixmap, format=format, dtype=image.dtype)
