"""What the tests of the package share: the catalogue of conversions and inputs that reach every branch.

The tests import the installed package (scripts/test.sh installs it into a fresh virtual
environment), or a developer's build through PYTHONPATH=<build>/python.
"""
import itertools
import pathlib
import re

import numpy as np
import pytest

import pigmora
from pigmora import _pigmora

# The catalogue's records: Conversion(name, cpp_name, source, target, width_in, width_out,
# dtype_in, dtype_out) by Python name, and Model(name, domain, description, components).
CONVERSIONS = {entry.name: entry for entry in _pigmora.CONVERSIONS}
MODELS = {model.name: model for model in _pigmora.MODELS}
NAMES = sorted(CONVERSIONS)

# The shared awkward components (signed zeros, denormals, the huge, infinities, NaNs of both
# signs and with payloads, the models' thresholds), read from the list the C++ tests and the
# JavaScript golden files use.
AWKWARD_LIST = pathlib.Path(__file__).resolve().parents[2] / "tests" / "support" / "awkward_components.h"
SPECIAL_FLOATS = np.array([int(bits, 16) for bits in re.findall(r"^\s*\{0x([0-9A-Fa-f]{8})u,", AWKWARD_LIST.read_text(), re.M)],
                          dtype=np.uint32).view(np.float32)
SPECIAL_INTS = np.array([0, 1, 127, 255, 256, -1, -255, 510, 2**31 - 1, -2**31], dtype=np.int32)
SPECIAL_PACKED = np.array([0, 1, 0xFF, 0xFF00, 0xFF0000, 0xFF000000, 0x80808080, 0xFFFFFFFF], dtype=np.uint32)


def every_combination(values, width):
    """Every combination of `values` for up to three components; a fourth runs through `values`
    with the sum of the first three's indices (as AwkwardColors in the C++ list does)."""
    combined = min(width, 3)
    indices = np.array(list(itertools.product(range(len(values)), repeat=combined)), dtype=np.int64)
    if width > combined:
        extra = [(indices.sum(axis=1) + c) % len(values) for c in range(combined, width)]
        indices = np.column_stack([indices] + extra)
    return values[indices]


def random_input(name, count, seed=0):
    """Random colours for `name`'s input: each component spread over its model's range (as the
    catalogue gives it) and as far again beyond each end; a packed model's any 32-bit value."""
    rng = np.random.default_rng(seed)
    entry = CONVERSIONS[name]
    components = MODELS[entry.source].components
    if not components:
        return rng.integers(0, 2**32, size=count, dtype=np.uint32)
    low = np.array([c.low - (c.high - c.low) for c in components])
    high = np.array([c.high + (c.high - c.low) for c in components])
    if entry.dtype_in == "float32":
        return rng.uniform(low, high, size=(count, entry.width_in)).astype(np.float32)
    return np.floor(rng.uniform(low, high + 1, size=(count, entry.width_in))).astype(entry.dtype_in)


def special_input(name):
    entry = CONVERSIONS[name]
    if entry.dtype_in == "uint32":
        return SPECIAL_PACKED
    if entry.dtype_in == "int32":
        return every_combination(SPECIAL_INTS, entry.width_in)
    return every_combination(SPECIAL_FLOATS, entry.width_in)


def bits(array):
    """An array's raw bits, so that NaNs and signed zeros compare exactly."""
    array = np.ascontiguousarray(array)
    return array.view(np.uint32) if array.dtype == np.float32 else array


def reference(name, x):
    return getattr(_pigmora.reference, name)(x)


def function(name):
    return getattr(pigmora, name)


@pytest.fixture(params=NAMES)
def name(request):
    return request.param
