#include "strong/transposition_table.h"

namespace menrak::strong {

TranspositionTable::TranspositionTable(std::size_t bytes) {
    std::size_t count = 1024;
    while (count * 2 * sizeof(TableEntry) <= bytes)
        count *= 2;
    entries_.resize(count);
    mask_ = count - 1;
}

const TableEntry* TranspositionTable::Find(std::uint64_t key) const {
    const TableEntry& entry = entries_[key & mask_];
    return entry.key == key && entry.bound != Bound::kNone ? &entry : nullptr;
}

void TranspositionTable::Store(std::uint64_t key, int depth, int score, Bound bound, int move) {
    TableEntry& entry = entries_[key & mask_];
    if (entry.key == key && entry.depth > depth && bound != Bound::kExact) return;
    entry.key = key;
    entry.score = score;
    entry.move = static_cast<std::int16_t>(move);
    entry.depth = static_cast<std::int8_t>(depth);
    entry.bound = bound;
}

void TranspositionTable::Clear() {
    for (TableEntry& entry : entries_)
        entry = TableEntry{};
}

}  // namespace menrak::strong
