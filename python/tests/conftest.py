"""What the tests of the package share: the catalogue of conversions and inputs that reach every branch.

The tests import the installed package (scripts/test.sh installs it into a fresh virtual
environment), or a developer's build through PYTHONPATH=<build>/python.
"""
import itertools

import numpy as np
import pytest

import pigmora
from pigmora import _pigmora

# (python name, C++ name, from, to, components in, components out, dtype in, dtype out)
CONVERSIONS = {entry[0]: entry for entry in _pigmora.CONVERSIONS}
NAMES = sorted(CONVERSIONS)

# Components that reach the edges: signed zeros, the smallest denormals, the huge, infinities,
# NaNs of both signs and with a payload, and thresholds of the models.
SPECIAL_FLOATS = np.array(
    [0.0, -0.0, 1e-45, -1e-45, 1e-40, 1.0, 0.5, -0.5, 0.04045, 0.008856, 2.0, 3e38, -3e38,
     np.inf, -np.inf, np.nan], dtype=np.float32)
SPECIAL_FLOATS = np.concatenate([SPECIAL_FLOATS, np.array([0xFFC00000, 0x7FC00123], dtype=np.uint32).view(np.float32)])
SPECIAL_INTS = np.array([0, 1, 127, 255, 256, -1, -255, 510, 2**31 - 1, -2**31], dtype=np.int32)
SPECIAL_PACKED = np.array([0, 1, 0xFF, 0xFF00, 0xFF0000, 0xFF000000, 0x80808080, 0xFFFFFFFF], dtype=np.uint32)


def every_combination(values, width):
    return np.array(list(itertools.product(values, repeat=width)), dtype=values.dtype)


def random_input(name, count, seed=0):
    """Random colours for `name`'s input: components spread over and beyond each model's range."""
    rng = np.random.default_rng(seed)
    _, _, source, _, width, _, dtype, _ = CONVERSIONS[name]
    if dtype == "uint32":
        return rng.integers(0, 2**32, size=count, dtype=np.uint32)
    if dtype == "int32":
        return rng.integers(-600, 600, size=(count, width), dtype=np.int32)
    scale = 150.0 if source in ("Lab", "XYZ") else 1.5
    return rng.uniform(-scale, scale, size=(count, width)).astype(np.float32)


def special_input(name):
    _, _, _, _, width, _, dtype, _ = CONVERSIONS[name]
    if dtype == "uint32":
        return SPECIAL_PACKED
    if dtype == "int32":
        return every_combination(SPECIAL_INTS, width)
    return every_combination(SPECIAL_FLOATS, width)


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
