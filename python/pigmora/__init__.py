"""Pigmora's colour library over numpy arrays: exact conversions on every core and a levels corrector.

Every conversion of the library is here, named in snake case after its C++ name
(``RGBToHSL`` is ``rgb_to_hsl``), and takes an array whose last axis holds the components of
one colour: ``(..., 3)`` for the triples, ``(..., 4)`` for CMYK, ``(...)`` for packed values.
Each colour comes out bit for bit as the C++ single-colour function gives it, whatever the
array's layout, instruction set or number of threads.

The dtype rule (the same for every function):

* Colour components are float32.  A float32 array is used as it is, without a copy when it is
  contiguous.  Another floating-point array (float16, float64, ...) is converted to float32
  first, rounding to nearest, because the library computes on 32-bit floats: the result is the
  conversion of those float32 values.  An integer or boolean array raises ``TypeError``, because
  an integer image holds 0..255, not 0..1: convert it with ``ints_to_rgb`` (or divide it by its
  full scale) first.
* ``ints_to_rgb`` reads int32 and ``packed_to_rgb`` uint32.  An array of that type is used as it
  is; another integer array (a uint8 image, numpy's default int64) is converted when every value
  fits, else ``ValueError``; a float or boolean array raises ``TypeError``.
* Results are new C-contiguous arrays of the output's own type (float32 for colours, uint8 for
  ``rgb_to_bytes``, int32 for ``rgb_to_ints``, uint32 for ``rgb_to_packed``), or ``out``.

``out=`` takes an array of exactly the result's shape and dtype; it may be the input itself (in
place).  One that overlaps the input without being it, or has another shape or dtype, raises
``ValueError`` and nothing is written.  The GIL is released while converting; ``parallel=True``
runs the library's every-core form (oneTBB), ``threads=N`` the same on at most N threads.  The
functions pickle, so that Dask can ship them to its workers (see ``pigmora.dask``).
"""

import enum

import numpy

from . import _pigmora as _native

# The library's catalogue as named records: Model(name, domain, description, components), each
# component a Component(name, unit, low, high); Conversion(name, cpp_name, source, target,
# width_in, width_out, dtype_in, dtype_out), `name` the function of this package.
MODELS = _native.MODELS
CONVERSIONS = _native.CONVERSIONS
_MODELS = {model.name: model for model in MODELS}

_DTYPE_RULES = {
    "float32": "float32 is used as it is; other float arrays are converted to float32 (rounded to\n"
               "    nearest) first; integer and boolean arrays raise TypeError (convert an integer\n"
               "    image with ints_to_rgb, or divide it by its full scale).",
    "int32": "int32 is used as it is; other integer arrays (a uint8 image, int64) are converted\n"
             "    when every value fits in int32, else ValueError; float and boolean arrays raise\n"
             "    TypeError.",
    "uint32": "uint32 is used as it is; other integer arrays are converted when every value fits\n"
              "    in uint32, else ValueError; float and boolean arrays raise TypeError.",
}


def _shape(components):
    return f"(..., {components})" if components else "(...)"


def _range(component):
    low, high = (f"{value:g}" for value in (component.low, component.high))
    unit = {"turns": " turns", "levels": " of 255"}.get(component.unit, "")
    return f"{component.name} {low}..{high}{unit}"


def _described(model_name):
    """A model's line of the docstring: its description and its components with their ranges."""
    model = _MODELS[model_name]
    if not model.components:
        return model.description
    return f"{model.description} ({', '.join(_range(c) for c in model.components)})"


_HUES = "Hues are fractions of a turn (0 red, 1/3 green, 2/3 blue), not degrees. "


def _has_hue(entry):
    return any(c.unit == "turns" for model in (entry.source, entry.target) for c in _MODELS[model].components)


def _docstring(entry):
    return f"""Convert {entry.source} to {entry.target}.

{entry.source}: {_described(entry.source)}.
{entry.target}: {_described(entry.target)}.
{_HUES if _has_hue(entry) else ""}Ranges say where colours lie; nothing is clamped or validated.
Bit for bit what the C++ function pigmora::{entry.cpp_name} gives for each colour.

Parameters
----------
x : array_like of shape {_shape(entry.width_in)}
    {entry.dtype_in} components: {_DTYPE_RULES[entry.dtype_in]}
    Any layout (strided, reversed) gives the values of its contiguous copy.
out : numpy.ndarray of {entry.dtype_out}, shape {_shape(entry.width_out)}, optional
    Receives the result. It may be x itself (in place); an array that overlaps x without
    being it, or of another shape or dtype, raises ValueError and nothing is written.
parallel : bool, default False
    Convert on every core (oneTBB). The GIL is released while converting either way.
threads : int, optional
    Convert on at most this many threads (1: the one-thread form).

Returns
-------
numpy.ndarray of {entry.dtype_out}, shape {_shape(entry.width_out)}
    out when given, else a new C-contiguous array.
"""


def _conversion(entry):
    native = getattr(_native, entry.name)

    def convert(x, /, out=None, *, parallel=False, threads=None):
        return native(x, out, parallel, threads)

    convert.__name__ = convert.__qualname__ = entry.name
    convert.__module__ = __name__
    convert.__doc__ = _docstring(entry)
    return convert


for _entry in CONVERSIONS:
    globals()[_entry.name] = _conversion(_entry)
del _entry

PixelFormat = enum.IntEnum("PixelFormat", dict(_native.PIXEL_FORMATS), module=__name__)
PixelFormat.__doc__ = """Memory layouts of an 8-bit image, by the library's format codes.

Grey8 (height, width): reads as grey, stores (r + g + b) // 3.  Alpha8 (height, width): reads
as white with its alpha, stores the alpha.  BGR24 and RGB24 (height, width, 3): read alpha 255,
drop alpha.  BGRA32 and RGBA32 (height, width, 4): all four bytes.
"""


class _Level:
    """One level of the corrector, kept as the 32-bit float the C++ field holds."""

    def __init__(self, index, name):
        self.index = index
        self.__doc__ = f"The {name[3:]}-curve's result for input {dict(min=0, mid=0.5, max=1)[name[:3]]}" \
                       " (a 32-bit float: assigned values are rounded to float32)."

    def __get__(self, corrector, owner=None):
        return self if corrector is None else corrector._levels[self.index]

    def __set__(self, corrector, value):
        corrector._levels[self.index] = _float32(value)


def _float32(value):
    return float(numpy.float32(value))


class ColorCorrector:
    """A levels corrector: a curve for each of red, green and blue, one for luminance, then a clamp.

    Each curve is two straight segments through (0, min), (0.5, mid) and (1, max), continued
    beyond 0 and 1.  The fields are those of the C++ ``pigmora::colorcorrector``: ``minr``,
    ``midr``, ``maxr``, the same for green (``g``), blue (``b``) and luminance (``l``), each a
    32-bit float (defaults 0, 0.5, 1, with which nothing changes).  Set them as keywords or
    attributes: ``ColorCorrector(midr=0.6, maxl=0.9)``.  ``rconst``, ``gconst`` and ``bconst``
    are the luminance weights.

    Images are uint8 numpy arrays of shape (height, width, 4), (height, width, 3) or
    (height, width), in one of the ``PixelFormat`` layouts (RGBA32, RGB24 and Grey8 by default
    for those shapes); other dtypes raise TypeError (convert floats with ``rgb_to_bytes``), a
    format whose bytes per pixel differ from the image's raises ValueError.  A corrector pickles.
    """

    __slots__ = ("_levels",)
    rconst, gconst, bconst = _native.LUMA_WEIGHTS

    def __init__(self, **levels):
        self._levels = list(_native.LEVEL_DEFAULTS)
        for name, value in levels.items():
            if name not in _native.LEVEL_NAMES:
                raise TypeError(f"unknown level {name!r}; the levels are {', '.join(_native.LEVEL_NAMES)}")
            setattr(self, name, value)

    def __getstate__(self):
        return tuple(self._levels)

    def __setstate__(self, state):
        self._levels = list(state)

    def __eq__(self, other):
        return isinstance(other, ColorCorrector) and self._levels == other._levels

    __hash__ = None

    def __repr__(self):
        changed = (f"{name}={value!r}" for name, value, default in
                   zip(_native.LEVEL_NAMES, self._levels, _native.LEVEL_DEFAULTS) if value != default)
        return f"ColorCorrector({', '.join(changed)})"

    def correct_pixmap(self, image, /, *, format=None, parallel=False, threads=None):
        """Correct a uint8 image in place and return it.

        Byte for byte what ``CorrectPixmap`` gives on a Pixmap of that format.  The library's
        Pixmap owns its memory, so the image is copied into one and back.  ``format`` is a
        ``PixelFormat`` (default: RGBA32, RGB24 or Grey8 by the image's shape); ``parallel`` and
        ``threads`` as for the conversions; the GIL is released while correcting.
        """
        return _native.correct_image(self._levels, image, format, True, parallel, threads)

    def get_corrected_pixmap(self, image, /, *, format=None, parallel=False, threads=None):
        """Return a corrected copy of a uint8 image; the image is left unchanged.

        Byte for byte what ``GetCorrectedPixmap`` gives, copying the image once: into the new
        buffer, which is then corrected in place and handed out as a C-contiguous array.
        ``format``, ``parallel`` and ``threads`` as for ``correct_pixmap``.
        """
        return _native.correct_image(self._levels, image, format, False, parallel, threads)

    def correct_pixel(self, argb, /):
        """Correct one packed 0xAARRGGBB value (an int); alpha passes through unchanged."""
        return _native.correct_pixel(self._levels, argb)

    def correct_color(self, red, green, blue, /):
        """Correct one colour of three floats; returns the (red, green, blue) tuple, each in 0..1."""
        return _native.correct_color(self._levels, red, green, blue)

    def handle_channel(self, value, min, mid, max, /):
        """The levels curve through (0, min), (0.5, mid), (1, max) at value; unclamped, NaN stays NaN."""
        return _native.handle_channel(value, min, mid, max)


for _index, _name in enumerate(_native.LEVEL_NAMES):
    setattr(ColorCorrector, _name, _Level(_index, _name))
del _index, _name

__all__ = [entry.name for entry in CONVERSIONS] + ["ColorCorrector", "PixelFormat"]
