#pragma once
// CStrategyPane: one card of the strategy chooser: the strategy's description, picture and name
// in a cell of the chooser view, with the buttons "下單" and "查看" (children of the view). It
// is painted by the view and owns the strategy's rule.
#include <afxwin.h>

#include <XTButton.h>

class CRuleBase;
class CXTPImageManagerIcon;

#define IDS_STRATEGY_ORDER 37454
#define IDS_STRATEGY_VIEW 37455

// A card button painted through a buffer over its own background colour.
class CStrategyPaneButton : public CXTButton
{
public:
    CStrategyPaneButton();
    COLORREF m_crBack;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CStrategyPane : public CWnd
{
    DECLARE_DYNCREATE(CStrategyPane)
public:
    CStrategyPane();
    ~CStrategyPane() override;

    // The rule of that class (CRuleBase or derived) with the underlying; TRUE with a rule.
    BOOL SetRule(CRuntimeClass* pClass, LPCSTR pszSymbol);
    void DeleteRule();
    // The two buttons as children of the parent; TRUE when both have windows.
    BOOL CreateButtons(CWnd* pParent, UINT nOrderId, UINT nViewId);
    // Stores the cell and moves the buttons to its bottom right; TRUE when a button moved.
    BOOL Place(int nLeft, int nTop, int nRight, int nBottom);
    // Draws the card offset by (dx, dy); the picture may be null.
    void Draw(CDC* pDC, CXTPImageManagerIcon* pPicture, int dx, int dy);

    CRuleBase* GetRule() const { return m_pRule; }
    const CRect& GetCell() const { return m_rcCell; }
    CStrategyPaneButton& GetOrderButton() { return m_btnOrder; }
    CStrategyPaneButton& GetViewButton() { return m_btnView; }

    CRuleBase* m_pRule;
    CString m_strName;
    CString m_strDescription;
    CStrategyPaneButton m_btnOrder;
    CStrategyPaneButton m_btnView;
    CRect m_rcCell;
    int m_nIconIndex;
};
