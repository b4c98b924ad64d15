// CTickBATableWnd: sub-window 7 of the symbol-detail pane, the order side of the market for the
// pane's symbol: best levels and order details of listed stocks, order statistics of market
// totals and futures, broker quote cards of the emerging board, the Hong Kong broker queue, the
// best levels of general stocks, the bond brokers, or a message for the other types.
#pragma once

#include "ParticipantRow.h"
#include "FlatScrollbar.h"
#include "BrokerQueueData.h"
#include "PriceVolumeList.h"
#include "TickChildWnd.h"

#include <vector>

class CFontEntry;

class CTickBATableWnd : public CTickChildWnd
{
    DECLARE_DYNCREATE(CTickBATableWnd)
public:
    enum { kScrollBarId = 7609 };
    // What the window shows.
    enum
    {
        ViewNone = 0,
        ViewDepthDetails = 1, // listed stocks
        ViewStatsLots = 2,    // market totals
        ViewStatsContracts = 3, // futures and options
        ViewEmerging = 4,
        ViewHKQueue = 5,
        ViewBestLevels = 6, // general stocks
        ViewBond = 7,
        ViewMessage = 8,
    };
    // Scroll bar recomputation: position back to 0, kept (layout change), after a resize.
    enum { ScrollReset = 0, ScrollKeep = 1, ScrollResize = 2 };

    CTickBATableWnd();
    ~CTickBATableWnd() override;

    void Draw(CDC* pDC) override;
    void OnSymbolChanged() override;
    void OnDataNotify(const CQuoteNotice& notice, BOOL bChanged) override;
    void OnColorsChanged() override;
    void OnShow(BOOL bShown) override;
    void RefreshNow() override;
    void PrintDraw(CDC* pDC, int nScale) override;
    BOOL IsAvailable() override;
    // The pane's layout changed.
    void OnLayoutChange() override;

    int GetView() const;
    // The tick set the symbol type asks for (3, the order details, for listed stocks); -1 for none.
    int GetTickSet() const;
    BOOL HasScrollBody() const;
    // Rebuilds the type's data (detail lists, broker rows or queue book).
    void RebuildData();
    void UpdateScroll(int nMode);

    const CPriceVolumeList& GetBidList() const { return m_bids; }
    const CPriceVolumeList& GetAskList() const { return m_asks; }
    INT32 GetBidTotal() const { return m_nBidTotal; }
    INT32 GetAskTotal() const { return m_nAskTotal; }
    const CBrokerQuoteLists& GetBrokerQuotes() const { return m_brokers; }
    const CBrokerQueueData& GetQueueData() const { return m_queue; }
    CFlatScrollbar& GetScrollBar() { return m_scroll; }
    BOOL IsScrollNeeded() const { return m_bScroll; }
    int GetScrollPos() const { return m_nPos; }
    int GetScrollPage() const { return m_nPage; }
    int GetScrollTotal() const { return m_nTotal; }
    int GetColumnWidth(int n) const { return n >= 0 && n < 4 ? m_widths[n] : 0; }
    int GetColumnLeft(int n) const { return n >= 0 && n < 4 ? m_lefts[n] : 0; }
    // Line heights: digit and text font, each plus one.
    int GetDigitLine(CDC* pDC) const;
    int GetTextLine(CDC* pDC) const;
    // The body rectangle below the fixed header part.
    CRect GetBodyRect(CDC* pDC);

    // The order statistics' cell of a row (0-9) and value column (0-2): text and colour.
    void GetStatsCell(int nRow, int nColumn, CString& strText, COLORREF& crText);
    BOOL IsContractView() const;
    // The text of the types without a table.
    CString GetMessageText() const;
    // Best levels of a general stock: the symbol's level count, five at most (5 without one).
    int GetBestLevelCount() const { return BestLevelCount(); }
    // Four columns of widths w[] into nWidth: the gap between them.
    static int ColumnGap(int* pWidths, int nWidth);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()

    void DrawView(CDC* pDC, const CRect& rcClient);
    int DrawBestLevels(CDC* pDC, const CRect& rc, int nLevels);
    void DrawDetails(CDC* pDC, const CRect& rc);
    void DrawStats(CDC* pDC, const CRect& rc, BOOL bContracts);
    void DrawEmerging(CDC* pDC, const CRect& rc);
    void DrawQueue(CDC* pDC, const CRect& rc);
    void DrawBond(CDC* pDC, const CRect& rc);
    void DrawMessage(CDC* pDC, const CRect& rc);
    void MeasureBestLevels(CDC* pDC, int nLevels);
    void MeasureDetails(CDC* pDC);
    void LayOut(int nLeft, int nWidth);
    void PriceCell(CDC* pDC, const CRect& rc, INT32 nPrice, const CString& strText);
    void LoadDetails();
    void LoadQueue();
    void RegisterData();
    void Repaint();
    void ApplyPos(int nPos);
    CFontEntry* Font(int nKind) const;
    int BestLevelCount() const;

    CPriceVolumeList m_bids;
    CPriceVolumeList m_asks;
    INT32 m_nBidTotal;
    INT32 m_nAskTotal;
    CBrokerQuoteLists m_brokers;
    CBrokerQueueData m_queue;
    std::vector<int> m_bidBrokers;
    std::vector<int> m_askBrokers;
    std::vector<int> m_maxBrokers;
    int m_widths[4];
    int m_lefts[4];
    int m_bondWidths[6];
    CFlatScrollbar m_scroll;
    BOOL m_bScroll;
    int m_nPos, m_nPage, m_nTotal;
};
