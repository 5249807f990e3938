"""Pigmora on a two-process Dask cluster bound to 127.0.0.1: the same bits as numpy."""
import numpy as np
import pytest

import pigmora
import pigmora.dask
from conftest import bits, random_input

da = pytest.importorskip("dask.array")
distributed = pytest.importorskip("distributed")


@pytest.fixture(scope="module")
def client():
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True, host="127.0.0.1",
                                  dashboard_address=None) as cluster, distributed.Client(cluster) as client:
        yield client


@pytest.mark.parametrize("name", ["rgb_to_lab", "hsl_to_rgb", "rgb_to_cmyk", "cmyk_to_rgb", "rgb_to_packed",
                                  "packed_to_rgb", "ints_to_rgb"])
def test_conversions_on_the_cluster_match_numpy(client, name):
    x = random_input(name, 60 * 50).reshape((60, 50) + random_input(name, 1).shape[1:])
    chunks = (16, 20) + ((2,) if x.ndim == 3 else ())  # the components split too: kept whole
    result = pigmora.dask.convert(getattr(pigmora, name), da.from_array(x, chunks=chunks))
    computed = client.compute(result).result()
    np.testing.assert_array_equal(bits(computed), bits(getattr(pigmora, name)(x)))
    assert computed.dtype == result.dtype and computed.shape == result.shape


def test_corrector_on_the_cluster_matches_numpy(client):
    corrector = pigmora.ColorCorrector(midr=0.7, minl=0.1)
    image = np.random.default_rng(3).integers(0, 256, size=(64, 48, 4), dtype=np.uint8)
    result = pigmora.dask.get_corrected_pixmap(corrector, da.from_array(image, chunks=(20, 30, 4)))
    np.testing.assert_array_equal(client.compute(result).result(), corrector.get_corrected_pixmap(image))


def test_bad_input_is_refused_before_any_work():
    with pytest.raises(TypeError, match="ints_to_rgb"):
        pigmora.dask.convert(pigmora.rgb_to_hsl, da.zeros((4, 3), dtype=np.uint8))
    with pytest.raises(ValueError, match="last axis|shape"):
        pigmora.dask.convert(pigmora.rgb_to_hsl, da.zeros((4, 2), dtype=np.float32))
    with pytest.raises(TypeError, match="conversions"):
        pigmora.dask.convert(np.sqrt, da.zeros((4, 3), dtype=np.float32))
