"""Writes the package's type stubs (pigmora/__init__.pyi) from the catalogue of the built module.

    python3 write_stubs.py TEMPLATE MODULE OUTPUT

TEMPLATE is the hand-written part (__init__.pyi.in): its leading comment is replaced by a line
saying where the stubs come from, and its line "# @CONVERSIONS@" by one def per conversion of
MODULE's CONVERSIONS (the built pigmora._pigmora, loaded from its file). The build runs this after
linking the module, so the stubs in a developer's build and in an installed package always list
the conversions the module has.
"""
import importlib.machinery
import importlib.util
import pathlib
import sys

MARKER = "# @CONVERSIONS@"


def load_module(path):
    loader = importlib.machinery.ExtensionFileLoader("pigmora._pigmora", str(path))
    spec = importlib.util.spec_from_file_location("pigmora._pigmora", str(path), loader=loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


def conversion_stub(entry):
    array = f"NDArray[numpy.{entry.dtype_out}]"
    return (f"def {entry.name}(x: ArrayLike, /, out: {array} | None = None, *, parallel: bool = False, "
            f"threads: int | None = None) -> {array}: ...")


def stubs(template, conversions):
    lines = template.splitlines()
    while lines and lines[0].startswith("#"):
        lines.pop(0)
    if lines.count(MARKER) != 1:
        raise SystemExit(f"write_stubs: the template needs the line {MARKER!r} once")
    at = lines.index(MARKER)
    header = ["# Type stubs of the package pigmora, written by python/tools/write_stubs.py with a def per",
              "# conversion of the library's catalogue; python/tests/test_stubs.py holds them to the module."]
    return "\n".join(header + lines[:at] + [conversion_stub(entry) for entry in conversions] + lines[at + 1:]) + "\n"


def main(template, module, output):
    text = stubs(pathlib.Path(template).read_text(), load_module(module).CONVERSIONS)
    path = pathlib.Path(output)
    if not path.exists() or path.read_text() != text:
        path.write_text(text)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        raise SystemExit("usage: write_stubs.py TEMPLATE MODULE OUTPUT")
    main(*sys.argv[1:])
