#pragma once
// CHtmlExternal: what a page shown in a COVHtmlCtrl reaches of its host. The control calls these
// operations for the page's script (window.external, by name or by DISPID = slot) and to pass
// the browser's progress, document-complete and before-navigate events. No data; the slots keep
// this order.
#include <afxwin.h>

class CHtmlExternal
{
public:
    virtual void SetPageInfo(LPCTSTR lpszUrl, LPCTSTR lpszTitle) = 0;                             // 0
    virtual void SetSymbolContext(LPCTSTR lpszArea, LPCTSTR lpszSymbolID, LPCTSTR lpszMode) = 0;  // 1
    virtual void QuerySymbol(LPCTSTR lpszKind, LPCTSTR lpszArg1, LPCTSTR lpszArg2, CString& strResult) = 0; // 2
    virtual void OpenTrendPage(LPCTSTR lpszText, TCHAR chFlag) = 0;                               // 3
    virtual void OpenTechPage(LPCTSTR lpszText, TCHAR chLetter) = 0;                              // 4
    virtual void AddSymbolToGroup(LPCTSTR lpszSymbol, LPCTSTR lpszArg) = 0;                       // 5
    virtual void SetSymbolEntry(LPCTSTR lpszText) = 0;                                            // 6
    virtual void SetTabValues(LPCTSTR lpszFirst, LPCTSTR lpszSecond, LPCTSTR lpszThird) = 0;      // 7
    virtual void GetTabValue(int n, CString& strResult) = 0;                                      // 8
    virtual void SetPrevNext(LPCTSTR lpszPrevious, LPCTSTR lpszNext) = 0;                         // 9
    virtual void GetViewSize(CString& strResult) = 0;                                             // 10
    virtual void OnProgressChange(long nProgress, long nMaximum) = 0;                             // 11
    virtual void OnDocumentComplete(LPCTSTR lpszUrl) = 0;                                         // 12
    virtual void OnBeforeNavigate2(LPCTSTR lpszUrl, DWORD nFlags, LPCTSTR lpszTargetFrameName,
                                   CByteArray& baPostData, LPCTSTR lpszHeaders, BOOL* pbCancel) = 0; // 13
    virtual void IsActiveView(BOOL* pbActive) = 0;                                                // 14
    virtual void ShowSymbolMenu(LPCTSTR lpszSymbol) = 0;                                          // 15
    virtual void SetTabNamedValue(LPCTSTR lpszName, LPCTSTR lpszValue) = 0;                       // 16
    virtual void GetTabNamedValue(LPCTSTR lpszName, CString& strResult) = 0;                      // 17
    virtual void OnWriteLog(LPCTSTR lpszText) = 0;                                                // 18
    virtual void GetHtmlData(LPCTSTR lpszID, LPCTSTR lpszType, LPCTSTR lpszParam, CString& strResult) = 0; // 19
    virtual void AddHtmlData(LPCTSTR lpszID, LPCTSTR lpszType, LPCTSTR lpszParam) = 0;            // 20
    virtual void RemoveHtmlData(LPCTSTR lpszID, LPCTSTR lpszType, LPCTSTR lpszParam) = 0;         // 21
    virtual void ClearHtmlData(LPCTSTR lpszID, LPCTSTR lpszType, LPCTSTR lpszParam) = 0;          // 22

    enum { SlotCount = 23 };
    // The script name of a slot (null outside 0..22) and the slot of a name (-1 when none).
    static LPCTSTR GetSlotName(int nSlot);
    static int FindSlot(LPCTSTR lpszName);

protected:
    ~CHtmlExternal() = default;
};
