#pragma once

#include <QLabel>
#include <QString>

// Labels whose text changes while the program runs (the status panels, the connection states)
// are read out by assistive technology as their accessible name, which says what the label is,
// and their description, which is the text they show now.

// Gives the label its accessible name; its description follows its text from here on, as long as
// the text is set through SetLabelText.
void NameLabel(QLabel* label, const QString& name);

// Shows text in the label; assistive technology is told that the label's description changed,
// at most ten times a second (see ui/description_pacer.h).
void SetLabelText(QLabel* label, const QString& text);

// Has assistive technology read out the label's text now, as an alert: its description takes
// the text at once, and an alert event names the label.
void AnnounceLabelText(QLabel* label);
