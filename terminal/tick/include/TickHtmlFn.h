// CTickHtmlFn: a symbol-detail sub-window that shows one HTML page built from a database block of
// the pane's stock object, and the eleven information pages, each choosing its block.
#pragma once

#include "OVHtmlCtrl.h"
#include "TickChildWnd.h"

class CTickHtmlFn : public CTickChildWnd
{
    DECLARE_DYNCREATE(CTickHtmlFn)
public:
    enum { kHtmlId = 1 };
    CTickHtmlFn();
    ~CTickHtmlFn() override;

    void OnSymbolChanged() override;
    void OnDataNotify(int nCode, LPARAM lRecord, BOOL bChanged) override;
    void OnLayoutChange() override;
    void OnColorsChanged() override;
    void OnShow(BOOL bShown) override;
    void RefreshNow() override;
    void PrintDraw(CDC* pDC, int nScale) override;

    int GetBlockID() const { return m_nBlockID; }
    COVHtmlCtrl& GetHtmlCtrl() { return m_html; }
    // The scheme's style sheet with the font-size markers of the tick mode's font size.
    CString BuildHead() const;
    // Shows the block's page, or the empty body until the block is there.
    void RebuildPage();
    // Shows the empty body.
    void ShowEmptyPage();

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    BOOL CreateHtml();
    BOOL OnHtmlMessage(UINT message, WPARAM wParam, LPARAM lParam);

    COVHtmlCtrl m_html;
    int m_nBlockID;
};

#define DECLARE_TICK_HTML_PAGE(name)       \
    class name : public CTickHtmlFn       \
    {                                     \
        DECLARE_DYNCREATE(name)           \
    public:                               \
        name();                           \
    };

DECLARE_TICK_HTML_PAGE(CTickInstWnd)     // 10
DECLARE_TICK_HTML_PAGE(CTickMarginWnd)   // 11
DECLARE_TICK_HTML_PAGE(CTickIncomeWnd)   // 14
DECLARE_TICK_HTML_PAGE(CTickMajorWnd)    // 15
DECLARE_TICK_HTML_PAGE(CTickReportWnd)   // 16
DECLARE_TICK_HTML_PAGE(CTickCalendarWnd) // 17
DECLARE_TICK_HTML_PAGE(CTickFundWnd)     // 20
DECLARE_TICK_HTML_PAGE(CBenefitsWnd)     // 23
DECLARE_TICK_HTML_PAGE(CCapitalWnd)      // 24
DECLARE_TICK_HTML_PAGE(CStockPriceWnd)   // 25

#undef DECLARE_TICK_HTML_PAGE

// 22: the basic data, not offered for the Hong Kong and index kinds of type 16.
class CTickBasicInfoWnd : public CTickHtmlFn
{
    DECLARE_DYNCREATE(CTickBasicInfoWnd)
public:
    CTickBasicInfoWnd();
    BOOL IsAvailable() override;
};
