/*
 * Feeds short opening files to ReadOpenings through a string stream and checks either the stones
 * it returns or the message it gives. Each row of the table sets a board size, a rule and one
 * expected outcome. For a good file, Written turns the points back into text so that whole
 * openings compare as strings; for a refused one, nothing may be returned and the error string
 * must say why.
 */
#include "engine/openings.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace menrak {
namespace {

std::string Written(const std::vector<ProtocolPoint>& opening) {
    std::string text;
    for (const ProtocolPoint& point : opening)
        text += FormatPoint(point) + " ";
    return text;
}

TEST(ReadOpenings, PlacesStonesFromTheCentreAndRefusesWhatCannotBePlayed) {
    struct Case {
        const char* text;
        int size;
        Rule rule;
        std::vector<std::string> openings;  // each as "x,y x,y ", when the file is good
        const char* error = "";
    };
    // Files count from the centre, size / 2 on both axes, and results from the corner. On 15 the
    // centre is 7, so -1,1 becomes 6,8; on 5 it is 2, so 3,0 would land on column 5, one past the
    // last.
    const std::vector<Case> cases = {
        {"0,0, 1,1, -1,1\n# a remark\n\n 2 , -3 \r\n",
         15,
         Rule::kFreestyle,
         {"7,7 8,8 6,8 ", "9,4 "}},
        {"0,0\n", 20, Rule::kFreestyle, {"10,10 "}},
        {"-2,-2, 2,2\n", 5, Rule::kFreestyle, {"0,0 4,4 "}},
        {"3,0\n", 5, Rule::kFreestyle, {}, "line 1: the stone 3,0 lies off the 5x5 board"},
        {"0,0\n0,0, 0,0\n", 15, Rule::kFreestyle, {}, "line 2: the stone 0,0 is on a taken point"},
        {"0,0, 1,1,\n", 15, Rule::kFreestyle, {}, "line 1: '0,0, 1,1,' is not a list of x,y"},
        {"0,0 1,1\n", 15, Rule::kFreestyle, {}, "line 1: '0,0 1,1' is not a list of x,y"},
        {"# nothing\n", 15, Rule::kFreestyle, {}, "no opening in the file"},
        {"0,0,5,5, 1,0,5,6, 2,0,5,7, 3,0,5,4, 4,0\n",
         15,
         Rule::kFreestyle,
         {},
         "line 1: the stone 4,0 makes a five"},
        // Black's last stone is a double three in renju, and nothing in free-style.
        {"0,0,5,5, 2,0,5,6, 1,-1,5,7, 1,1,5,4, 1,0\n",
         15,
         Rule::kFreestyle,
         {"7,7 12,12 9,7 12,13 8,6 12,14 8,8 12,11 8,7 "}},
        {"0,0,5,5, 2,0,5,6, 1,-1,5,7, 1,1,5,4, 1,0\n",
         15,
         Rule::kRenju,
         {},
         "line 1: the stone 1,0 is forbidden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::istringstream in(c.text);
        std::string error;
        const auto openings = ReadOpenings(in, c.size, c.rule, error);
        if (std::string(c.error).empty()) {
            ASSERT_TRUE(openings) << error;
            std::vector<std::string> written;
            for (const auto& opening : *openings)
                written.push_back(Written(opening));
            EXPECT_EQ(written, c.openings);
        } else {
            EXPECT_FALSE(openings);
            // The table holds only the start of each message, so text after it may change freely.
            EXPECT_TRUE(error.starts_with(c.error)) << error;
        }
    }
}

}  // namespace
}  // namespace menrak
