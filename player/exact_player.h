#pragma once

#include "ai/search.h"
#include "ai/search_context.h"
#include "player/player.h"

namespace menrak::player {

// Levels 1 to 3: the exact search at the request's depth, on 19 x 19 free-style. It keeps its
// random source and counters from one request to the next, so a game's draws carry on from move
// to move as they always have.
class ExactPlayer : public Player {
  public:
    using SearchFunction = TSearchResult (*)(SearchContext&, int side, int depth);

    // search: the form of the search, SearchMove unless a benchmark times the reference.
    explicit ExactPlayer(SearchFunction search = SearchMove) : search_(search) {}

    bool Plays(const Position& position) const override { return position.IsStandardBoard(); }
    Result Play(const Request& request) override;

    // The random source, NodeCount (counted on from where its owner last set it), the
    // evaluations and the depth of the last search.
    SearchContext& context() { return context_; }
    const SearchContext& context() const { return context_; }

  private:
    SearchFunction search_;
    SearchContext context_;
};

}  // namespace menrak::player
