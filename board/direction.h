#pragma once

// The eight directions of the screen compass: x grows to the east, y to the south. A line
// through a point has two directions, d and its opposite.

namespace menrak {

struct Direction {
    int dx;
    int dy;
};

namespace dir {
constexpr Direction E{1, 0};
constexpr Direction W{-1, 0};
constexpr Direction S{0, 1};
constexpr Direction N{0, -1};
constexpr Direction SE{1, 1};
constexpr Direction NW{-1, -1};
constexpr Direction NE{1, -1};
constexpr Direction SW{-1, 1};
}  // namespace dir

}  // namespace menrak
