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

// From now on SIGINT, SIGTERM and SIGHUP end every descendant (EndDescendants()) and then the
// program, with status 128 + the signal's number. Call it before any other thread is started:
// the signals are blocked in every thread and taken by a thread of their own. Children must
// unblock them (ChildProcess does).
void EndDescendantsOnSignals();

// Waits for the end when such a signal is ending the program: what was learnt meanwhile (an
// engine that died as it was killed) is not to be reported.
void WaitIfEnding();

}  // namespace menrak
