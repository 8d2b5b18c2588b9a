#pragma once

// Where the faces the windows ask for are missing, the nearest installed faces stand in: a
// Traditional Chinese Ming face for "新細明體" and a sans for "System" and "MS Sans Serif" (the
// windows ask for them bold where they should be bold). Call right after the application object
// is made.
void InstallFontSubstitutes();
