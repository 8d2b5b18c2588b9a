#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The results of searched positions, by Zobrist key, in a table whose size is fixed when it is
// made: a new result replaces the old one in its slot when it was searched as deep or the slot
// holds another position. Memory is the size chosen and no more.

namespace menrak::strong {

enum class Bound : std::uint8_t { kNone, kExact, kLower, kUpper };

/// One stored result; 16 bytes.
struct TableEntry {
    std::uint64_t key = 0;
    std::int32_t score = 0;
    std::int16_t move = -1;  // the best cell found, or -1
    std::int8_t depth = 0;
    Bound bound = Bound::kNone;
};
static_assert(sizeof(TableEntry) == 16);

class TranspositionTable {
  public:
    // A table of the largest power of two of entries that fits in bytes (at least 1024 entries).
    explicit TranspositionTable(std::size_t bytes);

    // The entry for key, or nullptr.
    const TableEntry* Find(std::uint64_t key) const;
    void Store(std::uint64_t key, int depth, int score, Bound bound, int move);
    void Clear();

    std::size_t bytes() const { return entries_.size() * sizeof(TableEntry); }

  private:
    std::vector<TableEntry> entries_;
    std::uint64_t mask_ = 0;
};

}  // namespace menrak::strong
