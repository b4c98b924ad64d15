#pragma once
// CCheckFileName: whether a text may be the name of a file or folder the user makes. A refused
// name is reported to the user in a message box owned by the window.
#include <afxwin.h>

class CCheckFileName
{
public:
    enum Result { NameValid = 0, NameEmpty, NameBadCharacter, NameReserved, NameBadEnd, NameTooLong };
    // nFlags 1: the name may hold "\" (a path below the folder). Reports what is wrong.
    static BOOL IsValidName(CWnd* pWnd, LPCTSTR pszName, int nFlags);
    // The check without a message.
    static Result Check(LPCTSTR pszName, int nFlags);
    // The text shown for a refusal (empty for NameValid).
    static CString GetMessage(Result result);
};
