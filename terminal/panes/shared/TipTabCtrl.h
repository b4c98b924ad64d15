// CTipTabCtrl: a chart's tab strip: the outside library's tab strip whose tabs show their caption
// as a tooltip (the virtual tooltip text of the tab), with the calls a chart makes (tabs,
// selection, font, colours, rotation switch).
#pragma once

#include "OVTabCtrl.h"

class CTipTabCtrl : public COVTabCtrl
{
public:
    CTipTabCtrl();
    ~CTipTabCtrl() override;

    BOOL Create(DWORD dwStyle, const RECT& rc, HWND hParent, UINT nID);
    // Lays the tabs out and gives each shown tab its tooltip area.
    void RecalcLayout() override;
    void SetTabFont(HFONT hFont) { SetFont(hFont); }
    // The colours of a colour style (0 light, 1 blue, 2 dark) over the background colour.
    void SetBKColor(int nStyle, COLORREF clrBack);
    // The rotate switch's mark.
    void SetTabRotate(BOOL bOn) { SetRotateMark(bOn); }
    HWND GetToolTip() const { return m_hTip; }

private:
    void RebuildTips();
    HWND m_hTip;
};
