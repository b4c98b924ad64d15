// Opener of external addresses (links, F1 help and the help pages): ohttp and ohttps addresses
// open in the system web browser; other schemes are not taken.
#pragma once

#include <afxwin.h>

// TRUE when the text is an ohttp or ohttps address, which was then handed to a new browser
// instance (also when no browser could be made): without a qualifier a visible window titled
// with the program's name; with one, a hidden instance navigates the window of that name and
// quits.
BOOL OpenExternalAddress(LPCTSTR pszAddress);
