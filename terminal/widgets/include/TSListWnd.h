#pragma once
// CTSListWnd: the time-and-sales marquee. Every trade of the pane's symbols scrolls past as one
// CTSItem (name, time, price, change with its mark) taken from the window's trade queue; a click
// on a name sends the symbol to the page, a right click opens the pane's menu for it.
#include "PaneMarqueeWnd.h"
#include "TSItem.h"
#include "TSTradeQueue.h"

class CStockList;
struct CTSTradeValues;
class ITSPaneHost;

class CTSListWnd : public CPaneMarqueeWnd
{
public:
    CTSListWnd();
    ~CTSListWnd() override;

    void SetSymbols(CStockList* pList);
    void AddTrade(int nIndex, const CTSTradeValues* pValues, int nIgnored);
    void RemoveSymbol(int nIndex);
    void SetCapacity(int n);
    // Empties both lists and the row (under the suspended flag); the row enters again from the
    // right edge on the next tick.
    void Reset();
    // Empties both lists and the row, switches it on and starts it again on the next tick.
    void Restart();
    void SetSpeed(const CMarqueeSpeed& speed) { m_speed.CopyFrom(speed); }
    int SetSpeedLevel(int nLevel) { return m_speed.SetLevel(nLevel); }
    int GetSpeedLevel() const { return m_speed.GetLevel(); }
    // Measures every line again (no repaint).
    void RemeasureAll() override;
    CTSTradeQueue& GetQueue() { return m_queue; }

    BOOL CreateFirstItems(CMarqueeItemArray& arr) override;
    void OnContextMenuNoItem(CWnd* pParent, int x, int y) override;
    CFontEntry* GetFontEntry(int nKind) override;

protected:
    CMarqueeItem* NewItem() override;
    ITSPaneHost* GetPane();
    // One item filled with the newest trade, or the status when no trade waits.
    BOOL MakeFilledItems(CMarqueeItemArray& arr) override;
    // A click on an item's name sends its symbol to the page; FALSE when no name was hit.
    BOOL SendNameSymbol(CPoint point, BOOL bViaMainFrame);

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    DECLARE_MESSAGE_MAP()

    CStockList* m_pSymbols;
    BOOL m_bBusy;
    CTSTradeQueue m_queue;
};
