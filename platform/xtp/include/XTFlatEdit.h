#pragma once
// CXTFlatEdit: an edit box of the kit that can be drawn flat: with the flat look its frame is a
// single line in the shadow colour instead of the sunken edge.
#include <afxwin.h>

class CXTFlatEdit : public CEdit
{
    DECLARE_DYNAMIC(CXTFlatEdit)
public:
    CXTFlatEdit();
    ~CXTFlatEdit() override;

    // Turns the flat look on or off; the frame is redrawn at once.
    void SetFlatLook(BOOL bFlat);
    BOOL IsFlatLook() const { return m_bFlat; }
    // Draws the flat frame into a window DC of the control.
    void DrawFlatFrame(CDC* pDC);

protected:
    afx_msg void OnNcPaint();
    DECLARE_MESSAGE_MAP()

    BOOL m_bFlat;
};
