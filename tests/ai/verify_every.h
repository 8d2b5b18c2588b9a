#pragma once

#include "ai/shape_board.h"

namespace menrak::test {

// While it lives, every ShapeBoard of this thread checks its whole derived state after every
// n-th stone placed or taken, in builds with assertions on (nothing in others).
class VerifyEvery {
  public:
    explicit VerifyEvery(int changes) { ShapeBoard::VerifyEvery(changes); }
    ~VerifyEvery() { ShapeBoard::VerifyEvery(0); }
    VerifyEvery(const VerifyEvery&) = delete;
    VerifyEvery& operator=(const VerifyEvery&) = delete;
};

}  // namespace menrak::test
