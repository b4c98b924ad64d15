// CHKModuleViewWnd: the Hong Kong module view (module 14). So far what its container in the
// symbol-detail pane uses: the stock object it shows, its initial update, its font and layout
// refresh, its print drawing and its host.
#pragma once

#include "ChildViewWnd.h"

class CStockAttr;

// What the view asks of a window that hosts it inside a pane (the symbol-detail pane's
// container implements it).
class IHKModuleHost
{
public:
    // The window the view answers to instead of its parent; null when there is none.
    virtual CWnd* GetHostView() const = 0;
    // The font size of the enclosing pane's settings; 0 without settings.
    virtual int GetHostFontSize() const = 0;

protected:
    ~IHKModuleHost() = default;
};

class CHKModuleViewWnd : public CChildViewWnd
{
    DECLARE_DYNCREATE(CHKModuleViewWnd)
public:
    CHKModuleViewWnd();
    ~CHKModuleViewWnd() override;

    // An embedded view belongs to its container's object: destroying its window does not
    // delete it.
    void SetEmbedded(BOOL bEmbedded) { m_bEmbedded = bEmbedded; }
    void SetStock(CStockAttr* pStock) { m_pStock = pStock; }
    CStockAttr* GetStock() const { return m_pStock; }
    void OnInitView() override;
    int GetInitCount() const { return m_nInits; }
    // Takes the font size of the enclosing pane's settings and lays itself out again.
    void RefreshFont();
    int GetFontSize() const { return m_nFontSize; }
    void PrintDraw(CDC* pDC, int nScale);
    // The window the view answers to: the host's view when a pane's container holds it, else
    // its parent.
    CWnd* GetHostWnd() const;

protected:
    void PostNcDestroy() override;
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    IHKModuleHost* GetHolder() const;

    CStockAttr* m_pStock;
    int m_nInits;
    int m_nFontSize;
    BOOL m_bEmbedded;
};
