#pragma once

#include <string>

namespace menrak {

// Writes line and a line end to fd, all of it, at once: the other side waits for it. False when
// the other side has gone away.
bool WriteLine(int fd, const std::string& line);

}  // namespace menrak
