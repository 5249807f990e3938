// The one way table-driven cases are named. Every case type has a `name` field (a
// std::string or a const char*, letters and digits only); every INSTANTIATE_TEST_SUITE_P
// passes NameOfCase(), so ctest lists each test by its case's name; and PrintTo prints a case
// as that name in failure messages. gtest finds PrintTo by argument-dependent lookup, so a
// test file whose case types live outside pigmora::testing brings it into their namespace with
// `using pigmora::testing::PrintTo;`.
#pragma once

#include <ostream>
#include <string>

namespace pigmora::testing {

template <class Case>
concept NamedCase = requires(const Case& test) {
  std::string(test.name);
};

template <NamedCase Case>
void PrintTo(const Case& test, std::ostream* out) {
  *out << test.name;
}

// The name generator of every parameterised suite: the test is called after its case.
struct NameOfCase {
  template <class ParamInfo>
  std::string operator()(const ParamInfo& info) const {
    return std::string(info.param.name);
  }
};

}  // namespace pigmora::testing
