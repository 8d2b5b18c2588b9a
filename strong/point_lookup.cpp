/*
 * Works out the value and codes of every point key once, so that later readers only index a table.
 */
#include "strong/point_lookup.h"

namespace menrak::strong {

namespace {

PointLookup Build() {
    PointLookup lookup{};
    for (int key = 0; key < kPointKeyCount; ++key) {
        PointShapes shapes;
        for (int line = 0; line < 4; ++line)
            ++shapes.count[(key >> (3 * line)) & 7];
        lookup.value[key] = PointValue(shapes);
        lookup.code[key] = CombinationOf(shapes, false);
        lookup.renju_black_code[0][key] = CombinationOf(shapes, true);
        shapes.forbidding = 1;
        lookup.renju_black_code[1][key] = CombinationOf(shapes, true);
    }
    return lookup;
}

}  // namespace

const PointLookup& ThePointLookup() {
    static const PointLookup lookup = Build();
    return lookup;
}

}  // namespace menrak::strong
