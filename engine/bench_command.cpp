#include <iostream>

#include "engine/commands.h"

namespace menrak {

int RunBench(int, char**) {
    std::cerr << "menrak-engine: 'bench' is not available in this build yet\n";
    return 2;
}

}  // namespace menrak
