// CTickHtmlFn: a symbol-detail sub-window that shows one HTML page built from a database block of
// the pane's stock object, and the eleven information pages, each choosing its block.
#pragma once

#include "TickChildWnd.h"
#include "TickHtmlCtrl.h"

class CTickHtmlFn : public CTickChildWnd
{
    DECLARE_DYNCREATE(CTickHtmlFn)
public:
    enum { kHtmlId = 1 };
    CTickHtmlFn();
    ~CTickHtmlFn() override;

    void OnSymbolChanged() override;
    void OnDataNotify(const CQuoteNotice& notice, BOOL bChanged) override;
    void OnLayoutChange() override;
    void OnColorsChanged() override;
    void OnShow(BOOL bShown) override;
    void RefreshNow() override;
    void PrintDraw(CDC* pDC, int nScale) override;

    int GetBlockID() const { return m_nBlockID; }
    COVHtmlCtrl& GetHtmlCtrl() { return m_html; }
    // The scheme's head with its font-size markers: the tick mode's size and the sizes one step
    // down and up the ladder (0 for a size off the ladder); 9, 12 and 14 without mode data or
    // without the mode's text font.
    CString BuildHead() const;
    // Makes the HTML control (first showing); FALSE when it cannot be made.
    BOOL CreateControl();
    // Shows the empty page, then the block's page when the block has text.
    void BuildPage();
    // Shows the empty page.
    void ShowBlank();
    // The block's text (an empty text: no data); the stock library's answer.
    int FetchBlock(CString& strText);
    // Drops the block at the stock object, so that it is fetched anew.
    void ReleaseBlock();

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    DECLARE_MESSAGE_MAP()

    int StyleIndex() const;
    void ShowPage(const CString& strBody);
    // The owner pane takes the focus while its frame is the active one.
    void FocusPaneWhenActive();
    CPaneWnd* GetPane() const;

    CTickHtmlCtrl m_html;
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
