#pragma once
// The add-in server's three choice dialogs as modal windows. With an answer (a script line's
// words) the dialog fills its controls from it and presses its own button, so a script takes
// the path a user's choice takes; without one it waits for the user.
#include <afx.h>
#include <afxcoll.h>

struct CBridgeChoice
{
    CStringArray symbols;   // quote: one or more; K-line and history: one
    int nFreq = 0;
    int nCount = 0;
    CUIntArray fields;      // in the order chosen
};

// The dialog of a kind: 'q' quote (symbols, fields), 'k' K-line (symbol, frequency, count), 'h'
// history (symbol, frequency, count, fields). pAnswer: nullptr for the user, else the script's
// words ("cancel" alone cancels). 1 with the choice when confirmed, 0 when cancelled or when a
// script's answer does not make a valid choice.
int RunBridgeDialog(char chKind, const CStringArray* pAnswer, CBridgeChoice& choice);

// The frequency names of the dialogs' list, codes 1 to 16; nullptr outside.
LPCSTR BridgeFreqLabel(int nCode);
