#include <gtest/gtest.h>

#include "strong/position.h"

// In builds with assertions, every strong position of these tests checks itself after every
// stone placed or taken (the tactics suite, which plays millions, less often).

namespace menrak::strong {
namespace {

class CheckEveryStone : public ::testing::Environment {
  public:
    void SetUp() override { Position::CheckEvery(1); }
    void TearDown() override { Position::CheckEvery(0); }
};

[[maybe_unused]] ::testing::Environment* const kCheckEveryStone =
    ::testing::AddGlobalTestEnvironment(new CheckEveryStone);

}  // namespace
}  // namespace menrak::strong
