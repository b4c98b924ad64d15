#pragma once
// COVTwoStateBtn: a flat image button with two states. It shows one image of a bitmap strip
// (images side by side), raised when clear and sunken on a lit face when checked; a click sends
// its parent WM_COMMAND with BN_CLICKED. With BS_AUTOCHECKBOX in its style a click also toggles
// the state; otherwise the parent sets it (SetCheck or BM_SETCHECK).
#include "OVFlatCtrl.h"
#include "OVImageStrip.h"

class COVTwoStateBtn : public COVFlatCtrl
{
public:
    enum Part { PartFace, PartCheckedFace, PartLight, PartShadow, PartGlyph, PartCount };

    COVTwoStateBtn();
    ~COVTwoStateBtn() override;

    BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID);
    // Image nIndex (cx by cy pixels) of the bitmap resource; FALSE when the resource is missing
    // or too small (the button then draws a plain mark).
    BOOL InitBitmap(UINT nBitmapID, int cx, int cy, int nIndex);
    // Image nIndex of a bitmap the caller keeps alive.
    BOOL SetBitmap(HBITMAP hBitmap, int cx, int cy, int nIndex);

    // Display set-up: nEdge 1 raised when clear and sunken when down, 2 flat when clear and
    // sunken when down, 0 no edge; the image moves nShift pixels right and down while down.
    void SetDisplayStyle(int nEdge, int nShift);
    int GetEdgeStyle() const { return m_nEdge; }

    void SetCheck(int nCheck);
    int GetCheck() const { return m_nCheck; }

    static COLORREF GetPartColor(int nPart);
    void Draw(HDC hDC, const RECT& rc) const override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    COVImageStrip m_image;
    int m_nCheck;
    BOOL m_bPressed;
    int m_nEdge;
    int m_nShift;
};
