"""Every conversion against its single-colour function, bit for bit, in every layout and form."""
import pickle
import threading

import numpy as np
import pytest
from hypothesis import given, settings, strategies as st
from hypothesis.extra import numpy as hnp

import pigmora
from conftest import CONVERSIONS, NAMES, bits, function, random_input, reference, special_input

# Enough colours to cross the kernels' blocks and oneTBB's runs of 16,384, with a ragged tail.
MANY = 3 * 16384 + 7

FORMS = [
    pytest.param({}, id="one-thread"),
    pytest.param({"parallel": True}, id="parallel"),
    pytest.param({"threads": 2}, id="threads2"),
]


@pytest.mark.parametrize("form", FORMS)
def test_random_and_special_colors_match_the_single_color_function(name, form):
    for x in (random_input(name, MANY), special_input(name)):
        np.testing.assert_array_equal(bits(function(name)(x, **form)), bits(reference(name, x)))


def strided_views(x):
    """Views of `x`'s colours that are not C-contiguous, each with the colours it holds."""
    doubled = np.repeat(x, 2, axis=0)
    views = {"every other": doubled[::2], "reversed": x[::-1], "fortran": np.asfortranarray(x)}
    if x.ndim == 2:
        grid = x[: (len(x) // 10) * 10].reshape(10, -1, x.shape[1])
        views["columns of a grid"] = grid.transpose(1, 0, 2)
    return views


def test_strided_inputs_give_the_values_of_their_contiguous_copies(name):
    for what, view in strided_views(random_input(name, 1003)).items():
        expected = reference(name, np.ascontiguousarray(view))
        np.testing.assert_array_equal(bits(function(name)(view)), bits(expected), err_msg=what)
        np.testing.assert_array_equal(bits(function(name)(view, parallel=True)), bits(expected), err_msg=what)


def test_strided_out_receives_every_color(name):
    x = random_input(name, 500)
    expected = reference(name, x)
    wide = np.zeros((expected.shape[0] * 2,) + expected.shape[1:], dtype=expected.dtype)
    result = function(name)(x, out=wide[::2])
    assert result.base is wide
    np.testing.assert_array_equal(bits(wide[::2]), bits(expected))
    assert not wide[1::2].any()


SAME_TYPE = [n for n in NAMES if CONVERSIONS[n].width_in == CONVERSIONS[n].width_out
             and CONVERSIONS[n].dtype_in == CONVERSIONS[n].dtype_out]


@pytest.mark.parametrize("name", SAME_TYPE)
@pytest.mark.parametrize("layout", ["contiguous", "strided"])
def test_in_place(name, layout):
    x = np.concatenate([random_input(name, MANY), special_input(name)])
    expected = reference(name, x)
    if layout == "strided":
        buffer = np.repeat(x, 2, axis=0)
        x, expected_rest = buffer[::2], buffer[1::2].copy()
    else:
        x = x.copy()
    assert function(name)(x, out=x, parallel=True) is x
    np.testing.assert_array_equal(bits(x), bits(expected))
    if layout == "strided":
        np.testing.assert_array_equal(bits(buffer[1::2]), bits(expected_rest))


def bad_outs(name, x):
    expected = reference(name, x)
    wrong_dtype = np.float64 if expected.dtype != np.float64 else np.float32
    read_only = np.zeros_like(expected)
    read_only.flags.writeable = False
    cases = {
        "wrong shape": np.zeros(expected.shape[:-1] + (expected.shape[-1] + 1,), expected.dtype),
        "wrong dtype": np.zeros(expected.shape, wrong_dtype),
        "read-only": read_only,
        "a list": expected.tolist(),
    }
    if x.dtype == expected.dtype and x.shape == expected.shape:
        cases["overlapping the input"] = x[::-1]
    return cases


def test_a_bad_out_raises_and_writes_nothing(name):
    x = random_input(name, 20)
    before = x.copy()
    for what, out in bad_outs(name, x).items():
        kept = np.array(out, copy=True)
        with pytest.raises(ValueError, match="out"):
            function(name)(x, out=out)
        np.testing.assert_array_equal(bits(x), bits(before), err_msg=what)
        np.testing.assert_array_equal(np.asarray(out), kept, err_msg=what)


def test_out_of_the_right_kind_is_filled_and_returned(name):
    x = random_input(name, 50)
    expected = reference(name, x)
    out = np.empty_like(expected)
    assert function(name)(x, out=out, threads=3) is out
    np.testing.assert_array_equal(bits(out), bits(expected))


def test_shapes_are_kept_and_checked(name):
    x = random_input(name, 24)
    width_in, width_out = CONVERSIONS[name].width_in, CONVERSIONS[name].width_out
    image = x.reshape((2, 3, 4) + x.shape[1:])
    result = function(name)(image)
    assert result.shape == (2, 3, 4) + ((width_out,) if width_out else ())
    np.testing.assert_array_equal(bits(result.reshape(reference(name, x).shape)), bits(reference(name, x)))
    assert function(name)(x[:0]).shape == (0,) + ((width_out,) if width_out else ())
    if width_in:
        with pytest.raises(ValueError, match="last axis"):
            function(name)(np.zeros((4, width_in + 1), x.dtype))
        with pytest.raises(ValueError, match="last axis"):
            function(name)(np.zeros((), x.dtype))


FLOAT_INPUTS = [n for n in NAMES if CONVERSIONS[n].dtype_in == "float32"]
INT_INPUTS = [n for n in NAMES if CONVERSIONS[n].dtype_in != "float32"]


@pytest.mark.parametrize("name", FLOAT_INPUTS)
def test_dtype_rule_for_colors(name):
    x = random_input(name, 100).astype(np.float64) + 1e-9
    np.testing.assert_array_equal(bits(function(name)(x)), bits(reference(name, x.astype(np.float32))))
    np.testing.assert_array_equal(bits(function(name)(x.astype(np.float16))),
                                  bits(reference(name, x.astype(np.float16).astype(np.float32))))
    np.testing.assert_array_equal(bits(function(name)(x.tolist())), bits(reference(name, x.astype(np.float32))))
    for dtype in (np.uint8, np.int64, np.bool_):
        with pytest.raises(TypeError, match="ints_to_rgb"):
            function(name)(x.astype(dtype))


@pytest.mark.parametrize("name", INT_INPUTS)
def test_dtype_rule_for_integers(name):
    x = random_input(name, 100)
    small = np.abs(x) % 256
    for dtype in (np.uint8, np.int16, np.int64, np.uint64):
        np.testing.assert_array_equal(bits(function(name)(small.astype(dtype))), bits(reference(name, small)))
    too_big = small.astype(np.int64)
    too_big.flat[7] = 2**33
    with pytest.raises(ValueError, match="fit"):
        function(name)(too_big)
    for dtype in (np.float32, np.float64, np.bool_):
        with pytest.raises(TypeError, match="astype"):
            function(name)(small.astype(dtype))


def test_eight_bit_images_round_trip_through_the_integer_forms():
    image = np.random.default_rng(1).integers(0, 256, size=(16, 9, 3), dtype=np.uint8)
    rgb = pigmora.ints_to_rgb(image)
    assert rgb.dtype == np.float32
    np.testing.assert_array_equal(pigmora.rgb_to_bytes(rgb), image)
    np.testing.assert_array_equal(pigmora.rgb_to_ints(rgb), image.astype(np.int32))
    packed = pigmora.rgb_to_packed(rgb)
    expected = (image[..., 0].astype(np.uint32) << 16) | (image[..., 1].astype(np.uint32) << 8) | image[..., 2]
    np.testing.assert_array_equal(packed, expected)
    np.testing.assert_array_equal(bits(pigmora.packed_to_rgb(packed | 0xFF000000)), bits(rgb))


@pytest.mark.parametrize("name, color, expected", [
    ("rgb_to_hsl", [1.0, 0.0, 0.0], [0.0, 1.0, 0.5]),
    ("hsl_to_rgb", [0.5, 1.0, 0.5], [0.0, 1.0, 0.99999994]),
    ("rgb_to_cmyk", [0.2, 0.4, 0.6], [2 / 3, 1 / 3, 0.0, 0.4]),
    ("rgb_to_yuv", [0.0, 0.0, 0.0], [-1.0, 0.0, 0.0]),
    ("rgb_to_bytes", [1.2, 0.999, np.nan], [50, 254, 0]),
    ("rgb_to_packed", [2.0, np.nan, 0.5], 0xFF007F),
])
def test_known_colors(name, color, expected):
    result = function(name)(color)
    np.testing.assert_allclose(result.astype(np.float64), expected, rtol=1e-6, atol=1e-7)


def test_threads_below_one_are_refused():
    with pytest.raises(ValueError, match="threads"):
        pigmora.rgb_to_hsl(np.zeros((4, 3), np.float32), threads=0)


def test_functions_pickle_by_name(name):
    assert pickle.loads(pickle.dumps(function(name))) is function(name)


def test_the_gil_is_released_while_converting():
    colors = np.random.default_rng(2).random((4_000_000, 3), dtype=np.float32)
    worker = threading.Thread(target=pigmora.rgb_to_lab, args=(colors,))
    worker.start()
    turns = 0
    while worker.is_alive():  # with the GIL held by the conversion, this loop could not run
        turns += 1
    worker.join()
    assert turns > 1000


ELEMENTS = {
    "float32": st.floats(width=32, allow_nan=True, allow_infinity=True, allow_subnormal=True),
    "int32": st.integers(-2**31, 2**31 - 1),
    "uint32": st.integers(0, 2**32 - 1),
}


@settings(max_examples=150, deadline=None)
@given(data=st.data())
def test_any_array_matches_the_single_color_function(data):
    name = data.draw(st.sampled_from(NAMES), label="name")
    width, dtype = CONVERSIONS[name].width_in, CONVERSIONS[name].dtype_in
    shape = st.tuples(st.integers(0, 300), st.just(width)) if width else st.tuples(st.integers(0, 300))
    x = data.draw(hnp.arrays(np.dtype(dtype), shape, elements=ELEMENTS[dtype]), label="x")
    view = x[::data.draw(st.sampled_from([1, 2, -1]), label="step")]
    form = data.draw(st.sampled_from([{}, {"parallel": True}, {"threads": 2}]), label="form")
    np.testing.assert_array_equal(bits(function(name)(view, **form)),
                                  bits(reference(name, np.ascontiguousarray(view))))
