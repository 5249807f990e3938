// Writes the catalogue of the JavaScript package as JSON, the data its JavaScript and
// declarations are generated from (tools/write_package.mjs) and its tests read:
//   {"models": [{"name", "domain", "description", "components": [{"name", "unit", "low",
//    "high"}]}], "conversions": [{"name", "from", "to", "inWidth", "outWidth"}]}
// with every model of the library and the conversions of conversions.h. The web build runs it
// under Node.js.
//   pigmora_catalogue FILE
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "colormodels/catalogue.h"
#include "js/src/conversions.h"

namespace {

namespace catalogue = pigmora::catalogue;

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", value);
  return text;
}

std::string ModelJson(const catalogue::Model& model) {
  std::string components;
  for (const catalogue::Component& c : model.components) {
    if (!components.empty()) components += ", ";
    components += "{\"name\": " + Quoted(c.name) + ", \"unit\": " + Quoted(catalogue::NameOf(c.unit)) +
                  ", \"low\": " + Number(c.low) + ", \"high\": " + Number(c.high) + "}";
  }
  return "{\"name\": " + Quoted(model.name) + ", \"domain\": " + Quoted(catalogue::NameOf(model.domain)) +
         ", \"description\": " + Quoted(model.description) + ", \"components\": [" + components + "]}";
}

std::string ConversionJson(const catalogue::Conversion& conversion) {
  return "{\"name\": " + Quoted(conversion.name) + ", \"from\": " + Quoted(conversion.from) +
         ", \"to\": " + Quoted(conversion.to) + ", \"inWidth\": " + std::to_string(conversion.inWidth) +
         ", \"outWidth\": " + std::to_string(conversion.outWidth) + "}";
}

std::string CatalogueJson() {
  std::string json = "{\n  \"models\": [";
  const char* separator = "\n    ";
  for (const catalogue::Model& model : catalogue::kModels) {
    json += separator + ModelJson(model);
    separator = ",\n    ";
  }
  json += "\n  ],\n  \"conversions\": [";
  separator = "\n    ";
#define PIGMORA_JS_CONVERSION_JSON(name, from, to)                       \
  json += separator + ConversionJson(catalogue::ConversionNamed(#name)); \
  separator = ",\n    ";
  PIGMORA_JS_CONVERSIONS(PIGMORA_JS_CONVERSION_JSON)
#undef PIGMORA_JS_CONVERSION_JSON
  return json + "\n  ]\n}\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pigmora_catalogue FILE\n");
    return 2;
  }
  std::ofstream file(argv[1]);
  file << CatalogueJson();
  if (!file) {
    std::fprintf(stderr, "pigmora_catalogue: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
