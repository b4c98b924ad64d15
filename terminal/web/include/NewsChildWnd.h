#pragma once
// CNewsChildWnd: the base of the news split window's children (the headline list and the detail):
// an active flag, the operations the split window and the pane call on every child, and the
// click that makes a child the split window's active one.
#include "ChildPaneSplitWnd.h"

class CNewsList;
class CNewsModeData;
class INewsChildHost;

class CNewsChildWnd : public CChildPaneSplitWnd
{
    DECLARE_DYNCREATE(CNewsChildWnd)
public:
    CNewsChildWnd();
    ~CNewsChildWnd() override;

    // TRUE when the flag changed.
    virtual BOOL SetActive(BOOL bActive);
    virtual void RecalcLayout();
    virtual void Refresh();
    virtual int GetMinHeight();
    virtual void OnNewsUpdated(BOOL bRepaint);
    virtual void ClearNews();
    virtual void OnColorChange();
    // Fills the rectangle with scheme colour 20.
    virtual void DrawBackground(CDC* pDC, const CRect& rect);
    virtual void OnActivated();

    BOOL IsActive() const { return m_bActive; }
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The news pane above, its settings and its current list; null without a pane.
    INewsChildHost* GetHost();
    CNewsModeData* GetModeData();
    CNewsList* GetList();

protected:
    // Clips its children; double-clicks reach it.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    COLORREF SchemeColor(int nEntry);

    BOOL m_bActive;
};
