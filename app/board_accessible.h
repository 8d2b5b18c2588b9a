#pragma once

class QAccessibleInterface;
class TBoardPicture;

// What assistive technology sees of the board picture: the board, named and described by the
// main window (the last move pair and the result), with one child, the point under the keyboard
// cursor, named by what it holds ("10,10 empty", "10,10 black"). The child has the focus whenever
// the board has it, so a screen reader says where Space would play as the cursor moves.

// Makes every board picture come with this interface; installed once, whatever the calls.
void InstallBoardAccessible();

// The interface of the point under board's cursor, or nullptr when Qt gives the board none.
QAccessibleInterface* CursorPointInterface(TBoardPicture* board);
