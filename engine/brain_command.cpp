#include <iostream>

#include "engine/commands.h"

namespace menrak {

int RunBrain(int, char**) {
    std::cerr << "menrak-engine: 'brain' is not available in this build yet\n";
    return 2;
}

}  // namespace menrak
