#pragma once

#include <bit>
#include <cassert>
#include <cstdint>

#include "board/board.h"

namespace menrak {

// A point's number in scan order: x outer, y inner, so (4, 4) is 0, (4, 5) is 1 and (22, 22) is
// 360. Ascending numbers are the order in which every scan of the board visits the points.
constexpr int PointIndex(int x, int y) {
    return (x - kFirstPoint) * kPointsPerSide + (y - kFirstPoint);
}
constexpr int PointX(int point) {
    return kFirstPoint + point / kPointsPerSide;
}
constexpr int PointY(int point) {
    return kFirstPoint + point % kPointsPerSide;
}

// A set of playable points as 361 bits: "the first point of a scan that passes" is the lowest
// bit, and "how many pass before this one" a few population counts. The bits above the last
// point (361..383) are always 0, which First, ForEach and the counts rely on; only points
// 0..360 go in and out, which debug builds assert.
struct PointSet {
    static constexpr int kWords = (kPointCount + 63) / 64;
    std::uint64_t words[kWords] = {};

    void Set(int point) {
        assert(IsPoint(point));
        words[point >> 6] |= Bit(point);
    }
    void Clear(int point) {
        assert(IsPoint(point));
        words[point >> 6] &= ~Bit(point);
    }
    bool Test(int point) const {
        assert(IsPoint(point));
        return (words[point >> 6] & Bit(point)) != 0;
    }

    // The number of points in the set.
    int Count() const {
        int n = 0;
        for (int w = 0; w < kWords; ++w)
            n += std::popcount(words[w]);
        return n;
    }

    bool operator==(const PointSet&) const = default;

    // The lowest point of the set, or -1 when it is empty.
    int First() const {
        for (int w = 0; w < kWords; ++w) {
            if (words[w] != 0) return w * 64 + std::countr_zero(words[w]);
        }
        return -1;
    }

    // How many points of the set come before point in scan order.
    int CountBelow(int point) const {
        assert(IsPoint(point));
        int n = 0;
        const int last = point >> 6;
        for (int w = 0; w < last; ++w)
            n += std::popcount(words[w]);
        return n + std::popcount(words[last] & (Bit(point) - 1));
    }

    PointSet& operator|=(const PointSet& other) {
        for (int w = 0; w < kWords; ++w)
            words[w] |= other.words[w];
        return *this;
    }

    PointSet& operator&=(const PointSet& other) {
        for (int w = 0; w < kWords; ++w)
            words[w] &= other.words[w];
        return *this;
    }

    // The points of this set that are not in other.
    PointSet Without(const PointSet& other) const {
        PointSet result;
        for (int w = 0; w < kWords; ++w)
            result.words[w] = words[w] & ~other.words[w];
        return result;
    }

    bool Intersects(const PointSet& other) const {
        std::uint64_t common = 0;
        for (int w = 0; w < kWords; ++w)
            common |= words[w] & other.words[w];
        return common != 0;
    }

    // Calls visit(point) for every point of the set in scan order. It walks a copy, so visit may
    // change the set it came from.
    template <typename Visit>
    void ForEach(Visit visit) const {
        const PointSet copy = *this;
        for (int w = 0; w < kWords; ++w) {
            std::uint64_t bits = copy.words[w];
            while (bits != 0) {
                visit(w * 64 + std::countr_zero(bits));
                bits &= bits - 1;
            }
        }
    }

  private:
    static constexpr std::uint64_t Bit(int point) { return std::uint64_t{1} << (point & 63); }
    static constexpr bool IsPoint(int point) { return point >= 0 && point < kPointCount; }
};

}  // namespace menrak
