// Table-driven test cases print as their `name` field, in failure messages and in the test
// names ctest lists. gtest finds PrintTo by argument-dependent lookup, so a test file brings it
// into the namespace of its case types with `using pigmora::testing::PrintTo;`.
#pragma once

#include <ostream>

namespace pigmora::testing {

template <class Case>
requires requires(const Case& test) {
  test.name;
}
void PrintTo(const Case& test, std::ostream* out) {
  *out << test.name;
}

}  // namespace pigmora::testing
