#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>
#include <string_view>

// The command line of menrak-engine, on CLI11: each command file adds its subcommand with its
// options, its help and what it runs; the options that several commands share are added here, so
// that each has one name, one range and one help text.

namespace menrak {

// An inclusive range of whole numbers for an option, shown in its help.
struct NumberRange {
    long long low;
    long long high;
};

// The depth of a search in `search`, `demo` and `bench`: 0 searches nothing (no point), the
// levels are 2, 3 and 4, and each step deeper costs ten to a hundred times more.
inline constexpr NumberRange kDepthRange{0, 9};
inline constexpr NumberRange kSeedRange{0, 4294967295LL};

// The checks of a number option, in this order: the text is a whole number as ParseWholeNumber
// reads it (as the protocol reads one), then it lies in range.
CLI::Validator WholeNumber();
CLI::Validator WithinRange(NumberRange range);

// Adds option (such as "--depth") taking such a number into value. The help shows value_name,
// the range, and as the default value's starting value or else default_text.
template <typename T>
CLI::Option* AddNumberOption(CLI::App& command, const std::string& option,
                             const std::string& value_name, T& value, NumberRange range,
                             const std::string& help, const std::string& default_text = "") {
    const std::string shown = default_text.empty() ? std::to_string(value) : default_text;
    return command
        .add_option(option, value,
                    help + " (" + std::to_string(range.low) + ".." + std::to_string(range.high) +
                        ", default " + shown + ")")
        ->type_name(value_name)
        ->transform(WholeNumber())
        ->check(WithinRange(range));
}

// --seed N: the seed of the random source; by default the current time in seconds.
CLI::Option* AddSeedOption(CLI::App& command, std::uint32_t& seed);

// --depth D in kDepthRange, starting at value's value.
CLI::Option* AddDepthOption(CLI::App& command, int& depth);

// text with each of its lines broken between words to at most width characters, for the help
// texts, which CLI11 prints as they are. Indented lines (examples of output) are left whole.
std::string Wrapped(std::string_view text, std::size_t width = 96);

// Parses the command line and runs the command it names: the exit status of the program. Help
// and --version print to standard output with status 0; a usage error prints what is wrong and
// where the help is to standard error, with status 2.
int RunEngine(int argc, const char* const* argv);

// The command files register here. Each returns its subcommand; its run leaves the program's
// exit status in status.
CLI::App* AddSearchCommand(CLI::App& program, int& status);
CLI::App* AddDemoCommand(CLI::App& program, int& status);
CLI::App* AddBenchCommand(CLI::App& program, int& status);
#ifdef MENRAK_PROTOCOL
CLI::App* AddMatchCommand(CLI::App& program, int& status);
// The Gomoku engine protocol on standard input and output: the program's own options, used
// when no subcommand is given.
void AddProtocolMode(CLI::App& program, int& status);
#endif

// Throws the error that reports a usage fault found after parsing, such as a board file that
// cannot be read: it is told like any other and gives status 2.
[[noreturn]] void UsageFault(const std::string& message);

}  // namespace menrak
