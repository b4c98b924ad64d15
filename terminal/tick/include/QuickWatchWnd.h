// CQuickWatchWnd: sub-window 27 of the symbol-detail pane, the quick view: the basic-attribute
// page of the pane's symbol.
#pragma once

#include "TickBaseAttrHtmlWnd.h"
#include "TickChildWnd.h"

// Wraps one attribute page, held as a member, in a pane sub-window that overrides the pane's
// symbol, data, layout, colour, show, refresh and print operations.
class CQuickWatchWnd : public CTickChildWnd
{
    // Creation through the runtime class needs the constructor without arguments to stay.
    DECLARE_DYNCREATE(CQuickWatchWnd)
public:
    enum { kPageId = 7543 };
    CQuickWatchWnd();
    ~CQuickWatchWnd() override;

    void OnSymbolChanged() override;
    void OnDataNotify(const CQuoteNotice& notice, BOOL bChanged) override;
    void OnLayoutChange() override;
    void OnColorsChanged() override;
    void OnShow(BOOL bShown) override;
    void RefreshNow() override;
    void PrintDraw(CDC* pDC, int nScale) override;

    // The reference points into this object, so it must not outlive the sub-window.
    CTickBaseAttrHtmlWnd& GetPage() { return m_page; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    CTickBaseAttrHtmlWnd m_page;
};
