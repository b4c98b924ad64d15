// CPageViewWnd: the page view, the content window of a page address: the page's cells.
#pragma once

#include "ChildViewWnd.h"

class CPageRecord;

// Symbol change (wParam, lParam as the sender gives them) and symbol request, sent by the view.
#define WM_OVK_SYMBOLCHANGE 0x601
#define WM_OVK_SYMBOLREQUEST 0x602

class CPageViewWnd : public CChildViewWnd
{
    DECLARE_DYNCREATE(CPageViewWnd)
public:
    CPageViewWnd();
    ~CPageViewWnd() override;

    // The page record of the document, or null.
    CPageRecord* GetPageRecord() const;
    // The frame and pane of the active cell; null while the page shows none.
    virtual CWnd* GetActiveCellFrame() const;
    virtual CWnd* GetActivePane() const;
    // With bAskPane, the active pane's answer; without, whether there is an active pane.
    virtual BOOL AcceptSymbol(LPCTSTR pszSymbol, BOOL bAskPane);
    // The active pane's answer; TRUE without one.
    virtual BOOL ResolveTypedCode(LPCTSTR pszText, BOOL& bHandled);
    // The active cell's record belongs to a sync group.
    BOOL IsActiveCellSynced() const;
    virtual BOOL IsZoomed() const;
    // The page record's lock.
    BOOL IsLocked() const;
    // The document's link query handed to the active cell (and its sync group); the part from
    // ";PG," on is the page's own.
    virtual void ApplyPageParam();

protected:
    afx_msg LRESULT OnSymbolChange(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSymbolRequest(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
