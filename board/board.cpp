#include "board/board.h"

#include <algorithm>
#include <iterator>

namespace menrak {

void BoardGrid::Reset() {
    for (auto& column : cells)
        std::fill(std::begin(column), std::end(column), EMPTY);
}

bool BoardGrid::operator==(const BoardGrid& other) const {
    return std::equal(&cells[0][0], &cells[0][0] + kGridSize * kGridSize, &other.cells[0][0]);
}

}  // namespace menrak
