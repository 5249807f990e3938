"""Builds the native module of the package pigmora with the project's CMake (see pyproject.toml).

Only what the module needs is built: the colour models, the corrector, the parallel forms and
the module itself, in Release with the project's own compile options (the preset "python" of
CMakePresets.json). The CMake build stays in build/python-package/ so that a second install
rebuilds only what changed.
"""
import os
import pathlib
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = pathlib.Path(__file__).resolve().parent


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        package_dir = pathlib.Path(self.get_ext_fullpath(ext.name)).resolve().parent
        # The preset "python" of CMakePresets.json holds the build's options and its folder; only
        # this interpreter and where its module goes are for pip to say.
        configure = ["cmake", "-S", str(ROOT), "--preset", "python", f"-DPython3_EXECUTABLE={sys.executable}",
                     f"-DPIGMORA_PYTHON_PACKAGE_DIR={package_dir}"]
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", str(os.cpu_count() or 1))
        subprocess.run(configure, check=True)
        subprocess.run(["cmake", "--build", "--preset", "python", "-j", jobs, "--target", "pigmora_python"], check=True,
                       cwd=ROOT)


setup(ext_modules=[Extension("pigmora._pigmora", sources=[])], cmdclass={"build_ext": CMakeBuild})
