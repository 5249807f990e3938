"""The corrector on uint8 images against CorrectPixel applied pixel by pixel, in every pixel format."""
import pickle
import tracemalloc

import numpy as np
import pytest

import pigmora
from pigmora import PixelFormat, _pigmora

LEVELS = {"minr": 0.1, "midr": 0.6, "maxr": 0.9, "ming": 1.0, "midg": 0.5, "maxg": 0.0,
          "minb": 0.0, "midb": 1.0, "maxb": 0.0, "minl": 0.05, "midl": 0.45, "maxl": 1.2}
SHAPE_OF = {PixelFormat.Grey8: (), PixelFormat.Alpha8: (), PixelFormat.BGR24: (3,), PixelFormat.RGB24: (3,),
            PixelFormat.BGRA32: (4,), PixelFormat.RGBA32: (4,)}


def to_argb(image, format):
    """What reading each pixel of a buffer in `format` yields (packed ARGB)."""
    p = image.astype(np.uint32)
    if format == PixelFormat.Grey8:
        return 0xFF000000 | p * 0x010101
    if format == PixelFormat.Alpha8:
        return p << 24 | 0xFFFFFF
    a = p[..., 3] if p.shape[-1] == 4 else 0xFF
    r, b = (p[..., 2], p[..., 0]) if format in (PixelFormat.BGR24, PixelFormat.BGRA32) else (p[..., 0], p[..., 2])
    return a << 24 | r << 16 | p[..., 1] << 8 | b


def from_argb(argb, format):
    """What writing each packed ARGB value into a buffer in `format` stores."""
    a, r, g, b = (argb >> 24) & 255, (argb >> 16) & 255, (argb >> 8) & 255, argb & 255
    if format == PixelFormat.Grey8:
        return ((r + g + b) // 3).astype(np.uint8)
    if format == PixelFormat.Alpha8:
        return a.astype(np.uint8)
    channels = {PixelFormat.BGR24: (b, g, r), PixelFormat.RGB24: (r, g, b),
                PixelFormat.BGRA32: (b, g, r, a), PixelFormat.RGBA32: (r, g, b, a)}[format]
    return np.stack(channels, axis=-1).astype(np.uint8)


def expected(corrector, image, format):
    return from_argb(_pigmora.reference.correct_pixels(corrector._levels, to_argb(image, format)), format)


def random_image(format, height=37, width=53, seed=0):
    return np.random.default_rng(seed).integers(0, 256, size=(height, width) + SHAPE_OF[format], dtype=np.uint8)


@pytest.mark.parametrize("format", list(PixelFormat), ids=lambda f: f.name)
@pytest.mark.parametrize("form", [{}, {"parallel": True}, {"threads": 2}], ids=["one-thread", "parallel", "threads2"])
def test_images_match_correct_pixel(format, form):
    corrector = pigmora.ColorCorrector(**LEVELS)
    image = random_image(format)
    want = expected(corrector, image, format)
    copy = corrector.get_corrected_pixmap(image, format=format, **form)
    np.testing.assert_array_equal(copy, want)
    assert copy.flags.c_contiguous and copy.base is not image
    np.testing.assert_array_equal(image, random_image(format))
    assert corrector.correct_pixmap(image, format=format, **form) is image
    np.testing.assert_array_equal(image, want)


def test_strided_images_and_defaults():
    corrector = pigmora.ColorCorrector(**LEVELS)
    wide = random_image(PixelFormat.BGRA32, width=106)
    view = wide[::-1, ::2]
    want = expected(corrector, np.ascontiguousarray(view), PixelFormat.BGRA32)
    np.testing.assert_array_equal(corrector.get_corrected_pixmap(view, format=PixelFormat.BGRA32), want)
    untouched = wide[:, 1::2].copy()
    corrector.correct_pixmap(view, format=PixelFormat.BGRA32)
    np.testing.assert_array_equal(view, want)
    np.testing.assert_array_equal(wide[:, 1::2], untouched)
    for format in PixelFormat:
        image = random_image(format)
        np.testing.assert_array_equal(pigmora.ColorCorrector().get_corrected_pixmap(image, format=format), image)


def peak_allocation(work):
    """The most memory numpy and Python held at once, beyond what was held before, while `work` ran."""
    tracemalloc.start()
    try:
        work()
        return tracemalloc.get_traced_memory()[1]
    finally:
        tracemalloc.stop()


def test_in_place_works_on_the_callers_memory_without_a_copy():
    corrector = pigmora.ColorCorrector(**LEVELS)
    for form in ({}, {"parallel": True}, {"threads": 2}):
        image = random_image(PixelFormat.RGBA32, height=600, width=500)
        want = expected(corrector, image, PixelFormat.RGBA32)
        assert peak_allocation(lambda: corrector.correct_pixmap(image, **form)) < image.nbytes // 10
        np.testing.assert_array_equal(image, want)


def test_a_crop_is_corrected_where_it_lies_and_nothing_beside_it_changes():
    corrector = pigmora.ColorCorrector(**LEVELS)
    for format in PixelFormat:
        image = random_image(format, height=300, width=400)
        before = image.copy()
        crop = image[20:250, 30:333]
        want = expected(corrector, np.ascontiguousarray(crop), format)
        assert peak_allocation(lambda: corrector.correct_pixmap(crop, format=format, threads=2)) < crop.nbytes // 10
        np.testing.assert_array_equal(crop, want)
        image[20:250, 30:333] = before[20:250, 30:333]
        np.testing.assert_array_equal(image, before)


def test_a_new_image_costs_one_copy():
    corrector = pigmora.ColorCorrector(**LEVELS)
    image = random_image(PixelFormat.RGB24, height=600, width=500)
    result = []
    peak = peak_allocation(lambda: result.append(corrector.get_corrected_pixmap(image, parallel=True)))
    assert image.nbytes <= peak < image.nbytes * 1.5
    np.testing.assert_array_equal(result[0], expected(corrector, image, PixelFormat.RGB24))


def test_layouts_a_view_cannot_show_are_corrected_in_place_through_one_copy():
    corrector = pigmora.ColorCorrector(**LEVELS)
    for what, make in {"transposed": lambda i: i.transpose(1, 0, 2), "reversed columns": lambda i: i[:, ::-1],
                       "channels apart": lambda i: np.asfortranarray(i)}.items():
        image = make(random_image(PixelFormat.RGB24, height=40, width=60))
        want = expected(corrector, np.ascontiguousarray(image), PixelFormat.RGB24)
        assert corrector.correct_pixmap(image) is image
        np.testing.assert_array_equal(image, want, err_msg=what)


def test_default_formats_follow_the_shape():
    corrector = pigmora.ColorCorrector(minr=0.2)
    for format in (PixelFormat.RGBA32, PixelFormat.RGB24, PixelFormat.Grey8):
        image = random_image(format)
        np.testing.assert_array_equal(corrector.get_corrected_pixmap(image), expected(corrector, image, format))


def test_bad_images_are_refused_untouched():
    corrector = pigmora.ColorCorrector(minr=0.5)
    image = random_image(PixelFormat.RGBA32)
    kept = image.copy()
    read_only = image.copy()
    read_only.flags.writeable = False
    cases = [
        (TypeError, "uint8", image.astype(np.float32), {}),
        (TypeError, "uint8", image.tolist(), {}),
        (ValueError, "bytes a pixel", image, {"format": PixelFormat.RGB24}),
        (ValueError, "unknown pixel format", image, {"format": 9}),
        (ValueError, "shape", image[..., 0, None, None], {}),
    ]
    for error, message, bad, options in cases:
        with pytest.raises(error, match=message):
            corrector.correct_pixmap(bad, **options)
    with pytest.raises(ValueError, match="read-only"):
        corrector.correct_pixmap(read_only)
    np.testing.assert_array_equal(image, kept)
    empty = np.zeros((0, 5, 4), np.uint8)
    assert corrector.get_corrected_pixmap(empty).shape == (0, 5, 4)


@pytest.mark.parametrize("levels, before, after", [
    ({"minr": 0.2}, 0xFF000000, 0xFF330000),
    ({"minl": 0.5}, 0xFF000000, 0xFF7F7F7F),
    ({"minr": 1, "midr": 0.5, "maxr": 0, "ming": 1, "midg": 0.5, "maxg": 0, "minb": 1, "midb": 0.5, "maxb": 0},
     0xFF00FF00, 0xFFFF00FF),
    ({}, 0x12345678, 0x12345678),
])
def test_known_pixels(levels, before, after):
    corrector = pigmora.ColorCorrector(**levels)
    assert corrector.correct_pixel(before) == after
    image = np.array([[[(before >> 16) & 255, (before >> 8) & 255, before & 255, before >> 24]]], np.uint8)
    assert to_argb(corrector.get_corrected_pixmap(image), PixelFormat.RGBA32)[0, 0] == after


def test_single_colors_and_channels():
    corrector = pigmora.ColorCorrector()
    assert corrector.correct_color(1.5, -0.2, 0.25) == (1.0, 0.0, 0.25)
    assert corrector.correct_color(float("nan"), 0.5, 0.5) == (0.0, 0.0, 0.0)
    assert corrector.handle_channel(-0.5, 0.2, 0.5, 1.0) == pytest.approx(-0.1, abs=1e-7)
    assert corrector.handle_channel(0.5, 0.0, 0.7, 1.0) == np.float32(0.7)


def test_fields_are_the_cpp_fields():
    corrector = pigmora.ColorCorrector(midr=0.6)
    assert corrector.midr == float(np.float32(0.6))
    corrector.maxl = 0.9
    assert corrector.maxl == float(np.float32(0.9))
    assert (corrector.minr, corrector.midg, corrector.maxb) == (0.0, 0.5, 1.0)
    assert (pigmora.ColorCorrector.rconst, pigmora.ColorCorrector.gconst, pigmora.ColorCorrector.bconst) == \
        tuple(float(np.float32(w)) for w in (0.3, 0.59, 0.11))
    assert pickle.loads(pickle.dumps(corrector)) == corrector
    assert corrector != pigmora.ColorCorrector()
    assert repr(corrector) == f"ColorCorrector(midr={corrector.midr!r}, maxl={corrector.maxl!r})"
    with pytest.raises(TypeError, match="unknown level"):
        pigmora.ColorCorrector(mid=0.5)
