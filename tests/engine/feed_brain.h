#pragma once

#include <string>
#include <vector>

#include "engine/brain_protocol.h"

namespace menrak {

// Hands the protocol handler each line in turn and gathers every answer it gives.
inline std::vector<std::string> Feed(BrainProtocol& brain, const std::vector<std::string>& lines) {
    std::vector<std::string> answers;
    for (const std::string& line : lines) {
        for (std::string& answer : brain.Handle(line))
            answers.push_back(std::move(answer));
    }
    return answers;
}

}  // namespace menrak
