/*
 * Pins down which texts convert to an int and which throw, along with the exact message of the
 * exception.
 */
#include "net/text_to_int.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace menrak {
namespace {

TEST(TextToInt, AcceptsOptionallySignedDecimals) {
    // The lowest int is written as a subtraction because 2147483648 alone does not fit an int.
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"0", 0},
        {"5000", 5000},
        {"+80", 80},
        {"-1", -1},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextToInt(c.text), c.value) << c.text;
}

TEST(TextToInt, RejectsAnythingElseNamingTheText) {
    for (const char* text : {"abc", "", "12a", " 12", "12 ", "+", "-", "1.5", "0x10", "$10",
                             "2147483648", "-2147483649", "99999999999999999999", "１２"}) {
        // Returning normally reaches ADD_FAILURE; an exception of an unrelated type escapes the
        // catch and fails the test too.
        try {
            TextToInt(QString::fromUtf8(text));
            ADD_FAILURE() << "accepted " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), "'" + std::string(text) + "' is not a valid integer value");
        }
    }
}

}  // namespace
}  // namespace menrak
