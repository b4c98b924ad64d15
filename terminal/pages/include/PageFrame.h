// What the page windows need of the main frame that holds them: its list of child frames and the
// active one, its symbol entry, its dialogs and messages, opening addresses. The pages layer owns
// this interface; the main frame implements it.
#pragma once

#include <afxwin.h>

class CChildFrame;
class CovDoc;

class IPageFrame
{
public:
    // The id of the active child frame, -1 when none.
    virtual int GetActiveChildID() const = 0;
    virtual void SetActiveChildID(int nID) = 0;
    virtual void AddChildFrame(CChildFrame* pFrame) = 0;
    virtual void RemoveChildFrame(CChildFrame* pFrame) = 0;
    virtual CChildFrame* FindChildFrame(int nID) const = 0;
    // Activates the child frame of that id; TRUE when done or already active.
    virtual BOOL ActivateChildFrame(int nID, BOOL bRedraw, BOOL bUpdate) = 0;
    // The active view of the active child frame, or null.
    virtual CView* GetActivePageView() = 0;
    // Opens an address into the child frame of that id (-1: the active one); the document, or
    // null with the error recorded.
    virtual CovDoc* OpenInChild(LPCTSTR pszAddress, int nChildID, int nFlags) = 0;
    virtual BOOL OpenUrl(LPCTSTR pszAddress, int nFlags) = 0;
    virtual void PlayBusyAnimation(BOOL bPlay) = 0;
    // Message nMsgID with the path and the recorded error's text.
    virtual int ShowFileError(UINT nMsgID, LPCTSTR pszPath, UINT nType = MB_OK | MB_ICONEXCLAMATION) = 0;
    virtual void SetTradeLogin(LPCTSTR pszAccount, LPCTSTR pszPassword) = 0;
    // The flag the report views answer when asked whether they take typed symbols.
    virtual int GetReportTyping() const = 0;
    virtual void SetReportTyping(int nOn) = 0;
    virtual void StopPendingTimer() = 0;
    virtual void PutSymbolText(LPCTSTR pszText, BOOL bFocus) = 0;
    virtual BOOL AskSavePagePath(CString& strPath, BOOL& bSystemPage) = 0;
    virtual BOOL AskSaveLayoutPath(CString& strPath) = 0;
    // The recently shown pages take the document; TRUE when added.
    virtual BOOL AddRecentPage(CovDoc* pDoc) = 0;
    // The first entry of the trading node of the module catalogue (the trading tabs' home).
    virtual CString GetTradeHomeAddress() = 0;

    // The query report windows' state, one set per main frame: the verified order account, the
    // fills display mode (0-3), the report colour scheme (1 light, 0 dark), the verified and
    // split flags and the report symbol. A frame without them answers empty values.
    virtual BOOL GetTradeLogin(CString& strAccount, CString& strPassword) const
    {
        strAccount.Empty();
        strPassword.Empty();
        return FALSE;
    }
    virtual int GetFillsDisplayMode() const { return 0; }
    virtual void SetFillsDisplayMode(int /*nMode*/) {}
    virtual int GetReportScheme() const { return 1; }
    virtual int IsReportVerified() const { return 0; }
    virtual void SetReportVerified(int /*nFlag*/) {}
    virtual int IsReportSplit() const { return 0; }
    virtual void SetReportSplit(int /*nFlag*/) {}
    virtual CString GetReportSymbol() const { return CString(); }
    virtual void SetReportSymbol(LPCTSTR /*pszSymbol*/) {}
    // The active view's symbol (and list) added to a link as its ";PG," parameter; FALSE, the
    // link unchanged, when the link takes none.
    virtual BOOL AppendViewParams(CString& /*strLink*/) { return FALSE; }

protected:
    ~IPageFrame() = default;
};

// The main frame that holds the window (its top-level frame), or null.
IPageFrame* GetPageFrameOf(const CWnd* pWnd);

// At most 2047 characters of the text canonicalise (browser mode) and split into URL parts.
BOOL IsValidUrl(LPCTSTR pszText);
// Application modes 1, 2 and 4 see the match reports; so does a process without application.
BOOL IsMatchReportAppMode(int nAppMode);
// FALSE only for pane mode 14 (the match report) while the application mode is 0 or 4; TRUE
// without an application.
BOOL IsPaneModeAllowed(int nMode);
