#include "TipTabCtrl.h"

#include <afxwin.h>
#include <commctrl.h>

namespace {
// The button tools and their names ("往前", "選單", "往後", "輪播").
const struct
{
    UINT_PTR nTool;
    UINT nString;
} kButtons[] = {{CTipTabCtrl::kToolPrev, 47243},
                {CTipTabCtrl::kToolList, 47244},
                {CTipTabCtrl::kToolNext, 47245},
                {CTipTabCtrl::kToolRotate, 47246}};
} // namespace

CTipTabCtrl::CTipTabCtrl() : m_hTip(NULL)
{
}

CTipTabCtrl::~CTipTabCtrl()
{
    if (m_hTip != NULL && ::IsWindow(m_hTip))
        ::DestroyWindow(m_hTip);
    m_hTip = NULL;
}

BOOL CTipTabCtrl::Create(DWORD dwStyle, const RECT& rc, HWND hParent, UINT nID)
{
    if (!COVTabCtrl::Create(hParent, rc, nID, dwStyle))
        return FALSE;
    ShowScrollButtons(TRUE);
    return TRUE;
}

void CTipTabCtrl::RecalcLayout()
{
    COVTabCtrl::RecalcLayout();
    if (GetSafeHwnd() == NULL)
        return;
    if (m_hTip == NULL)
        m_hTip = ::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, NULL, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, GetSafeHwnd(), NULL,
                                   NULL, NULL);
    RebuildTips();
}

void CTipTabCtrl::SetBKColor(int nStyle, COLORREF clrBack)
{
    static const COLORREF kTab[3] = {RGB(224, 224, 224), RGB(40, 64, 112), RGB(48, 48, 48)};
    static const COLORREF kSel[3] = {RGB(255, 255, 255), RGB(72, 112, 184), RGB(96, 96, 96)};
    static const COLORREF kText[3] = {RGB(0, 0, 0), RGB(220, 228, 240), RGB(200, 200, 200)};
    const int s = nStyle >= 0 && nStyle <= 2 ? nStyle : 0;
    Colors c = GetColors();
    c.clrBack = clrBack;
    c.clrTab = kTab[s];
    c.clrSelTab = kSel[s];
    c.clrText = kText[s];
    c.clrSelText = s == 0 ? RGB(0, 0, 160) : RGB(255, 255, 255);
    SetColors(c);
}

CString CTipTabCtrl::GetToolText(UINT_PTR nTool) const
{
    for (const auto& b : kButtons)
    {
        if (b.nTool == nTool)
        {
            CString str;
            str.LoadString(b.nString);
            return str;
        }
    }
    std::string text;
    if (nTool >= 1 && nTool <= (UINT_PTR)GetTabCount() && GetToolTipText((int)nTool - 1, text))
        return CString(text.c_str());
    return CString();
}

void CTipTabCtrl::RebuildTips()
{
    if (m_hTip == NULL || GetSafeHwnd() == NULL)
        return;
    TOOLINFOA ti = {};
    ti.cbSize = TTTOOLINFOA_V1_SIZE;
    ti.hwnd = GetSafeHwnd();
    while (::SendMessageA(m_hTip, TTM_GETTOOLCOUNT, 0, 0) > 0)
    {
        if (!::SendMessageA(m_hTip, TTM_ENUMTOOLSA, 0, (LPARAM)&ti))
            break;
        ::SendMessageA(m_hTip, TTM_DELTOOLA, 0, (LPARAM)&ti);
    }
    for (int i = GetFirstVisibleTab(); i < GetTabCount(); ++i)
    {
        TOOLINFOA add = {};
        add.cbSize = TTTOOLINFOA_V1_SIZE;
        add.uFlags = TTF_SUBCLASS;
        add.hwnd = GetSafeHwnd();
        add.uId = (UINT_PTR)i + 1;
        add.rect = GetTabRect(i);
        add.lpszText = LPSTR_TEXTCALLBACKA; // the strip answers with GetToolTipText
        ::SendMessageA(m_hTip, TTM_ADDTOOLA, 0, (LPARAM)&add);
    }
    for (const auto& b : kButtons)
    {
        RECT rc = {};
        switch (b.nTool)
        {
        case kToolPrev: rc = GetPrevRect(); break;
        case kToolList: rc = GetListRect(); break;
        case kToolNext: rc = GetNextRect(); break;
        default: rc = GetRotateRect(); break;
        }
        CString strText = GetToolText(b.nTool);
        TOOLINFOA add = {};
        add.cbSize = TTTOOLINFOA_V1_SIZE;
        add.uFlags = TTF_SUBCLASS;
        add.hwnd = GetSafeHwnd();
        add.uId = b.nTool;
        add.rect = rc; // empty while the button is hidden
        add.lpszText = strText.GetBuffer(); // copied by the tooltip
        ::SendMessageA(m_hTip, TTM_ADDTOOLA, 0, (LPARAM)&add);
        strText.ReleaseBuffer();
    }
}
