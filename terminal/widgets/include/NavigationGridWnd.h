#pragma once
// CNavigationGridWnd: the column-major kind of CLinkGridWnd for the navigation pages. Items run
// down the first column, then down the next; the top row is shared by all columns. It can centre
// its texts, and switch interaction off while it shows a message (no highlight, clicks or keys).
#include "LinkGridWnd.h"

class CNavigationGridWnd : public CLinkGridWnd
{
public:
    CNavigationGridWnd();

    void SetNoInteraction(BOOL bOff) { m_bNoInteraction = bOff; }
    BOOL IsNoInteraction() const { return m_bNoInteraction; }
    void SetCentered() { m_bCentered = TRUE; }
    BOOL IsCentered() const { return m_bCentered; }
    // Both arrays given and equal, element by element, to the items and the keys.
    BOOL IsSameContent(const CStringArray* pTexts, const CStringArray* pKeys) const;

    // The top index is the top row itself.
    int GetTopRow() const override { return m_nTopIndex; }
    void SetTopRow(int nRow) override { m_nTopIndex = nRow; }
    int HitTest(int x, int y, CRect* pRect) const override;
    BOOL GetItemRect(int nIndex, CRect& rc) const override;
    int GetVisibleRowCount(int nHeight = 0) const override;
    // By the height the panel gives the grid.
    BOOL NeedsVScroll(int nHeight) const override;

protected:
    void DrawItems(CDC* pDC, const CRect& rcClient) override;
    UINT GetTextFormat() const override { return m_bCentered ? (UINT)(TextFlags | DT_CENTER) : (UINT)TextFlags; }
    BOOL GetKeyTarget(UINT nChar, int& nTarget) override;
    BOOL AcceptsInput() const override { return !m_bNoInteraction; }

    BOOL m_bNoInteraction;
    BOOL m_bCentered;
};
