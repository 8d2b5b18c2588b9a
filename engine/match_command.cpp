#include <iostream>

#include "engine/commands.h"

namespace menrak {

int RunMatch(int, char**) {
    std::cerr << "menrak-engine: 'match' is not available in this build yet\n";
    return 2;
}

}  // namespace menrak
