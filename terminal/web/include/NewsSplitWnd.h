#pragma once
// CNewsSplitWnd: the news pane's split window, the headline list above and the detail below (or
// one of them alone). It keeps the two heights in the pane's settings, holds each child at least
// at its minimum height while the bar is dragged, tracks the active child and passes the pane's
// calls to its children. CNewsSplitArea: the layout the pane creates it with.
#include "OVSplitWnd.h"

class CNewsChildWnd;
class CNewsDetailWnd;
class CNewsTitleWnd;
class CNewsList;
class CNewsModeData;

class CNewsSplitArea : public CArea
{
public:
    CNewsSplitArea();
    // Two parts: the top c = H * nTop / (nTop + nBottom) (H when the shares sum to 0 or c is 0),
    // the bottom below it; else one part over the area.
    void Layout(BOOL bTwo, const CRect* pArea, int nTop, int nBottom);
};

class CNewsSplitWnd : public COVSplitWnd
{
    DECLARE_DYNCREATE(CNewsSplitWnd)
public:
    enum { kLayoutCode = 1 };

    CNewsSplitWnd();
    ~CNewsSplitWnd() override;

    // The cell windows of the area, cell 0 of the first class, cell 1 of the second; the classes
    // are kept for the windows split in later.
    BOOL CreateCells(const CArea& area, CRuntimeClass* pTopClass, CRuntimeClass* pBottomClass);

    // Code 1 only: bBoth shows both children, else the headline list alone.
    BOOL SetLayout(int nCode, BOOL bBoth);
    void RecalcAll();
    void RefreshAll();
    BOOL ClearAll();
    void ColorChangeAll();
    void RecolorDetail();
    void ReloadAll();
    void NewItems(CNewsList* pList);
    void NewsUpdatedAll(BOOL bRepaint);
    void SetActiveChild(CNewsChildWnd* pChild);
    CNewsChildWnd* GetActiveChild() const { return m_pActive; }

    CNewsTitleWnd* GetTitleWnd() const;
    CNewsDetailWnd* GetDetailWnd() const;
    CNewsChildWnd* GetChild(int i) const;
    CNewsModeData* GetModeData();

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnDrawPaneBorder(CDC* pDC, CWnd* pWnd, const CRect& rect) override;

    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    BOOL SplitChild(CNewsChildWnd* pChild, CRuntimeClass* pNewClass);
    // The least client size that still holds every cell.
    CSize GetMinSize() const;
    // With two cells: the bar moved so that a child below its minimum height gets it.
    void KeepMinHeights();
    // While the bar is dragged: the point moved so that both children keep their minimum
    // heights; FALSE when no place keeps both.
    BOOL CorrectTrackPoint(CPoint& point);

    CNewsChildWnd* m_pActive;
    int m_nTrackOffset;
    CRuntimeClass* m_pClasses[2];
};
