// A private Xvfb for one test process, named by DISPLAY while it runs.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "process.h"

namespace tolvane::test {

class XServer : public ::testing::Environment {
 public:
  void SetUp() override;
  void TearDown() override;

 private:
  std::unique_ptr<Process> xvfb_;
};

}  // namespace tolvane::test
