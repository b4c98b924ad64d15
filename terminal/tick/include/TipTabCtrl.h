// CTipTabCtrl: the tab strip of the tabbed child windows: the outside library's tab strip with a
// tooltip control, drawn in the terminal's skin. Each tab shows its caption as a tooltip, and the
// strip's four buttons (back, list, on, rotate) show their names. The tooltip window is made at
// the strip's first layout. Tabs are separated by slanted 10-pixel separators painted from a skin
// bitmap of 20-pixel-high parts; tabs that do not fit scroll behind square buttons.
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
    // The colours of a colour style (0 light, 1 blue, 2 dark) over the background colour; the
    // style's half picks the skin.
    void SetBKColor(int nStyle, COLORREF clrBack);
    // The rotate switch's mark.
    void SetTabRotate(BOOL bOn) { SetRotateMark(bOn); }
    void SetShowRotationBtn(BOOL bShow) { ShowRotateButton(bShow); }
    HWND GetToolTip() const { return m_hTip; }
    // The text of a tool (tab or button); empty when it has none.
    CString GetToolText(UINT_PTR nTool) const;

    // Skin parts: source x and width in the skin bitmap (20 pixels high).
    enum SkinPart
    {
        SkinFirstCapCurrent, SkinFirstCap, SkinSepBeforeCurrent, SkinSepAfterCurrent, SkinSep,
        SkinBodyCurrent, SkinBody, SkinEndCapCurrent, SkinEndCap, SkinPartCount
    };
    static void GetSkinPart(int nPart, int& x, int& cx);
    enum { SkinHeight = 20, SkinWidth = 450, SeparatorWidth = 10 };
    // The terminal's own skin of a style half (0 light, 1 dark); the caller deletes it.
    static HBITMAP CreateSkinBitmap(int nHalf);

    // The width of a tab's text in the tab font; no padding.
    virtual int MeasureTab(int nIndex, BOOL bCurrent);
    // Room for four square buttons.
    int GetButtonAreaWidth() const;
    // The tab under a client point through the slanted separators; -1 for none.
    int HitTestTab(POINT pt) const;
    int HitTest(POINT pt) const override { return HitTestTab(pt); }
    // The visible tabs from the rectangle's left, the end cap and the background after them.
    void DrawTabs(HDC hDC, const RECT& rc) const;
    void Draw(HDC hDC) const override;
    // The strip rendered off screen and copied to the DC as a device-independent bitmap.
    void PrintTabs(HDC hDC) const;
    // The area of the tabs: the client less the buttons while the tabs scroll.
    RECT GetTabListRect() const;
    int GetVisibleCount() const { return m_nVisible; }
    // A tab's body (after its separator); empty when it is not shown.
    RECT GetTabRect(int nIndex) const override;
    RECT GetRotateRect() const override { return m_rcRotate; }
    RECT GetListRect() const override { return m_rcList; }
    RECT GetPrevRect() const override { return m_rcPrev; }
    RECT GetNextRect() const override { return m_rcNext; }
    BOOL ScrollTabs(int nStep) override;

protected:
    // A new current tab: the layout keeps it visible.
    void EnsureVisible(int) override { RecalcLayout(); }


private:
    void RebuildTips();
    // The tabs that fit from the first visible one.
    int CountFitting(int nFirst, int nAvail) const;
    COLORREF SchemeColor(int nEntry, COLORREF clrDefault) const;
    HBITMAP SkinOfStyle() const;
    HWND m_hTip;
    int m_nVisible;
    RECT m_rcRotate, m_rcList, m_rcPrev, m_rcNext;
    mutable HBITMAP m_hOwnSkins[2];
};
