// The font lists of the pane settings pages: the size list and the text and digit face lists,
// filled from the font manager and set from, or read into, a pane's settings.
#pragma once

#include <afxwin.h>

class CModeData;

// Fills the size list with the size steps and both face lists with every installed face, and
// selects the settings' size and faces (an empty face, or one no entry starts with, selects the
// built-in face of its kind). A page without a digit face passes 0 for it.
void LoadPaneFontLists(CWnd* pPage, UINT nSize, UINT nTextFace, UINT nDigitFace, const CModeData& data);
// The size and the selected faces into the settings (a list without a selection gives the empty
// face).
void SavePaneFontLists(CWnd* pPage, UINT nSize, UINT nTextFace, UINT nDigitFace, CModeData& data);
// The selected faces alone into the settings (the size is taken where it is chosen).
void SavePaneFaceLists(CWnd* pPage, UINT nTextFace, UINT nDigitFace, CModeData& data);
// The size chosen in the size list into the settings (when the list is there).
void TakeChosenFontSize(CWnd* pPage, UINT nSize, CModeData& data);
