#include <ctime>
#include <iostream>
#include <string>

#include "board/five.h"
#include "engine/commands.h"
#include "engine/options.h"
#include "game/game.h"
#include "game/game_view.h"

namespace menrak {

namespace {

constexpr const char* kDemoUsage =
    "usage: menrak-engine demo [--seed N] [--depth D]\n"
    "\n"
    "Plays the window's demo without a window: black opens one point right of and below the\n"
    "centre, then the computer plays white and black in turn until a five or a full board.\n"
    "Prints every stone on its own line, 'b C,R' or 'w C,R' (0-based column and row, the\n"
    "opening stone first), then\n"
    "  result=white|black|draw nodes=N\n"
    "where N is the number of search calls of the whole demo.\n"
    "\n"
    "  --seed N     seed of the random source, 0..4294967295 (default: the time in seconds)\n"
    "  --depth D    depth of every search, 1..9 (default 2; the levels are 2, 3 and 4)\n";

int UsageError(const std::string& message) {
    return ReportUsageError("menrak-engine demo", message);
}

// Draws nothing: it writes each stone as the game places it.
class StonePrinter : public NullView {
  public:
    explicit StonePrinter(std::ostream& out) : out_(out) {}

    void DrawStone(int x, int y, int, int side) override {
        out_ << (side == BLACK ? 'b' : 'w') << ' ' << x - kFirstPoint << ',' << y - kFirstPoint
             << '\n';
    }

  private:
    std::ostream& out_;
};

}  // namespace

int RunDemo(int argc, char** argv) {
    std::uint32_t seed = static_cast<std::uint32_t>(std::time(nullptr));
    int depth = 2;
    for (int i = 0; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            std::cout << kDemoUsage;
            return 0;
        }
        if (option != "--seed" && option != "--depth") {
            return UsageError("unknown option '" + option + "'");
        }
        if (i + 1 >= argc) return UsageError(option + " needs a value");
        const std::string value = argv[++i];
        if (option == "--seed") {
            const auto parsed = ParseUint32(value);
            if (!parsed)
                return UsageError("--seed takes a number 0..4294967295, not '" + value + "'");
            seed = *parsed;
        } else {
            const auto parsed = ParseInt(value, 1, 9);
            if (!parsed) return UsageError("--depth takes a number 1..9, not '" + value + "'");
            depth = *parsed;
        }
    }

    StonePrinter view(std::cout);
    Game game(view);
    game.Start(seed);
    game.SetSearchDepth(depth);
    game.Demo();

    const BoardGrid& board = game.Board();
    const char* result = HasFive(board, WHITE) ? "white" : HasFive(board, BLACK) ? "black" : "draw";
    std::cout << "result=" << result << " nodes=" << game.state().NodeCount << std::endl;
    return 0;
}

}  // namespace menrak
