// The native half of the Python package: every conversion of the library over numpy arrays, the
// colour corrector over uint8 images, and a `reference` submodule that converts colour by colour
// through the single-colour functions, for the tests. Only the library's public headers are used:
// its span and parallel forms do the work and keep any thread limit. The Python half
// (pigmora/__init__.py) gives each function its signature and docstring from the catalogue this
// module exports (MODELS and CONVERSIONS).
#include <pybind11/stl.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "arrays.h"
#include "colormodels/catalogue.h"
#include "colormodels/colormodels.h"
#include "colormodels/conversion_list.h"
#include "corrector/colorcorrector.h"
#include "parallel/colormodels.h"
#include "parallel/corrector.h"
#include "parallel/tag.h"
#include "platform/pixel_view.h"

namespace pigmora::python {
namespace {

// ---- conversions ---------------------------------------------------------------------------

template <class T>
constexpr ElementType kElement{};
template <>
constexpr ElementType kElement<ColorTriple>{'f', 4, 3};
template <>
constexpr ElementType kElement<ColorQuad>{'f', 4, 4};
template <>
constexpr ElementType kElement<ByteTriple>{'u', 1, 3};
template <>
constexpr ElementType kElement<IntTriple>{'i', 4, 3};
template <>
constexpr ElementType kElement<std::uint32_t>{'u', 4, 0};

// The colour types a numpy buffer is read as: an array of them must be laid out as the bare
// components, which numpy hands over.
static_assert(sizeof(ColorTriple) == 12 && sizeof(ColorQuad) == 16 && sizeof(ByteTriple) == 3 &&
              sizeof(IntTriple) == 12);

template <class F>
struct Signature;
template <class R, class A>
struct Signature<R (*)(A)> {
  using In = std::remove_cvref_t<A>;
  using Out = R;
};

template <auto Single>
void ConvertEach(const void* in, void* out, std::size_t count) {
  const auto* from = static_cast<const typename Signature<decltype(Single)>::In*>(in);
  auto* to = static_cast<typename Signature<decltype(Single)>::Out*>(out);
  for (std::size_t i = 0; i < count; ++i) to[i] = Single(from[i]);
}

// A conversion colour by colour through its single-colour function, on the calling thread: the
// reference every conversion is tested against.
template <auto Single>
Conversion EachColor() {
  return {kElement<typename Signature<decltype(Single)>::In>, kElement<typename Signature<decltype(Single)>::Out>,
          [](const void* in, void* out, std::size_t count, int) { ConvertEach<Single>(in, out, count); }};
}

// Each conversion's single-colour function with its colour taken by reference, whether the
// library's takes it so or by value: one_color::PackedToRGB.
namespace one_color {
#define PIGMORA_ONE_COLOR(name, from, to)      \
  colors::to name(const colors::from& color) { \
    return pigmora::name(color);               \
  }
PIGMORA_TRIPLE_CONVERSIONS(PIGMORA_ONE_COLOR)
PIGMORA_QUAD_CONVERSIONS(PIGMORA_ONE_COLOR)
PIGMORA_PACKING_CONVERSIONS(PIGMORA_ONE_COLOR)
#undef PIGMORA_ONE_COLOR
}  // namespace one_color

// A conversion through the library's span form (one thread) or its parallel form.
template <class In, class Out, void (*OneThread)(std::span<const In>, std::span<Out>),
          void (*Split)(Parallel, std::span<const In>, std::span<Out>)>
Conversion BatchForms() {
  return {kElement<In>, kElement<Out>, [](const void* in, void* out, std::size_t count, int threads) {
            const std::span<const In> from(static_cast<const In*>(in), count);
            const std::span<Out> to(static_cast<Out*>(out), count);
            if (const std::optional<Parallel> how = SplitFor(threads)) {
              Split(*how, from, to);
            } else {
              OneThread(from, to);
            }
          }};
}

// The Python name of a conversion: "rgb_to_hsl" for RGBToHSL, "cmyk_to_cmy" for CMYKToCMY.
std::string SnakeName(std::string_view cppName) {
  const std::size_t to = cppName.find("To");
  // A model's words part where a capital follows a small letter: LinearRGB is linear_rgb,
  // DisplayP3 display_p3, OKLab and Rec2020 one word each.
  const auto words = [](std::string_view model) {
    std::string snake;
    for (std::size_t i = 0; i < model.size(); ++i) {
      const auto c = static_cast<unsigned char>(model[i]);
      if (i > 0 && std::isupper(c) && std::islower(static_cast<unsigned char>(model[i - 1]))) snake += '_';
      snake += static_cast<char>(std::tolower(c));
    }
    return snake;
  };
  return words(cppName.substr(0, to)) + "_to_" + words(cppName.substr(to + 2));
}

std::string ElementDtype(ElementType type) {
  return std::string(type.kind == 'f' ? "float" : type.kind == 'u' ? "uint" : "int") + std::to_string(type.size * 8);
}

// Binds one conversion into `module` and its colour-by-colour reference into `reference`, and
// keeps the dtypes it takes and gives, by C++ name, for the catalogue's records.
struct Binder {
  py::module_& module;
  py::module_& reference;
  py::dict& dtypes;

  void operator()(const catalogue::Conversion& entry, Conversion fast, Conversion single) const {
    const std::string name = SnakeName(entry.name);
    module.def(
        name.c_str(), [fast](py::handle x, py::handle out, int threads) { return Convert(fast, x, out, threads); },
        py::arg("x"), py::arg("out") = py::none(), py::arg("threads") = 1);
    reference.def(name.c_str(), [single](py::handle x) { return Convert(single, x, py::none(), 1); });
    dtypes[py::str(entry.name)] = py::make_tuple(ElementDtype(fast.from), ElementDtype(fast.to));
  }
};

// Whether the catalogue's widths are those of the types a conversion's function takes and gives.
template <class In, class Out>
constexpr bool HasCatalogueWidths(const catalogue::Conversion& entry) {
  return static_cast<int>(entry.inWidth) == kElement<In>.width &&
         static_cast<int>(entry.outWidth) == kElement<Out>.width;
}

// The catalogue's entry for `name`, checked against the function's own types: a model line whose
// components do not match the type its functions take does not compile.
#define PIGMORA_CATALOGUE_ENTRY(name, In, Out)                                                  \
  static_assert(HasCatalogueWidths<In, Out>(catalogue::ConversionNamed(#name)),                 \
                #name ": the components the catalogue lists differ from the function's types"); \
  constexpr const catalogue::Conversion& name##Entry = catalogue::ConversionNamed(#name)

// Every conversion of the lists through the library's span and parallel forms; the casts pick
// each form out of its overload set.
void BindConversions(const Binder& bind) {
#define PIGMORA_BIND(name, from, to)                                                                                 \
  {                                                                                                                  \
    PIGMORA_CATALOGUE_ENTRY(name, colors::from, colors::to);                                                         \
    bind(name##Entry,                                                                                                \
         BatchForms<colors::from, colors::to,                                                                        \
                    static_cast<void (*)(std::span<const colors::from>, std::span<colors::to>)>(&name),              \
                    static_cast<void (*)(Parallel, std::span<const colors::from>, std::span<colors::to>)>(&name)>(), \
         EachColor<one_color::name>());                                                                              \
  }
  PIGMORA_TRIPLE_CONVERSIONS(PIGMORA_BIND)
  PIGMORA_QUAD_CONVERSIONS(PIGMORA_BIND)
  PIGMORA_PACKING_CONVERSIONS(PIGMORA_BIND)
#undef PIGMORA_BIND
}

#undef PIGMORA_CATALOGUE_ENTRY

// The catalogue as named records (collections.namedtuple, defined in this module so that they
// pickle): MODELS, each Model(name, domain, description, components) with its components as
// Component(name, unit, low, high); CONVERSIONS, each Conversion(name, cpp_name, source, target,
// width_in, width_out, dtype_in, dtype_out), `name` the Python function. Throws ImportError if a
// conversion of the catalogue has no binding.
void ExportCatalogue(py::module_& module, const py::dict& dtypes) {
  const py::object record = py::module_::import("collections").attr("namedtuple");
  const auto define = [&](const char* name, std::initializer_list<const char*> fields) {
    py::list names;
    for (const char* field : fields) names.append(field);
    module.attr(name) = record(name, names, py::arg("module") = "pigmora._pigmora");
    return module.attr(name);
  };
  const py::object component = define("Component", {"name", "unit", "low", "high"});
  const py::object model = define("Model", {"name", "domain", "description", "components"});
  const py::object conversion =
      define("Conversion", {"name", "cpp_name", "source", "target", "width_in", "width_out", "dtype_in", "dtype_out"});

  py::list models;
  for (const catalogue::Model& entry : catalogue::kModels) {
    py::list components;
    for (const catalogue::Component& c : entry.components) {
      components.append(component(c.name, catalogue::NameOf(c.unit), c.low, c.high));
    }
    models.append(model(entry.name, catalogue::NameOf(entry.domain), entry.description, py::tuple(components)));
  }
  module.attr("MODELS") = py::tuple(models);

  py::list conversions;
  for (const catalogue::Conversion& entry : catalogue::kConversions) {
    const py::str name(entry.name);
    if (!dtypes.contains(name)) throw py::import_error("the conversion " + std::string(entry.name) + " has no binding");
    const auto types = dtypes[name].cast<py::tuple>();
    conversions.append(conversion(SnakeName(entry.name), entry.name, entry.from, entry.to, entry.inWidth,
                                  entry.outWidth, types[0], types[1]));
  }
  module.attr("CONVERSIONS") = py::tuple(conversions);
}

// ---- the colour corrector ------------------------------------------------------------------

// The corrector's twelve levels, in the order the Python class keeps them.
constexpr std::array<std::pair<const char*, float colorcorrector::*>, 12> kLevels{{
    {"minr", &colorcorrector::minr},
    {"midr", &colorcorrector::midr},
    {"maxr", &colorcorrector::maxr},
    {"ming", &colorcorrector::ming},
    {"midg", &colorcorrector::midg},
    {"maxg", &colorcorrector::maxg},
    {"minb", &colorcorrector::minb},
    {"midb", &colorcorrector::midb},
    {"maxb", &colorcorrector::maxb},
    {"minl", &colorcorrector::minl},
    {"midl", &colorcorrector::midl},
    {"maxl", &colorcorrector::maxl},
}};
using Levels = std::array<float, kLevels.size()>;

colorcorrector WithLevels(const Levels& levels) {
  colorcorrector corrector;
  for (std::size_t i = 0; i < kLevels.size(); ++i) corrector.*kLevels[i].second = levels[i];
  return corrector;
}

int FormatOf(const py::array& image, std::optional<int> format) {
  const py::ssize_t channels = image.ndim() == 3 ? image.shape(2) : 1;
  const int chosen = format ? *format : channels == 4 ? RGBA32 : channels == 3 ? RGB24 : Grey8;
  if (BytesPerPixel(chosen) == 0) throw py::value_error("unknown pixel format " + std::to_string(chosen));
  if (BytesPerPixel(chosen) != channels) {
    throw py::value_error("pixel format " + std::to_string(chosen) + " holds " + std::to_string(BytesPerPixel(chosen)) +
                          " bytes a pixel; the image has " + std::to_string(channels));
  }
  return chosen;
}

// A view of `image`'s own bytes as pixels of `format`, or nothing when its layout is not one
// (pixels not side by side, channels not adjacent, rows reversed, or sizes beyond an int).
std::optional<PixelView> ViewOf(py::array& image, int format) {
  const int channels = BytesPerPixel(format);
  const py::ssize_t height = image.shape(0), width = image.shape(1);
  if (height > INT32_MAX || width * channels > INT32_MAX) return std::nullopt;
  // numpy may give an axis of one element any stride: such a stride is never followed.
  const bool pixelsSideBySide = width < 2 || image.strides(1) == channels;
  const bool channelsAdjacent = image.ndim() == 2 || channels < 2 || image.strides(2) == 1;
  const py::ssize_t pitch = height < 2 ? width * channels : image.strides(0);
  if (!pixelsSideBySide || !channelsAdjacent || pitch < width * channels || pitch > INT32_MAX) return std::nullopt;
  return PixelView(static_cast<std::uint8_t*>(image.mutable_data()), static_cast<int>(width), static_cast<int>(height),
                   static_cast<int>(pitch), format);
}

// Corrects `view` in place with the GIL released, on `threads` threads (see SplitFor).
void CorrectView(const Levels& levels, PixelView view, int threads) {
  colorcorrector corrector = WithLevels(levels);
  const std::optional<Parallel> how = SplitFor(threads);
  const py::gil_scoped_release released;
  if (how) {
    CorrectPixels(*how, corrector, view);
  } else {
    corrector.CorrectPixels(view);
  }
}

// A new C-contiguous array holding a copy of `image`.
py::array ContiguousCopy(const py::array& image) {
  py::array copy(image.dtype(), std::vector<py::ssize_t>(image.shape(), image.shape() + image.ndim()));
  copy[py::ellipsis()] = image;
  return copy;
}

// Corrects a uint8 image (height, width) or (height, width, channels) in one of the pixel
// formats through a view of its memory. In place, an image whose layout a view can show is
// corrected where it lies, without a copy; any other is corrected in a contiguous copy that is
// then written back. Otherwise the image is copied once, into the result, which is corrected.
py::array CorrectImage(const Levels& levels, py::handle image, std::optional<int> format, bool inPlace, int threads) {
  static_cast<void>(SplitFor(threads));  // a bad thread count is refused before anything else
  if (!py::isinstance<py::array>(image)) throw py::type_error("expected a numpy uint8 image");
  auto source = py::reinterpret_borrow<py::array>(image);
  if (source.dtype().kind() != 'u' || source.itemsize() != 1) {
    throw py::type_error("expected a uint8 image, got " + py::str(source.dtype()).cast<std::string>() +
                         ": images hold bytes; convert floats with rgb_to_bytes");
  }
  if (source.ndim() != 2 && source.ndim() != 3) {
    throw py::value_error("expected an image of shape (height, width) or (height, width, channels)");
  }
  const int pixelFormat = FormatOf(source, format);
  if (inPlace && !source.writeable()) throw py::value_error("the image is read-only: it cannot be corrected in place");
  if (source.shape(0) > INT32_MAX || source.shape(1) * BytesPerPixel(pixelFormat) > INT32_MAX) {
    throw py::value_error("image too large: a row or the height passes 2**31 - 1");
  }
  if (!inPlace) source = ContiguousCopy(source);
  if (source.size() == 0) return source;
  if (const std::optional<PixelView> view = ViewOf(source, pixelFormat)) {
    CorrectView(levels, *view, threads);
    return source;
  }
  py::array copy = ContiguousCopy(source);
  CorrectView(levels, *ViewOf(copy, pixelFormat), threads);
  source[py::ellipsis()] = copy;
  return source;
}

void BindCorrector(py::module_& module, py::module_& reference) {
  py::list names;
  py::list defaults;
  const colorcorrector plain;
  for (const auto& [name, field] : kLevels) {
    names.append(name);
    defaults.append(plain.*field);
  }
  module.attr("LEVEL_NAMES") = py::tuple(names);
  module.attr("LEVEL_DEFAULTS") = py::tuple(defaults);
  module.attr("LUMA_WEIGHTS") = py::make_tuple(colorcorrector::rconst, colorcorrector::gconst, colorcorrector::bconst);
  module.attr("PIXEL_FORMATS") =
      py::dict(py::arg("Grey8") = int{Grey8}, py::arg("Alpha8") = int{Alpha8}, py::arg("BGR24") = int{BGR24},
               py::arg("RGB24") = int{RGB24}, py::arg("BGRA32") = int{BGRA32}, py::arg("RGBA32") = int{RGBA32});
  module.def("correct_image", &CorrectImage, py::arg("levels"), py::arg("image"), py::arg("format"),
             py::arg("in_place"), py::arg("threads"));
  module.def("correct_pixel",
             [](const Levels& levels, std::uint32_t argb) { return WithLevels(levels).CorrectPixel(argb); });
  module.def("correct_color", [](const Levels& levels, float red, float green, float blue) {
    WithLevels(levels).CorrectColor(red, green, blue);
    return py::make_tuple(red, green, blue);
  });
  module.def("handle_channel", [](float value, float min, float mid, float max) {
    colorcorrector().HandleChannel(value, min, mid, max);
    return value;
  });
  // CorrectPixel on every value of a uint32 array, one by one: what the buffer forms must equal.
  reference.def("correct_pixels", [](const Levels& levels, py::array_t<std::uint32_t, py::array::c_style> argb) {
    colorcorrector corrector = WithLevels(levels);
    py::array_t<std::uint32_t> result(std::vector<py::ssize_t>(argb.shape(), argb.shape() + argb.ndim()));
    const std::uint32_t* from = argb.data();
    std::uint32_t* to = result.mutable_data();
    for (py::ssize_t i = 0; i < argb.size(); ++i) to[i] = corrector.CorrectPixel(from[i]);
    return result;
  });
}

}  // namespace
}  // namespace pigmora::python

PYBIND11_MODULE(_pigmora, module) {
  namespace python = pigmora::python;
  module.doc() = "Pigmora's library over numpy arrays; use the package pigmora, which documents each function.";
  pybind11::module_ reference =
      module.def_submodule("reference", "Every conversion colour by colour through its single-colour function.");
  pybind11::dict dtypes;
  python::BindConversions(python::Binder{module, reference, dtypes});
  python::ExportCatalogue(module, dtypes);
  python::BindCorrector(module, reference);
}
