#include "arrays.h"

#include <algorithm>
#include <string>
#include <vector>

namespace pigmora::python {

namespace {

std::string DtypeName(ElementType type) {
  const std::string kind = type.kind == 'f' ? "float" : type.kind == 'u' ? "uint" : "int";
  return kind + std::to_string(type.size * 8);
}

py::dtype DtypeOf(ElementType type) {
  return py::dtype(DtypeName(type));
}

std::string Described(const py::array& array) {
  return py::str(array.dtype()).cast<std::string>() + " array of shape " +
         py::str(array.attr("shape")).cast<std::string>();
}

// The dtype rule, in one place: arrays of the element's own type pass untouched; other floats
// become float32 (rounded to nearest, as numpy's astype does), other integers become the
// integer type when every value fits; any other kind is a TypeError that names the fix.
py::array WithElementType(py::array array, ElementType type) {
  const char kind = array.dtype().kind();
  const bool integral = kind == 'i' || kind == 'u';
  if (kind == type.kind && array.itemsize() == type.size) return array;
  if (type.kind == 'f') {
    if (kind != 'f') {
      throw py::type_error("expected floating-point colours, got an " + Described(array) +
                           ": integer images hold 0..255, so convert them with ints_to_rgb (or divide by "
                           "their full scale) rather than passing them as they are");
    }
  } else if (!integral) {
    throw py::type_error("expected integers, got an " + Described(array) +
                         ": round the values as you mean to and convert them with astype(numpy." + DtypeName(type) +
                         ")");
  } else if (array.size() > 0) {
    const py::object limits = py::module_::import("numpy").attr("iinfo")(DtypeOf(type));
    if (array.attr("min")() < limits.attr("min") || array.attr("max")() > limits.attr("max")) {
      throw py::value_error("values of the " + Described(array) + " do not fit in " + DtypeName(type));
    }
  }
  return array.attr("astype")(DtypeOf(type));
}

std::string ShapeText(const std::vector<py::ssize_t>& shape) {
  std::string text = "(";
  for (std::size_t i = 0; i < shape.size(); ++i) text += (i ? ", " : "") + std::to_string(shape[i]);
  return text + (shape.size() == 1 ? ",)" : ")");
}

// The shape of the result: the input's leading axes, and the output's components if it has any.
std::vector<py::ssize_t> ResultShape(const py::array& input, const Conversion& conversion) {
  const ElementType from = conversion.from;
  const auto* shape = input.shape();
  std::vector<py::ssize_t> result(shape, shape + input.ndim());
  if (from.width > 0) {
    if (input.ndim() < 1 || shape[input.ndim() - 1] != from.width) {
      throw py::value_error("expected an array whose last axis holds the " + std::to_string(from.width) +
                            " components of a colour, got an " + Described(input));
    }
    result.pop_back();
  }
  if (conversion.to.width > 0) result.push_back(conversion.to.width);
  return result;
}

bool ContiguousAndAligned(const py::array& array) {
  const int flags = array.flags();
  return (flags & py::array::c_style) != 0 && (flags & py::detail::npy_api::NPY_ARRAY_ALIGNED_) != 0;
}

// The bytes an array can touch, first and one past the last; empty for an empty array.
std::pair<const char*, const char*> Extent(const py::array& array) {
  if (array.size() == 0) return {nullptr, nullptr};
  const char* low = static_cast<const char*>(array.data());
  const char* high = low;
  for (py::ssize_t axis = 0; axis < array.ndim(); ++axis) {
    const py::ssize_t reach = (array.shape(axis) - 1) * array.strides(axis);
    (reach < 0 ? low : high) += reach;
  }
  return {low, high + array.itemsize()};
}

bool Overlap(const py::array& a, const py::array& b) {
  const auto [aLow, aHigh] = Extent(a);
  const auto [bLow, bHigh] = Extent(b);
  return aLow != nullptr && bLow != nullptr && aLow < bHigh && bLow < aHigh;
}

bool SameView(const py::array& a, const py::array& b) {
  if (a.data() != b.data() || a.ndim() != b.ndim() || !a.dtype().equal(b.dtype())) return false;
  for (py::ssize_t axis = 0; axis < a.ndim(); ++axis) {
    if (a.shape(axis) != b.shape(axis) || a.strides(axis) != b.strides(axis)) return false;
  }
  return true;
}

// `out` as given, once it is known to take the result: an array of the output's type and
// shape, writeable, and either the input itself or apart from it.
py::array CheckedOut(py::handle out, ElementType type, const std::vector<py::ssize_t>& shape, const py::array& given) {
  const std::string wanted = "out must be a writeable " + DtypeName(type) + " numpy array of shape " + ShapeText(shape);
  if (!py::isinstance<py::array>(out))
    throw py::value_error(wanted + ", got " + py::repr(out.get_type()).cast<std::string>());
  auto array = py::reinterpret_borrow<py::array>(out);
  const auto* outShape = array.shape();
  if (!array.dtype().equal(DtypeOf(type)) || std::vector<py::ssize_t>(outShape, outShape + array.ndim()) != shape ||
      !array.writeable()) {
    throw py::value_error(wanted + ", got a " + (array.writeable() ? "" : "read-only ") + Described(array));
  }
  if (Overlap(array, given) && !SameView(array, given)) {
    throw py::value_error(
        "out overlaps the input without being the same array: pass out=x to convert in place, "
        "or an array of its own");
  }
  return array;
}

}  // namespace

std::optional<Parallel> SplitFor(int threads) {
  if (threads < 0) throw py::value_error("threads must be at least 1");
  if (threads == 1) return std::nullopt;
  return threads == 0 ? parallel : parallel.AtMost(threads);
}

py::array Convert(const Conversion& conversion, py::handle x, py::handle out, int threads) {
  static_cast<void>(SplitFor(threads));  // a bad thread count is refused before anything else
  const py::array given = py::array::ensure(x);
  if (!given) throw py::type_error("expected a numpy array, or a sequence numpy makes one of");
  py::array input = WithElementType(given, conversion.from);
  const std::vector<py::ssize_t> shape = ResultShape(input, conversion);
  py::array result =
      out.is_none() ? py::array(DtypeOf(conversion.to), shape) : CheckedOut(out, conversion.to, shape, given);
  // Nothing has been written so far; the kernels want contiguous runs of whole colours.
  if (!ContiguousAndAligned(input)) input = input.attr("copy")();
  py::array target = ContiguousAndAligned(result) ? result : py::array(DtypeOf(conversion.to), shape);
  const std::size_t count = static_cast<std::size_t>(input.size() / std::max(conversion.from.width, 1));
  const void* from = input.data();
  void* to = target.mutable_data();
  {
    const py::gil_scoped_release released;
    conversion.run(from, to, count, threads);
  }
  if (!target.is(result)) result[py::ellipsis()] = target;
  return result;
}

}  // namespace pigmora::python
