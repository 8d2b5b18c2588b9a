#include "ai/line_patterns.h"

namespace menrak {

namespace {

// Worked out by the counters when the library is built (line_table.cpp).
constexpr std::uint32_t kLineShapeTable[kLineKeyCount] = {
#include "line_shape_table.inc"
};

}  // namespace

const std::uint32_t* LineShapeTable() {
    return kLineShapeTable;
}

}  // namespace menrak
