// The catalogue of colormodels/conversion_list.h as records, for whatever describes the library
// rather than calls it: every model with where its colours lie, a line of description and its
// components, and every conversion with its models and the components a colour has on each
// side. The Python module exports these records as they are, and the JavaScript package is
// generated from them (js/tools/catalogue_json.cpp).
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>

#include "conversion_list.h"

namespace pigmora::catalogue {

enum class Domain { UnitCube, ImageOfRGB, ImageOfLab };
enum class Unit { Fraction, Turns, Scale, Levels };

struct Component {
  std::string_view name;
  Unit unit;
  double low;  // roughly where the component's values lie; nothing is clamped to it
  double high;
};

struct Model {
  std::string_view name;
  Domain domain;
  std::string_view description;
  std::span<const Component> components;  // none for a model packed into one integer
};

struct Conversion {
  std::string_view name;  // the C++ function
  std::string_view from;
  std::string_view to;
  std::size_t inWidth;  // components of a colour in and out: 0 for a packed integer
  std::size_t outWidth;
};

constexpr std::string_view NameOf(Domain domain) {
  switch (domain) {
    case Domain::UnitCube: return "UnitCube";
    case Domain::ImageOfRGB: return "ImageOfRGB";
    case Domain::ImageOfLab: return "ImageOfLab";
  }
  return "";
}

constexpr std::string_view NameOf(Unit unit) {
  switch (unit) {
    case Unit::Fraction: return "fraction";
    case Unit::Turns: return "turns";
    case Unit::Scale: return "scale";
    case Unit::Levels: return "levels";
  }
  return "";
}

namespace internal {

using enum Unit;

// k<model>Components: the components of each model, in order.
#define PIGMORA_CATALOGUE_COMPONENTS(model, domain, description, ...)                                                \
  inline constexpr std::array<Component, std::initializer_list<Component>{__VA_ARGS__}.size()> k##model##Components{ \
      {__VA_ARGS__}};
PIGMORA_MODELS(PIGMORA_CATALOGUE_COMPONENTS)
PIGMORA_OTHER_MODELS(PIGMORA_CATALOGUE_COMPONENTS)
#undef PIGMORA_CATALOGUE_COMPONENTS

}  // namespace internal

#define PIGMORA_CATALOGUE_MODEL(model, domain, description, ...) \
  Model{#model, Domain::domain, description, internal::k##model##Components},
inline constexpr Model kModels[] = {PIGMORA_MODELS(PIGMORA_CATALOGUE_MODEL)
                                        PIGMORA_OTHER_MODELS(PIGMORA_CATALOGUE_MODEL)};
#undef PIGMORA_CATALOGUE_MODEL

// The entry of `entries` called `name`; a name the catalogue lacks does not compile where it is
// a constant.
template <class Entry, std::size_t N>
constexpr const Entry& Named(const Entry (&entries)[N], std::string_view name) {
  for (const Entry& entry : entries) {
    if (entry.name == name) return entry;
  }
  throw "a name that conversion_list.h does not list";
}

constexpr const Model& ModelNamed(std::string_view name) {
  return Named(kModels, name);
}

#define PIGMORA_CATALOGUE_CONVERSION(name, from, to) \
  Conversion{#name, #from, #to, ModelNamed(#from).components.size(), ModelNamed(#to).components.size()},
inline constexpr Conversion kConversions[] = {PIGMORA_TRIPLE_CONVERSIONS(PIGMORA_CATALOGUE_CONVERSION)
                                                  PIGMORA_QUAD_CONVERSIONS(PIGMORA_CATALOGUE_CONVERSION)
                                                      PIGMORA_PACKING_CONVERSIONS(PIGMORA_CATALOGUE_CONVERSION)};
#undef PIGMORA_CATALOGUE_CONVERSION

// The conversion whose C++ function is `name`.
constexpr const Conversion& ConversionNamed(std::string_view name) {
  return Named(kConversions, name);
}

}  // namespace pigmora::catalogue
