#pragma once
// CFlatScrollbar: a flat scroll bar child in the colours of a colour style (0 light, 1 blue,
// 2 dark). It sends its parent WM_VSCROLL (SBS_VERT) or WM_HSCROLL with the usual codes and
// itself as lParam: line steps from the arrows, page steps from the track, SB_THUMBTRACK while
// the thumb is dragged, SB_THUMBPOSITION when it is let go, SB_ENDSCROLL after each action. As a
// standard bar, its position moves only when the parent sets it.
#include "OVFlatCtrl.h"

class CFlatScrollbar : public COVFlatCtrl
{
public:
    enum Part { PartTrack, PartThumb, PartArrow, PartGlyph, PartCount };

    CFlatScrollbar();
    ~CFlatScrollbar() override;

    // Class and window names are ignored; SBS_VERT in the style makes a vertical bar.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParent,
                UINT nID, int nReserved = 0, int nColorStyle = 0);

    // As the scroll-bar control: fMask selects the members; the position is kept within
    // min .. max - page + 1. Returns the position.
    int SetScrollInfo(const SCROLLINFO* pInfo, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(SCROLLINFO* pInfo) const;
    int GetScrollPos() const { return m_nPos; }
    // The previous position.
    int SetScrollPos(int nPos, BOOL bRedraw = TRUE);

    // Takes the colours of another style (0 to 2; others read as 0) and repaints.
    void ColorSetChange(int nColorStyle);
    int GetColorStyle() const { return m_nColorStyle; }
    static COLORREF GetStyleColor(int nColorStyle, int nPart);

    void Draw(HDC hDC, const RECT& rc) const override;

    BOOL IsVertical() const { return m_bVert; }
    // The parts' rectangles in a client rectangle: the two arrows, the thumb (empty when there
    // is nothing to scroll).
    void GetPartRects(const RECT& rc, RECT& rcUp, RECT& rcDown, RECT& rcThumb) const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Notify(int nCode, int nPos = 0);
    int PosFromPoint(int nCoord, const RECT& rc) const;
    int MaxPos() const;

    BOOL m_bVert;
    int m_nMin, m_nMax, m_nPage, m_nPos;
    int m_nColorStyle;
    // Thumb drag: the offset of the mouse in the thumb and the position shown while dragging.
    BOOL m_bDragging;
    int m_nDragOffset;
    int m_nTrackPos;
};
