// CTickQuoteWnd: sub-window 2 of the symbol-detail pane, the quote detail. By symbol type a grid
// of caption and value pairs (left and right halves), and by type an inside/outside bar row, a
// depth table, a best bid/ask block or the broker quote lists. The layout is computed at every
// paint.
#pragma once

#include "ParticipantRow.h"
#include "TickChildWnd.h"

class CFontEntry;

class CTickQuoteWnd : public CTickChildWnd
{
    DECLARE_DYNCREATE(CTickQuoteWnd)
public:
    enum { kNoValue = (int)0x80000000 };
    // Layouts by symbol type.
    enum
    {
        LayoutNone = 0,
        LayoutPlain = 1,
        LayoutPlainBar = 2,
        LayoutIndex = 3,
        LayoutDepth = 4,
        LayoutEmerging = 5,
        LayoutGeneral = 6,
        LayoutBond = 7,
    };

    CTickQuoteWnd();
    ~CTickQuoteWnd() override;

    // The pane's operations.
    void Draw(CDC* pDC) override;
    void OnSymbolChanged() override;
    void OnDataNotify(const CQuoteNotice& notice, BOOL bChanged) override;
    void OnShow(BOOL bShown) override;
    void RefreshNow() override;
    void PrintDraw(CDC* pDC, int nScale) override;

    using CTickChildWnd::DrawContent;
    // Draws the symbol's layout into the content rectangle; the height drawn.
    virtual int DrawContent(CDC* pDC, const CRect& rcContent, const CRect& rcClip);

    // The extra tick set followed: 5 for index types, 9 for types 12 and 27, else -1.
    int GetQuoteTickSeries() const;
    BOOL IsQuoteSupported() const;
    int GetLayoutKind() const;
    void SubscribeInfo(CStockKey* pKey);
    void RefreshBrokerQuotes(CStockKey* pKey);
    void LoadBrokerQuotes();
    const CBrokerQuoteLists& GetBrokerQuotes() const { return m_brokers; }

    // Cells.
    CString GetItemCaption(int nItem) const;
    INT32 GetItemText(int nItem, CString& strText);
    int GetItemMarkWidth(CDC* pDC, int nItem, INT32 nValue);
    void DrawItemCaption(CDC* pDC, const CRect& rcCell, int nItem, UINT nAlign, BOOL bTrendMark);
    void DrawItemValue(CDC* pDC, const CRect& rcCell, int nItem);
    // Row height of the grids: the taller of the text and the digit font, plus one.
    int GetRowHeight(CDC* pDC) const;
    // The four grid column widths after the last layout step, and the gap.
    int GetColumnWidth(int n) const { return n >= 0 && n < 4 ? m_widths[n] : 0; }
    int GetGap() const { return m_nGap; }
    // Left edges of the four columns after FitColumns.
    int GetColumnLeft(int n) const { return n >= 0 && n < 4 ? m_lefts[n] : 0; }

    // Fits the four measured widths into [nLeft, nRight).
    void FitColumns(int nLeft, int nRight, int nGap);

protected:
    // One grid of item pairs from y on; the height of the rows drawn. Items of value 0 stand
    // for empty cells; items in pSkip are not drawn.
    int DrawGrid(CDC* pDC, const CRect& rc, const int* pLeft, const int* pRight, int nRows, const int* pSkip = NULL,
                 int nSkip = 0);
    void MeasureGrid(CDC* pDC, const int* pLeft, const int* pRight, int nRows);
    void MeasureDepth(CDC* pDC, int nLevels);
    int DrawDepthTable(CDC* pDC, const CRect& rc, int nLevels);
    int DrawBestQuoteBlock(CDC* pDC, const CRect& rc);
    int DrawInOutRow(CDC* pDC, const CRect& rcRow);
    int DrawBrokerQuotes(CDC* pDC, const CRect& rc);
    int DrawBondBrokerQuotes(CDC* pDC, const CRect& rc);
    void ResetWidths();
    void Repaint();
    CFontEntry* Font(int nKind) const;

    int m_widths[4];
    int m_lefts[4];
    int m_nGap;
    int m_bondWidths[6];
    CBrokerQuoteLists m_brokers;
};
