#pragma once
// COVModeIcon: a large picture toggle (64 x 64 pictures of an image list) that a settings page
// puts over a placeholder control, taking its id and rectangle. It shows one picture on the
// button face, inside a highlight frame while checked; the page sets and clears the check
// itself (a click does not change it) and gets each click as WM_COMMAND with BN_CLICKED.
#include "OVFlatCtrl.h"

#include <commctrl.h>

class COVModeIcon : public COVFlatCtrl
{
public:
    enum Part { PartFace, PartCheckFrame, PartLight, PartShadow, PartCount };

    COVModeIcon();
    ~COVModeIcon() override;

    // Replaces the placeholder nID of the parent (hidden and destroyed) by the icon, with the
    // placeholder's id and rectangle; FALSE when there is no such placeholder.
    BOOL CreateOver(CWnd* pParent, UINT nID);
    BOOL Create(const RECT& rect, CWnd* pParent, UINT nID);

    // Picture nIndex (cx by cy) of the image list, which the caller keeps alive.
    void SetImage(HIMAGELIST hImages, int nIndex, int cx, int cy);
    int GetImage() const { return m_nIndex; }
    void SetCheck(BOOL bCheck);
    BOOL IsChecked() const { return m_bChecked; }

    static COLORREF GetPartColor(int nPart);
    void Draw(HDC hDC, const RECT& rc) const override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    HIMAGELIST m_hImages;
    int m_nIndex;
    int m_cx, m_cy;
    BOOL m_bChecked;
    BOOL m_bPressed;
};
