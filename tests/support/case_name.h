#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace testing_support {

// Names a table's case after what its PrintTo says of it, with every character the runner
// does not take in a name made '_': a failing case is then found by its words in a log.
struct PrintedName {
  template <class ParamInfo>
  std::string operator()(const ParamInfo& info) const {
    std::string name = ::testing::PrintToString(info.param);
    for (char& ch : name)
      if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
  }
};

}  // namespace testing_support
