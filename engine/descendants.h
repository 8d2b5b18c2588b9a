#pragma once

// What the referee does so that no process an engine started outlives the game: engines may
// start programs that leave their process group or their session, or orphan them.

namespace menrak {

// Makes this process the one that adopts its orphaned descendants (Linux; elsewhere does
// nothing and returns false), so that EndDescendants() still finds them.
bool BecomeSubreaper();

// Kills every descendant of this process and reaps what becomes of them, round after round,
// until none is left or a second has passed; returns how many were killed. Only for when no
// child is meant to be running any more. Does nothing where the process table cannot be read.
int EndDescendants();

}  // namespace menrak
