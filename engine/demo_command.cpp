#include <iostream>

#include "engine/commands.h"

namespace menrak {

int RunDemo(int, char**) {
    std::cerr << "menrak-engine: 'demo' is not available in this build yet\n";
    return 2;
}

}  // namespace menrak
