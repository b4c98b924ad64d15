#pragma once
// CXTColorPopup: the kit's colour pop-up: a palette of colour cells in rows of eight shown under
// a rectangle, optionally with a "default colour" button below them. A click on a cell (or the
// default button) reports the colour to the owner and closes; Escape, a click elsewhere or losing
// the focus reports a cancel.
#include <afxwin.h>

#include <vector>

// Messages the pop-up sends its owner: wParam the chosen colour.
#define XTWM_COLORSELENDOK (WM_APP + 0x2C0)
#define XTWM_COLORSELENDCANCEL (WM_APP + 0x2C1)

class CXTColorPopup : public CWnd
{
public:
    enum { Columns = 8, CellSize = 18, Margin = 4, DefaultHeight = 20 };
    // Flags of Create.
    enum { ShowDefault = 1 };

    // bAutoDelete: the object deletes itself when its window is gone.
    CXTColorPopup(BOOL bAutoDelete, int nReserved);
    ~CXTColorPopup() override;

    // Shows the palette under rcScreen (screen coordinates), owned by pOwner, and focuses it.
    virtual BOOL Create(const RECT& rcScreen, CWnd* pOwner, int nCount, const COLORREF* pColors, COLORREF clrCurrent,
                        COLORREF clrDefault, int nFlags);
    int GetColorCount() const { return (int)m_colors.size(); }
    // Client rectangles of colour n and of the default button (empty without one).
    CRect GetCellRect(int nIndex) const;
    CRect GetDefaultRect() const;
    // Draws the cells (and the default button) into a DC.
    void DrawPopup(CDC* pDC);

protected:
    // Tells the owner of the end (the kit's messages).
    virtual void NotifyOwner(BOOL bChosen, COLORREF clr);
    void Finish(BOOL bChosen, COLORREF clr);
    int HitTest(CPoint pt) const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    HWND m_hOwner = NULL;

private:
    BOOL m_bAutoDelete;
    BOOL m_bDone = FALSE;
    int m_nFlags = 0;
    std::vector<COLORREF> m_colors;
    COLORREF m_clrCurrent = 0;
    COLORREF m_clrDefault = 0;
};
