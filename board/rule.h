#pragma once

// The rules a game of five in a row can be played by, numbered as tournament managers number them.

namespace menrak {

enum class Rule { kFreestyle = 0, kStandard = 1, kRenju = 4 };

}  // namespace menrak
