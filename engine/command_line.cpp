#include "engine/command_line.h"

#include <charconv>
#include <ctime>
#include <iostream>

#ifndef MENRAK_VERSION
#define MENRAK_VERSION "0"
#endif

namespace menrak {

CLI::Validator WholeNumber() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            std::size_t digits = 0;
            bool negative = false;
            if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
                negative = text[0] == '-';
                digits = 1;
            }
            const bool all_digits =
                digits < text.size() &&
                text.find_first_not_of("0123456789", digits) == std::string::npos;
            if (!all_digits) return "'" + text + "' is not a whole number";
            // CLI11 reads "010" as octal: hand it the number without a sign or leading zeros.
            const std::size_t first = text.find_first_not_of('0', digits);
            const std::string magnitude = first == std::string::npos ? "0" : text.substr(first);
            text = (negative && magnitude != "0" ? "-" : "") + magnitude;
            return {};
        },
        "", "");
}

CLI::Validator WithinRange(NumberRange range) {
    return CLI::Validator(
        [range](std::string& text) -> std::string {
            long long value = 0;
            const auto [end, fault] =
                std::from_chars(text.data(), text.data() + text.size(), value);
            if (fault == std::errc() && end == text.data() + text.size() && value >= range.low &&
                value <= range.high) {
                return {};
            }
            return text + " is not in " + std::to_string(range.low) + ".." +
                   std::to_string(range.high);
        },
        "", "");
}

CLI::Option* AddSeedOption(CLI::App& command, std::uint32_t& seed) {
    seed = static_cast<std::uint32_t>(std::time(nullptr));
    return AddNumberOption(command, "--seed", "N", seed, kSeedRange, "seed of the random source",
                           "the time in seconds");
}

CLI::Option* AddDepthOption(CLI::App& command, int& depth) {
    return AddNumberOption(command, "--depth", "D", depth, kDepthRange,
                           "depth of the search; the levels are 2, 3 and 4");
}

std::string Wrapped(std::string_view text, std::size_t width) {
    std::string out;
    for (;;) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.starts_with(' ')) {
            while (line.size() > width) {
                std::size_t cut = line.rfind(' ', width);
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
                             "input and output."),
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
        for (const CLI::App* command : program.get_subcommands())
            name += " " + command->get_name();
        std::cerr << name << ": " << error.what() << "\nTry '" << name << " --help'.\n";
        return 2;
    }
    return status;
}

}  // namespace menrak
