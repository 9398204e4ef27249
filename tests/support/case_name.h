#pragma once
#include <gtest/gtest.h>

#include <string>

// The name a parameterised test shows for a row of its table: the row's own
// `name`.
struct CaseName {
  template <class Row>
  std::string operator()(const testing::TestParamInfo<Row>& row) const {
    return std::string(row.param.name);
  }
};
