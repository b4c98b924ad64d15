// CTickBidAskWnd: the Hong Kong page's bid/ask ladder: captions, the best bid and ask of the
// broker queue and five price levels a side, each with the number of brokers queued at the level,
// with a scroll bar when fewer than five levels fit.
#pragma once

#include "FlatScrollbar.h"
#include "TickBATableHKDataWnd.h"

class CTickBidAskWnd : public CTickBATableHKDataWnd
{
    DECLARE_DYNCREATE(CTickBidAskWnd)
public:
    enum { kScrollBarId = 9686, kLevels = 5 };
    CTickBidAskWnd();
    ~CTickBidAskWnd() override;

    BOOL IsPaneInitialized() const override;
    void Draw(CDC* pDC) override;
    void OnLayoutChange() override; // nothing
    void OnColorsChanged() override;
    void PrintDraw(CDC* pDC, int nScale) override;

    // Captions, best prices, the ladder's cells and the scroll bar from the client rectangle.
    void Relayout() override;
    int GetFirstLevel() const { return m_nFirst; }
    int GetVisibleRows() const { return m_nVisible; }
    BOOL IsScrollNeeded() const { return m_bScroll; }
    CFlatScrollbar& GetScrollBar() { return m_scroll; }
    CRect GetCell(int nSide, int nRow) const;
    CRect GetCaption(int nSide) const { return nSide == 0 ? m_rcBidCaption : m_rcAskCaption; }
    CRect GetBestPrice(int nSide) const { return nSide == 0 ? m_rcBidBest : m_rcAskBest; }

protected:
    void DrawLadder(CDC* pDC);

    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()

    CFlatScrollbar m_scroll;
    CRect m_bidCells[kLevels];
    CRect m_askCells[kLevels];
    CRect m_rcBidCaption;
    CRect m_rcAskCaption;
    CRect m_rcBidBest;
    CRect m_rcAskBest;
    int m_nFirst;
    int m_nVisible;
    BOOL m_bScroll;
};
