// The option chain pane's own controls in the frame's colour scheme: the column step buttons
// (cells of bitmap 90), the arrow buttons beside each row's centre label and the month or strike
// selector, a flat drop-down list.
#pragma once

#include <afxwin.h>

#include "XTFlatComboBox.h"

class COptionStepButton : public CButton
{
public:
    COptionStepButton();
    ~COptionStepButton() override;
    BOOL LoadBitmap(UINT nID);
    // The cell of bitmap 90 the button shows: column 2 * style + direction (1 for 1102/1103),
    // row 0 enabled, 1 disabled.
    static CRect GetCell(UINT nID, int nStyle, BOOL bEnabled);
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    // The button into a DC at the origin, for the pane's output drawing.
    void DrawInto(CDC* pDC);

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    void DrawFace(CDC* pDC, const CRect& rc, BOOL bEnabled);
    CBitmap m_bitmap;
};

class COptionRowButton : public CButton
{
public:
    COptionRowButton(BOOL bCallSide, int nRow);
    ~COptionRowButton() override;
    BOOL IsCallSide() const { return m_bCallSide; }
    int GetRow() const { return m_nRow; }
    void SetHover(int nHover) { m_nHover = nHover; }
    int GetHover() const { return m_nHover; }
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    // The button into a DC at its client size, for the pane's output drawing.
    void DrawInto(CDC* pDC);
    // The glyph's height drawn in a button of the given height (the face or the polygon).
    static int GetGlyphHeight(int nButtonHeight);
    // Whether the last paint drew the triangle as a polygon (the glyph face was not there).
    BOOL DrewPolygon() const { return m_bPolygon; }

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    void DrawFace(CDC* pDC, const CRect& rc, BOOL bPressed);
    BOOL m_bCallSide;
    int m_nRow;
    int m_nHover;
    BOOL m_bPolygon;
};

class COptionSelectCombo : public CXTFlatComboBox
{
public:
    COptionSelectCombo();
    ~COptionSelectCombo() override;
    // A private copy of the font; item heights of the edit part and the list.
    void SetSelectorFont(const LOGFONT& lf, int nItemHeight);
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;
    void DrawCombo(CDC* pDC, int nState) override;
    // The combo in state 1 into a DC at the origin, h pixels high (the client height when 0).
    void DrawInto(CDC* pDC, int h);
    // The frame colour entry a state draws with: 52 dropped, 50 normal, 52 hot.
    static int GetFrameColorEntry(int nState);

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg BOOL OnCloseUp();
    DECLARE_MESSAGE_MAP()

    COLORREF Color(int nEntry);
    CFont m_font;
};
