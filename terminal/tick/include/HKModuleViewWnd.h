// CHKModuleViewWnd: the Hong Kong module view. So far what its container in the symbol-detail
// pane uses: the stock object it shows, its initial update, its font and layout refresh, its
// print drawing and its host.
#pragma once

#include "ChildViewWnd.h"

class CStockAttr;

class CHKModuleViewWnd : public CChildViewWnd
{
    DECLARE_DYNCREATE(CHKModuleViewWnd)
public:
    CHKModuleViewWnd();
    ~CHKModuleViewWnd() override;

    void SetStock(CStockAttr* pStock) { m_pStock = pStock; }
    CStockAttr* GetStock() const { return m_pStock; }
    void OnInitView() override;
    int GetInitCount() const { return m_nInits; }
    // Takes the font size of the enclosing tick pane's settings and lays itself out again.
    void RefreshFont();
    int GetFontSize() const { return m_nFontSize; }
    void PrintDraw(CDC* pDC, int nScale);
    // The window the view answers to: the container's host view inside a symbol-detail pane,
    // else its parent.
    CWnd* GetHostWnd() const;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    CStockAttr* m_pStock;
    int m_nInits;
    int m_nFontSize;
};
