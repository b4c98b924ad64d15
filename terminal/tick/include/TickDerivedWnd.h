// CTickDerivedWnd (sub-window 18) and CTickCompareWnd (19) of the symbol-detail pane: the live
// quotes of the symbol's derived products (relation type 1) and of its reference products (2),
// one row a symbol in a quote grid with a flat scroll bar. Moving the selection by key sends the
// selected symbol to the page; the column widths are checked on a 3-second timer.
#pragma once

#include "FlatScrollbar.h"
#include "TickChildWnd.h"
#include "RelatedQuoteList.h"

#include <vector>

class CTickBARowList;
class CQuoteRowModel;
class CStockList;

class CTickDerivedWnd : public CTickChildWnd
{
    DECLARE_DYNCREATE(CTickDerivedWnd)
public:
    enum { kGridId = 5566, kTimerId = 1, kTimerPeriod = 3000, kScrollWidth = 16 };

    // What sets the two windows apart.
    struct Kind
    {
        int nRelationType;
        std::vector<int> fields;
        int nCaptionSet;
        UINT nScrollId;
        std::vector<int> dropOrder;
        BOOL bCompare; // index table unused, no relative prices, one change a notification
    };

    CTickDerivedWnd();
    ~CTickDerivedWnd() override;

    // The columns given up, in this order, while the widths exceed the usable width.
    static const std::vector<int>& GetDropOrder();
    // Fits measured widths to nUsable: spare width is spread over the shown (non-zero) columns,
    // the last of them taking the rest, so that the total is exactly nUsable; too wide, columns
    // are set to 0 in drop order until the total is below nUsable. With the drop order used up,
    // the last shown column takes nUsable less the others.
    static void FitColumnWidths(std::vector<int>& widths, const std::vector<int>& dropOrder, int nUsable);

    virtual const Kind& GetKind() const;
    // Starts or stops the grid's hover timer.
    virtual void EnableHoverTimer(BOOL bEnable);

    void OnSymbolChanged() override;
    void OnDataNotify(const CQuoteNotice& notice, BOOL bChanged) override;
    void OnLayoutChange() override;
    void OnColorsChanged() override;
    void OnShow(BOOL bShown) override;
    void RefreshNow() override;
    void PrintDraw(CDC* pDC, int nScale) override;

    void BuildList();
    void LoadColumns(BOOL bCaptions);
    void CalcColumnWidths();
    void PlaceChildren(int cx, int cy);
    void ReloadData();
    BOOL NeedsScrollBar();
    int GetRowHeight();

    CRelatedQuoteList& GetGrid() { return m_grid; }
    CFlatScrollbar& GetScrollBar() { return m_scroll; }
    CStockList* GetList() const { return m_pList; }
    CQuoteRowModel* GetRowModel() const { return m_pModel; }
    CTickBARowList* GetWidthCache() const { return m_pCache; }
    int GetTopRow() const { return m_nTopRow; }
    int GetSelectedRow() const { return m_nSelRow; }
    BOOL IsLoaded() const { return m_bLoaded; }
    const std::vector<int>& GetColumnWidths() const { return m_widths; }
    int GetTimerCount() const { return m_nTimerCount; }
    BOOL IsDirty() const { return m_bDirty; }

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    void DropList();
    void BuildRowModel();
    void RebuildModel();
    void ClampTopRow();
    void SyncGridView();
    void MoveScrollBar();
    void ResetState();
    void CheckWidths();
    void OnRowClick(int nRow);
    // Whether row repaints are held back now.
    BOOL IsRepaintHeld() const;
    int GetUsableWidth();
    void SendSelectedSymbol(BOOL bOpen);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg LRESULT OnLoginNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CRelatedQuoteList m_grid;
    CFlatScrollbar m_scroll;
    CStockList* m_pList;
    CQuoteRowModel* m_pModel;
    CTickBARowList* m_pCache;
    BOOL m_bLoaded;
    int m_nTopRow;
    int m_nSelRow;
    std::vector<int> m_widths;
    int m_nTimerCount;
    BOOL m_bDirty;
};

class CTickCompareWnd : public CTickDerivedWnd
{
    DECLARE_DYNCREATE(CTickCompareWnd)
public:
    const Kind& GetKind() const override;
};
