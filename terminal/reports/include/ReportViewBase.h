#pragma once
// CReportViewBase: the report windows' and views' shared helpers. Each takes the asking window
// and works on the main frame that holds it.
#include <afxwin.h>

class CReportViewBase
{
public:
    // The verified order account of the main frame, then the order-report service's server text
    // and record text (the record's own for key 0, else the entry of that key) while logged in;
    // 0 without a main frame or quote-data manager, else 1 (the texts stay when unread).
    static int GetAccountInfo(CWnd* pWnd, CString& strServerText, CString& strRecordText, CString& strAccount,
                              CString& strPassword, int nKey);
    // The message of a failed query: the type's (1, 2, 5), then the code's (7-11, answer 0);
    // any other code answers 1.
    static int ShowQueryError(CWnd* pWnd, int nType, int nCode);
    static void LoadFontFaces(CString& strText, CString& strDigits);
    static int GetFontSize() { return 15; }
    // The main frame's flags and report symbol (0 and empty without a main frame).
    static int IsVerified(CWnd* pWnd);
    static void SetVerified(CWnd* pWnd, int nFlag);
    static int IsSplit(CWnd* pWnd);
    static void SetSplit(CWnd* pWnd, int nFlag);
    static int GetReportSymbol(CWnd* pWnd, CString& strSymbol);
};
