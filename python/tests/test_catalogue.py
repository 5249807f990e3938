"""The catalogue the package is made from: its records agree with the functions they describe."""
import pickle

import numpy as np
import pytest

import pigmora
from conftest import CONVERSIONS, MODELS, function, random_input


def test_every_conversion_names_models_of_the_catalogue_with_their_widths(name):
    entry = CONVERSIONS[name]
    assert entry in pigmora.CONVERSIONS
    assert entry.width_in == len(MODELS[entry.source].components)
    assert entry.width_out == len(MODELS[entry.target].components)
    result = function(name)(random_input(name, 2))
    assert result.dtype == np.dtype(entry.dtype_out)
    assert result.shape == (2, entry.width_out) if entry.width_out else result.shape == (2,)


def test_each_docstring_describes_both_models_and_their_components(name):
    entry = CONVERSIONS[name]
    doc = function(name).__doc__
    assert doc.startswith(f"Convert {entry.source} to {entry.target}.")
    assert f"pigmora::{entry.cpp_name} " in doc
    for model in (MODELS[entry.source], MODELS[entry.target]):
        assert model.description in doc
        for component in model.components:
            assert component.name in doc
    hues = any(c.unit == "turns" for m in (entry.source, entry.target) for c in MODELS[m].components)
    assert ("fractions of a turn" in doc) == hues


def test_hues_are_in_turns_and_ranges_are_ordered():
    units = {c.unit for model in pigmora.MODELS for c in model.components}
    assert units <= {"fraction", "turns", "scale", "levels"}
    for model in pigmora.MODELS:
        for component in model.components:
            assert component.low < component.high, (model.name, component.name)
            if component.unit == "turns":
                assert (component.name, component.low, component.high) == ("hue", 0.0, 1.0)
    assert [c.unit for c in MODELS["HSL"].components] == ["turns", "fraction", "fraction"]


@pytest.mark.parametrize("records", [pigmora.MODELS, pigmora.CONVERSIONS], ids=["models", "conversions"])
def test_the_records_are_named_and_pickle(records):
    assert pickle.loads(pickle.dumps(records)) == records
    assert all(hasattr(record, "name") for record in records)
