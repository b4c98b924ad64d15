// CTipTabCtrl: the tab strip of the tabbed child windows: the outside library's tab strip with a
// tooltip control. Each tab shows its caption as a tooltip, and the strip's four buttons (back,
// list, on, rotate) show their names. The tooltip window is made at the strip's first layout.
#pragma once

#include <afxwin.h>

#include "OVTabCtrl.h"

class CTipTabCtrl : public COVTabCtrl
{
public:
    // The tool ids of the buttons; tab i is tool i + 1.
    enum { kToolPrev = 0x7F01, kToolList = 0x7F02, kToolNext = 0x7F03, kToolRotate = 0x7F04 };

    CTipTabCtrl();
    ~CTipTabCtrl() override;

    BOOL Create(DWORD dwStyle, const RECT& rc, HWND hParent, UINT nID);
    // Lays the tabs out; makes the tooltip window the first time and places every tool.
    void RecalcLayout() override;
    void SetTabFont(HFONT hFont) { SetFont(hFont); }
    // The colours of a colour style (0 light, 1 blue, 2 dark) over the background colour.
    void SetBKColor(int nStyle, COLORREF clrBack);
    // The rotate switch's mark.
    void SetTabRotate(BOOL bOn) { SetRotateMark(bOn); }
    void SetShowRotationBtn(BOOL bShow) { ShowRotateButton(bShow); }
    HWND GetToolTip() const { return m_hTip; }
    // The text of a tool (tab or button); empty when it has none.
    CString GetToolText(UINT_PTR nTool) const;

private:
    void RebuildTips();
    HWND m_hTip;
};
