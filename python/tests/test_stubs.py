"""The type stubs describe the module as it is: the same names, parameters, defaults and members."""
import ast
import inspect
import pathlib

import pytest

import pigmora
import pigmora.dask
from pigmora import _pigmora


def stub_tree(module):
    return ast.parse(pathlib.Path(module.__file__).with_suffix(".pyi").read_text())


def stub_parameters(node):
    """(name, kind, default) of each parameter of a stub's def, self excluded."""
    args = node.args
    positional = [(a.arg, inspect.Parameter.POSITIONAL_ONLY) for a in args.posonlyargs] + \
                 [(a.arg, inspect.Parameter.POSITIONAL_OR_KEYWORD) for a in args.args]
    defaults = [inspect.Parameter.empty] * (len(positional) - len(args.defaults)) + \
               [ast.literal_eval(d) for d in args.defaults]
    result = [(n, k, d) for (n, k), d in zip(positional, defaults)]
    if args.vararg:
        result.append((args.vararg.arg, inspect.Parameter.VAR_POSITIONAL, inspect.Parameter.empty))
    result += [(a.arg, inspect.Parameter.KEYWORD_ONLY, inspect.Parameter.empty if d is None else ast.literal_eval(d))
               for a, d in zip(args.kwonlyargs, args.kw_defaults)]
    if args.kwarg:
        result.append((args.kwarg.arg, inspect.Parameter.VAR_KEYWORD, inspect.Parameter.empty))
    return [p for p in result if p[0] != "self"]


def runtime_parameters(function):
    return [(p.name, p.kind, p.default) for p in inspect.signature(function).parameters.values() if p.name != "self"]


def definitions(body):
    return {node.name: node for node in body if isinstance(node, (ast.FunctionDef, ast.ClassDef))}


@pytest.mark.parametrize("module", [pigmora, pigmora.dask], ids=lambda m: m.__name__)
def test_every_public_name_has_a_stub_of_the_same_signature(module):
    stubs = definitions(stub_tree(module).body)
    public = {name for name, value in vars(module).items()
              if not name.startswith("_") and callable(value) and getattr(value, "__module__", "") == module.__name__}
    assert set(stubs) == public
    if module is pigmora:
        assert set(stubs) == set(pigmora.__all__)
    for name, node in stubs.items():
        if isinstance(node, ast.FunctionDef):
            assert stub_parameters(node) == runtime_parameters(getattr(module, name)), name


def test_the_corrector_stub_lists_its_fields_and_methods():
    node = definitions(stub_tree(pigmora).body)["ColorCorrector"]
    fields = [n.target.id for n in node.body if isinstance(n, ast.AnnAssign)]
    assert fields == list(_pigmora.LEVEL_NAMES) + ["rconst", "gconst", "bconst"]
    methods = definitions(node.body)
    runtime = {name for name, value in vars(pigmora.ColorCorrector).items()
               if inspect.isfunction(value) and (not name.startswith("_") or name in methods)}
    assert set(methods) == runtime
    for name, method in methods.items():
        assert stub_parameters(method) == runtime_parameters(getattr(pigmora.ColorCorrector, name)), name


def test_the_pixel_format_stub_lists_its_members():
    node = definitions(stub_tree(pigmora).body)["PixelFormat"]
    members = {n.targets[0].id: ast.literal_eval(n.value) for n in node.body if isinstance(n, ast.Assign)}
    assert members == {member.name: member.value for member in pigmora.PixelFormat}
