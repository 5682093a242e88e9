// Desktop tests: each test process gets its own Xvfb.
#include <gtest/gtest.h>

#include "x_server.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new tolvane::test::XServer);
  return RUN_ALL_TESTS();
}
