#pragma once
// What the news split window and its children ask of the news pane that holds them: its list and
// settings, the detail shown or hidden, the focus moved between the parts, the page marked
// modified. The pane implements it; the windows find it up their parent chain.
#include "NewsPaneHost.h"

class CNewsModeData;

class INewsChildHost : public INewsPaneHost
{
public:
    // The pane's settings of mode 11; null without.
    virtual CNewsModeData* GetNewsModeData() = 0;
    // Shows an item of the current list in the detail (forced or as the pin allows).
    virtual void ShowNewsItem(int nIndex, BOOL bForce) = 0;
    // 1: the headline list takes the focus; 4: the detail takes it. TRUE when it acted.
    virtual BOOL FocusNewsChild(int nWhich) = 0;
    // Stores ShowDetailWnd and lays the pane out again; FALSE without settings.
    virtual BOOL SetShowDetail(BOOL bShow) = 0;
    // With the detail shown, its focus flag takes the value.
    virtual void ClearDetailFocus(int nValue) = 0;
    virtual void RecolorDetail() = 0;
    virtual void MarkPageModified(int nLevel) = 0;
    // Whether the pane's frame is its page's active frame (TRUE outside a page).
    virtual BOOL IsActivePaneFrame() = 0;
    // The page view selects the pane's frame.
    virtual void ActivatePaneFrame() = 0;

protected:
    ~INewsChildHost() = default;
};

// The first window up the parent chain that is a news pane; null when none.
INewsChildHost* FindNewsChildHost(CWnd* pWnd);
// That pane's settings and its current list; null without a pane.
CNewsModeData* FindNewsModeData(CWnd* pWnd);
CNewsList* FindNewsList(CWnd* pWnd);

// "<", ">", "&" and '"' written as HTML entities.
CString EscapeHtmlText(const CString& strText);
