#pragma once
// CMyXTColorPopup: the colour pop-up of the outside user-interface library. A palette of
// colours in rows of eight, shown under a rectangle; a click on a colour posts message 10028
// (wParam the colour, lParam the extra value) to the parent and closes; Escape, a click
// outside the cells or losing the focus closes with message 10029.
#include <windows.h>

#define OVUI_COLOR_CHOSEN 10028
#define OVUI_COLOR_CANCELLED 10029

class CMyXTColorPopup
{
public:
    enum { Columns = 8, CellSize = 18, Margin = 4 };

    // bAutoDelete: the object deletes itself when its window is destroyed.
    CMyXTColorPopup(BOOL bAutoDelete, int nReserved);
    virtual ~CMyXTColorPopup();

    // Shows the palette under rcScreen (screen coordinates), owned by hParent, and focuses it.
    BOOL Create(const RECT& rcScreen, HWND hParent, int nCount, const COLORREF* pColors, COLORREF clrCurrent,
                LPARAM lExtra);
    HWND GetSafeHwnd() const { return m_hWnd; }
    // The client rectangle of colour n (for drawing and hit tests).
    RECT GetCellRect(int nIndex) const;
    int GetColorCount() const { return m_nCount; }

private:
    CMyXTColorPopup(const CMyXTColorPopup&) = delete;
    CMyXTColorPopup& operator=(const CMyXTColorPopup&) = delete;

    static LRESULT CALLBACK WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT uMsg, WPARAM wParam, LPARAM lParam);
    void Paint(HDC hdc);
    int HitTest(POINT pt) const;
    // Posts the result once, then destroys the window.
    void Finish(BOOL bChosen, COLORREF clr);

    HWND m_hWnd;
    HWND m_hParent;
    BOOL m_bAutoDelete;
    BOOL m_bDone;
    int m_nCount;
    COLORREF* m_pColors;
    COLORREF m_clrCurrent;
    LPARAM m_lExtra;
};
