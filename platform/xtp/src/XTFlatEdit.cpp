/*
 * Gives an edit control a one-pixel flat frame, drawn in OnNcPaint while m_bFlat is set; otherwise
 * the default frame painting runs.
 */
#include "XTFlatEdit.h"

IMPLEMENT_DYNAMIC(CXTFlatEdit, CEdit)

BEGIN_MESSAGE_MAP(CXTFlatEdit, CEdit)
    ON_WM_NCPAINT()
END_MESSAGE_MAP()

CXTFlatEdit::CXTFlatEdit() : m_bFlat(FALSE)
{
}

CXTFlatEdit::~CXTFlatEdit()
{
    DestroyWindow();
}

void CXTFlatEdit::SetFlatLook(BOOL bFlat)
{
    m_bFlat = bFlat;
    if (m_hWnd == NULL)
        return;
    // The flat frame takes one pixel; the sunken edge goes.
    if (bFlat)
        ModifyStyleEx(WS_EX_CLIENTEDGE, 0, 0);
    ModifyStyle(0, bFlat ? WS_BORDER : 0, SWP_FRAMECHANGED);
    RedrawWindow(NULL, NULL, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
}

void CXTFlatEdit::DrawFlatFrame(CDC* pDC)
{
    CRect rc;
    GetWindowRect(&rc);
    // GetWindowRect gives screen coordinates, but a window DC starts at the window's own corner,
    // so the rectangle is moved to 0, 0.
    rc.OffsetRect(-rc.left, -rc.top);
    pDC->Draw3dRect(&rc, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNSHADOW));
}

void CXTFlatEdit::OnNcPaint()
{
    if (!m_bFlat) {
        Default();
        return;
    }
    CWindowDC dc(this);
    DrawFlatFrame(&dc);
}
