#pragma once
// CSignalListWnd: the signal pane's marquee. Every accepted hit of the pane's conditions scrolls
// past as one CSignalItem (time, name, price, change with its mark, the condition's message),
// taken from the window's store; the newest 50 keep circulating. A click on a name sends the
// symbol to the page, a right click opens the pane's menu for it.
#include "PaneMarqueeWnd.h"
#include "SignalItem.h"
#include "SignalListStore.h"

class CSignalPaneWnd;
class CStockList;

class CSignalListWnd : public CPaneMarqueeWnd
{
public:
    CSignalListWnd();
    ~CSignalListWnd() override;

    // Only kinds 24 and 25 give a record.
    BOOL AddTick(int nCondition, int nTick, int nKind);
    // The store takes the condition list, then the pane's settings.
    void SetConditionList(CStockList* pList);
    void SetConditionListOnly(CStockList* pList) { m_store.SetConditionList(pList); }
    void BindModeData();
    void Reset();
    // Speed setting 1/2/3 -> level 0/3/6; other values leave the level.
    void ApplySpeed();
    CSignalListStore& GetStore() { return m_store; }

    BOOL CreateFirstItems(CMarqueeItemArray& arr) override;
    void OnContextMenuNoItem(CWnd* pParent, int x, int y) override;
    CFontEntry* GetFontEntry(int nKind) override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    CMarqueeItem* NewItem() override;
    CSignalPaneWnd* GetPane();
    // One item with the next record, or the status record.
    BOOL MakeFilledItems(CMarqueeItemArray& arr) override;
    // A click on a name sends its symbol to the page (bOpen: a double click); elsewhere the list's own.
    void SendNameSymbol(UINT nFlags, CPoint point, BOOL bOpen);

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    DECLARE_MESSAGE_MAP()

    CSignalListStore m_store;
};
