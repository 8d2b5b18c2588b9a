#include <cstdint>
#include <iostream>
#include <memory>
#include <string>

#include "board/five.h"
#include "engine/command_line.h"
#include "game/game.h"
#include "game/game_view.h"

namespace menrak {

namespace {

// A demo needs a search: at depth 0 nothing would be searched and no game played. A whole game
// takes about a second at depth 4 and 20 s to a minute at depth 5; one at depth 6 took a quarter of
// an hour, so the demo stops at 5.
constexpr NumberRange kDemoDepthRange{1, 5};

// Draws nothing: it writes each stone as the game places it, at once, also into a pipe or a
// file, so that a long demo shows how far it is.
class StonePrinter : public NullView {
  public:
    explicit StonePrinter(std::ostream& out) : out_(out) {}

    void StonePlaced(int x, int y, int side) override {
        out_ << (side == BLACK ? 'b' : 'w') << ' ' << x - kFirstPoint << ',' << y - kFirstPoint
             << '\n'
             << std::flush;
    }

  private:
    std::ostream& out_;
};

int RunDemo(std::uint32_t seed, int depth) {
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

}  // namespace

CLI::App* AddDemoCommand(CLI::App& program, int& status) {
    CLI::App* command =
        program.add_subcommand("demo", "play the computer against itself and print every stone");
    command->footer(Wrapped(
        "Plays the window's demo without a window: black opens one point right of and below the "
        "centre, then the computer plays white and black in turn until a five or a full board. "
        "Prints every stone on its own line, 'b C,R' or 'w C,R' (0-based column and row, the "
        "opening stone first), then\n"
        "  result=white|black|draw nodes=N\n"
        "where N is the number of search calls of the whole demo."));
    auto seed = std::make_shared<std::uint32_t>();
    auto depth = std::make_shared<int>(2);
    AddSeedOption(*command, *seed);
    AddNumberOption(*command, "--depth", "D", *depth, kDemoDepthRange,
                    "depth of the search; the levels are 2, 3 and 4; a game takes about 1 s at "
                    "depth 4 and 20 s to a minute at depth 5");
    command->callback([seed, depth, &status] { status = RunDemo(*seed, *depth); });
    return command;
}

}  // namespace menrak
