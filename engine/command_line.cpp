/*
 * Builds the CLI11 parser of the program and turns its outcome into an exit status. RunEngine
 * creates the parser and lets each command file add its subcommand; parsing then both fills the
 * options and runs the chosen command, whose callback writes the status. The shared options carry
 * their checks with them, so a bad number becomes a parse error, reported in the same place as a
 * fault that a running command throws.
 */
#include "engine/command_line.h"

#include <ctime>
#include <iostream>
#include <optional>

#include "engine/whole_number.h"

#ifndef MENRAK_VERSION
#define MENRAK_VERSION "0"
#endif

namespace menrak {

CLI::Validator WholeNumber() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (ParseWholeNumber(text)) return {};
            return "'" + text +
                   "' is no number as this program reads one: decimal digits, '-' before a "
                   "number below 0, no '+' and no leading zero";
        },
        "", "");
}

CLI::Validator WithinRange(NumberRange range) {
    return CLI::Validator(
        [range](std::string& text) -> std::string {
            const std::optional<long long> value = ParseWholeNumber(text);
            // Text that is no number is refused here as well, so an empty result is never read.
            // Both ends of the range pass: with 0..9, 9 is accepted and 10 is not.
            if (value && *value >= range.low && *value <= range.high) return {};
            return text + " is not in " + std::to_string(range.low) + ".." +
                   std::to_string(range.high);
        },
        "", "");
}

CLI::Option* AddSeedOption(CLI::App& command, std::uint32_t& seed) {
    // Set before the option is added, so that the time stays in place when --seed is not given.
    seed = static_cast<std::uint32_t>(std::time(nullptr));
    return AddNumberOption(command, "--seed", "N", seed, kSeedRange, "seed of the random source",
                           "the time in seconds");
}

CLI::Option* AddDepthOption(CLI::App& command, int& depth) {
    return AddNumberOption(command, "--depth", "D", depth, kDepthRange,
                           "depth of the search; the levels are 2, 3 and 4; a move can take "
                           "seconds at depth 6 and minutes from depth 7");
}

std::string Wrapped(std::string_view text, std::size_t width) {
    std::string out;
    for (;;) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.starts_with(' ')) {
            while (line.size() > width) {
                // The search includes the position at width, so a space right after width
                // characters still counts: at width 5, "abcde fgh" is cut into "abcde" and "fgh".
                std::size_t cut = line.rfind(' ', width);
                // A first word longer than width is not split: the cut moves to the first space
                // after it, and without any space the line stays whole.
                if (cut == std::string_view::npos || cut == 0) cut = line.find(' ');
                if (cut == std::string_view::npos) break;
                out.append(line.substr(0, cut)) += '\n';
                line.remove_prefix(cut + 1);
            }
        }
        out.append(line);
        if (end == std::string_view::npos) return out;
        out += '\n';
        text.remove_prefix(end + 1);
    }
}

void UsageFault(const std::string& message) {
    throw CLI::ValidationError(message);
}

int RunEngine(int argc, const char* const* argv) {
    CLI::App program(Wrapped("The computer player of Menrak without a window. With no command it "
                             "speaks the Gomoku engine protocol of tournament managers on standard "
                             "input and output. Numbers, in options and in the protocol alike, are "
                             "decimal digits with '-' before a number below 0 and no leading zero: "
                             "0, 7, -1; not +3, 007 or -0."),
                     "menrak-engine");
    program.set_version_flag("--version", "menrak-engine " MENRAK_VERSION,
                             "print the version of the game and exit");
    program.require_subcommand(0, 1);
    int status = 0;
    AddSearchCommand(program, status);
    AddDemoCommand(program, status);
    AddBenchCommand(program, status);
#ifdef MENRAK_PROTOCOL
    AddMatchCommand(program, status);
    AddProtocolMode(program, status);
#else
    // Without the protocol mode a command is needed.
    program.require_subcommand(1);
#endif
    try {
        program.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0) return program.exit(error);  // --help, --version
        std::string name = program.get_name();
        // Adds the command that was parsed, so that a fault in the options of match points to
        // 'menrak-engine match --help'.
        for (const CLI::App* command : program.get_subcommands())
            name += " " + command->get_name();
        std::cerr << name << ": " << error.what() << "\nTry '" << name << " --help'.\n";
        return 2;
    }
    return status;
}

}  // namespace menrak
