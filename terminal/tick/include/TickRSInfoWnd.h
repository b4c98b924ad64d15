// CTickRSInfoWnd: sub-window 6 of the symbol-detail pane, the support and resistance levels the
// data service publishes for the symbol (database block 2) with the current price (or the
// previous close before the first trade), highest price first. In its automatic mode (button
// 7608) the list keeps the current level in the middle; a scroll by hand ends it.
#pragma once

#include <afxcmn.h>

#include "FlatScrollbar.h"
#include "OVIconButton.h"
#include "TickChildWnd.h"

#include <vector>

// One level: a price in the symbol's price unit and its label (a level code of the block, or
// the current level's caption).
class CRSInfoItem
{
public:
    CRSInfoItem() : m_nPrice(0) {}
    CRSInfoItem(INT32 nPrice, LPCSTR pszLabel) : m_nPrice(nPrice), m_strLabel(pszLabel) {}
    virtual ~CRSInfoItem() {}

    void Clear()
    {
        m_nPrice = 0;
        m_strLabel.Empty();
    }
    void Set(INT32 nPrice, LPCSTR pszLabel)
    {
        m_nPrice = nPrice;
        m_strLabel = pszLabel;
    }
    void SetPrice(INT32 nPrice) { m_nPrice = nPrice; }
    INT32 GetPrice() const { return m_nPrice; }
    const CString& GetLabel() const { return m_strLabel; }

private:
    INT32 m_nPrice;
    CString m_strLabel;
};

class CTickRSInfoWnd : public CTickChildWnd
{
    DECLARE_DYNCREATE(CTickRSInfoWnd)
public:
    enum { kScrollBarId = 7607, kAutoButtonId = 7608 };
    // At most this many levels come from block 2; the current levels ("現價", "昨收") are
    // added beyond them.
    enum { kMaxBlockLevels = 29 };
    // Why the scroll state is recomputed.
    enum { ReasonAuto = 1, ReasonReload = 2, ReasonLayout = 3, ReasonData = 4, ReasonResize = 5, ReasonRefresh = 6 };

    CTickRSInfoWnd();
    ~CTickRSInfoWnd() override;

    void Draw(CDC* pDC) override;
    void PrintDraw(CDC* pDC, int nScale) override;
    void OnSymbolChanged() override;
    void OnDataNotify(const CQuoteNotice& notice, BOOL bChanged) override;
    void OnLayoutChange() override;
    void OnColorsChanged() override;
    void OnShow(BOOL bShown) override;
    void RefreshNow() override;

    // The table (header and rows) and the strip of the button and the scroll bar.
    virtual CRect GetTableRect(CDC* pDC, int nReserved);
    virtual CRect GetStripRect();

    void BuildLevels();
    BOOL UpdateCurrentLevel();
    void ClearLevels();
    void MeasureColumns();
    BOOL UpdateLevelScroll(int nReason);
    int GetLevelRowHeight(CDC* pDC) const;

    int GetLastIndex() const { return m_nLast; }
    const CRSInfoItem& GetLevel(int n) const { return m_levels[(size_t)n]; }
    BOOL IsAuto() const { return m_bAuto; }
    int GetScrollPos() const { return m_nPos; }
    int GetScrollPage() const { return m_nPage; }
    BOOL IsScrollNeeded() const { return m_bScroll; }
    int GetPriceColumnWidth() const { return m_nPriceWidth; }
    int GetDescriptionOffset() const { return m_nDescOffset; }
    CFlatScrollbar& GetScrollBar() { return m_scroll; }
    COVIconButton& GetAutoButton() { return m_autoButton; }
    // The level's description: the label itself for the current levels, else element 1 of the
    // code's row of information table 2 (empty when it is not there).
    CString GetDescription(const CRSInfoItem& item) const;
    // A price as the list shows it.
    CString FormatLevelPrice(INT32 nPrice) const;

    // Sort order: higher price first; equal prices by label, the greater label first.
    static bool CompareLevels(const CRSInfoItem& a, const CRSInfoItem& b);

protected:
    // The client less 1 on every side, less nStrip on the right for the strip (not in bare full
    // screen) and, with bCaption, less the caption line on top.
    CRect GetTableRectBelow(CDC* pDC, int nStrip, BOOL bCaption);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnAutoCommand();
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg BOOL OnToolTipNeedText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    void LayoutStrip();
    void DrawLevels(CDC* pDC, const CRect& rcUpdate);
    void DrawLevelHeader(CDC* pDC, const CRect& rcHeader);
    void DrawLevelRow(CDC* pDC, INT32 nPrice, const CString& strPrevious, const CString& strDescription,
                      const CRect& rcRow);
    // The current level: its price and label; FALSE when there is none.
    BOOL GetCurrentLevelPrice(INT32& nPrice, CString& strLabel) const;
    int FindLevelByLabel(LPCSTR pszLabel) const;
    void SortLevels();
    void ClearScrollState();
    void SetAuto(BOOL bAuto);
    void RepaintTable();

    std::vector<CRSInfoItem> m_levels;
    int m_nLast;
    BOOL m_bAuto;
    int m_nPriceWidth;
    int m_nDescOffset;
    CFlatScrollbar m_scroll;
    COVIconButton m_autoButton;
    CToolTipCtrl m_tips;
    BOOL m_bScroll;
    int m_nPos;
    int m_nPage;
};
