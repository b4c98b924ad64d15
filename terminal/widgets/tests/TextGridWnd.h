#pragma once
// A column grid that draws text cells in plain colours: fixed columns, scrolled columns and
// header cells each have their own fill, so tests can tell them apart by pixels. The showcase
// and the benchmark show the same grid.
#include "BackBuffer.h"
#include "ColumnGridWnd.h"

#include <vector>

class CTextGridWnd : public CColumnGridWnd
{
public:
    static constexpr COLORREF kBack = RGB(16, 16, 16);
    static constexpr COLORREF kFixedCell = RGB(0, 0, 96);
    static constexpr COLORREF kScrolledCell = RGB(0, 64, 0);
    static constexpr COLORREF kHeaderCell = RGB(96, 96, 96);
    static constexpr COLORREF kPressedCell = RGB(200, 200, 0);
    static constexpr COLORREF kText = RGB(255, 255, 255);

    explicit CTextGridWnd(int nFontHeight = 14)
    {
        m_font.CreateFont(-nFontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "PMingLiU");
        HDC hScreen = ::GetDC(NULL);
        HGDIOBJ hOld = ::SelectObject(hScreen, m_font.GetSafeHandle());
        TEXTMETRICA tm;
        m_nTextHeight = ::GetTextMetricsA(hScreen, &tm) ? tm.tmHeight : nFontHeight;
        ::SelectObject(hScreen, hOld);
        ::ReleaseDC(NULL, hScreen);
    }

    // Cell texts by visible row; rows without text are drawn empty.
    void SetRows(const std::vector<std::vector<CString> >& rows) { m_rows = rows; }

    int GetTextHeight() override { return m_nTextHeight; }

    void EraseBackground(CDC* pDC, RECT* pClip) override
    {
        m_lastClip = *pClip;
        pDC->FillSolidRect(pClip, kBack);
    }

    void DrawHeaderCell(int nColumn, RECT* pCell, CDC* pDC) override
    {
        RECT rc = *pCell;
        rc.right--;
        pDC->FillSolidRect(&rc, m_columns[nColumn].bPressed ? kPressedCell : kHeaderCell);
        DrawText(pDC, m_columns[nColumn].strTitle, rc, DT_CENTER);
    }

    void DrawCell(int nRow, int nColumn, RECT* pCell, CDC* pDC) override
    {
        RECT rc = *pCell;
        rc.right--;
        rc.bottom--;
        pDC->FillSolidRect(&rc, nColumn < m_nFixedCount ? kFixedCell : kScrolledCell);
        if (nRow < (int)m_rows.size() && nColumn < (int)m_rows[nRow].size())
            DrawText(pDC, m_rows[nRow][nColumn], rc, nColumn < m_nFixedCount ? DT_LEFT : DT_RIGHT);
    }

    // What tests look at.
    static CBackBuffer& SharedBuffer() { return GetSharedBackBuffer(); }
    int TrackX() const { return m_nTrackX; }
    BOOL TrackShown() const { return m_bTrackShown; }
    int DragColumn() const { return m_nDragColumn; }
    // The area of the last paint; ResetClip empties it.
    CRect LastClip() const { return CRect(m_lastClip); }
    void ResetClip() { ::SetRectEmpty(&m_lastClip); }

private:
    void DrawText(CDC* pDC, const CString& strText, RECT rc, UINT nAlign)
    {
        ::InflateRect(&rc, -3, 0);
        if (strText.IsEmpty() || rc.right - rc.left < 8)
            return;  // no room for a character
        CFont* pOld = pDC->SelectObject(&m_font);
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(kText);
        pDC->DrawText(strText, &rc, nAlign | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        pDC->SelectObject(pOld);
    }

    CFont m_font;
    int m_nTextHeight;
    std::vector<std::vector<CString> > m_rows;
    RECT m_lastClip = {0, 0, 0, 0};
};
