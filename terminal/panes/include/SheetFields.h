// Number fields of the pane settings pages: an edit with its up-down buddy kept in a range, and
// the range check that tells the user (43520) and puts the focus back into the field.
#pragma once

#include <afxwin.h>

// Gives the up-down control its range and the value clamped into it.
void SetSpinRange(CWnd* pPage, int nSpin, int nLow, int nHigh, int nValue);
// The number in an edit field when it lies in the range; otherwise the box says so, the field
// takes the focus with its text selected and FALSE comes back.
BOOL ReadRangedField(CWnd* pPage, int nID, int nLow, int nHigh, int& nValue);
