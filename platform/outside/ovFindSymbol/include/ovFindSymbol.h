#pragma once
// ovFindSymbol: the symbol query dialog. The user types a symbol code or name; OK gives the text
// (blanks at the ends removed). Tests answer the dialog by script.
#include <afx.h>

// Runs the query dialog modally over the owner: IDOK with the typed text in strResult, IDCANCEL
// (strResult left alone) when cancelled or nothing was typed. The kind is the caller's (it is
// kept for the script).
int DoQuery(HWND hOwner, LPCSTR pszKind, CString& strResult);

// Scripted answers (tests): each query takes the next one instead of showing the dialog.
void ovFindSymbolPushAnswer(int nResult, LPCSTR pszText);
void ovFindSymbolClearAnswers();
// The kind of the last query and the number of queries since the start.
CString ovFindSymbolLastKind();
int ovFindSymbolQueryCount();
