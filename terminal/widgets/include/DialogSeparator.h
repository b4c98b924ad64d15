// The etched separator line of a dialog: drawn across the vertical middle of a hidden placeholder
// control, from its left edge to 7 dialog units short of the dialog's right edge.
#pragma once

#include <afxwin.h>

// FALSE when the dialog has no such control.
BOOL DrawDialogSeparator(CDC* pDC, CWnd* pDialog, UINT nPlaceID);
// The line's rectangle (two pixels high) in the dialog's client coordinates.
BOOL GetDialogSeparatorRect(CWnd* pDialog, UINT nPlaceID, CRect& rc);
