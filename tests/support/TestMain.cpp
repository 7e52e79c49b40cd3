#include <gtest/gtest.h>

#include "engine/core/Debug.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Tests read the log through handlers; the terminal stays readable.
  engine::Debug::SetEchoToStderr(false);
  return RUN_ALL_TESTS();
}
