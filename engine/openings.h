#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "board/rule.h"
#include "engine/protocol_text.h"

namespace menrak {

// A file of openings for `match`: one opening a line, its stones black's first and then
// alternately, each "x,y" counted from the centre of the board (column and row size / 2,
// rounded down), x to the right and y downwards, all numbers separated by commas:
//   0,0, 1,1, -1,1
// Blank lines and lines starting with '#' are passed over.

// The openings of in, as points on a size x size board. On a fault (a line that is not of this
// form, a stone off the board or on a taken point, one that wins or is forbidden under rule, or
// no opening at all) says in error where it is ("line 3: ...") and returns none.
std::optional<std::vector<std::vector<ProtocolPoint>>> ReadOpenings(std::istream& in, int size,
                                                                    Rule rule, std::string& error);

}  // namespace menrak
