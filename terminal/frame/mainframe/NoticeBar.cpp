/*
 * Shows a web notice in a floating bar, with a check box by which the user declines to see that
 * same notice again. Create builds the bar hidden and reads the last URL, cookie and check state
 * from the registry. ShowNotice compares each notice with these values and either drops it or
 * shows it and makes it the remembered one. SaveState writes the three values back, so the refusal
 * outlasts the run.
 */
#include "NoticeBar.h"

#include "AppFolders.h"
#include "AppGlobals.h"

#include <OVLog.h>
#include "RegistryMgr.h"

namespace {

const CPoint kAside(3000, 3000);
const DWORD kFloatStyle = 0x42824;
const UINT kNotAgainText = 47356;
const int kPresetIndex = 2;
const LPCTSTR kSection = "Settings";

} // namespace

BEGIN_MESSAGE_MAP(CNoticeBar, CFloatingBar)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CNoticeBar::CNoticeBar() : CFloatingBar(9506, 0x42804) {}

CNoticeBar::~CNoticeBar() = default;

BOOL CNoticeBar::Create(CFrameWnd* pFrame, UINT nTitleID, UINT nBarID, CFontSetting* pFontSetting)
{
    if (pFrame == NULL || !CFrameDialogBar::Create(pFrame, nTitleID, nBarID, pFontSetting))
        return FALSE;

    // Only floats, in a dock frame of its own.
    if (!FloatInDockFrame(pFrame, kAside, kFloatStyle))
        return FALSE;
    CFrameWnd* pMini = GetFloatingFrame();

    if (!m_wndHtml.Create(CRect(0, 0, 0, 0), this, IDC_HTML, 3, kPresetIndex, WS_CHILD | WS_VISIBLE))
        return FALSE;
    m_wndHtml.Navigate("about:blank");

    if (!m_wndNotAgain.Create(LoadAppString(kNotAgainText), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
                              CRect(0, 0, 150, 20), this, IDC_NOT_AGAIN))
        return FALSE;
    if (CFont* pFont = GetFont())
        m_wndNotAgain.SetFont(pFont);

    {
        CRegistryMgr reg(HKEY_LOCAL_MACHINE, KEY_READ);
        // The flag has meaning only together with the URL and cookie read next. On a first run all
        // three are missing: the box is clear and both texts are empty, and ShowNotice accepts no
        // notice with empty texts.
        m_wndNotAgain.SetCheck(reg.GetProfileInt(kSection, "NotNotice", 0) != 0 ? BST_CHECKED : BST_UNCHECKED);
        m_strUrl = reg.GetProfileString(kSection, "NoticeUrl", "");
        m_strCookie = reg.GetProfileString(kSection, "NoticeCookie", "");
    }

    CRect rcFrame;
    pFrame->GetWindowRect(&rcFrame);
    // Only a starting place, with the frame kept hidden; ShowNotice works out another before the
    // frame appears.
    pMini->SetWindowPos(NULL, rcFrame.left + rcFrame.Width() / 10, rcFrame.top + rcFrame.Height() / 4, 0, 0,
                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    pFrame->ShowControlBar(this, FALSE, FALSE);
    ::SetWindowLong(m_hWnd, GWL_EXSTYLE, WS_EX_TRANSPARENT);

    InitSizes(TRUE);
    CRect rcWork;
    if (GetWorkArea(pFrame, rcWork))
        m_sizeFloat = CSize(rcWork.Width() / 3, rcWork.Height() / 3);

    if (pFontSetting != NULL)
    {
        m_fontSetting.SetSize(pFontSetting->GetSize());
        m_fontSetting.SetTextFace(pFontSetting->GetTextFace());
        m_fontSetting.SetDigitFace(pFontSetting->GetDigitFace());
    }
    CAppFolders::LoadDefaultColorSet(&m_colorSet);
    m_colorSet.SetPresetIndex(kPresetIndex);
    m_colorSet.SelectPreset(kPresetIndex);
    m_wndHtml.SetScrollBarColor(m_colorSet.GetStyle());
    Invalidate();
    return TRUE;
}

void CNoticeBar::ShowNotice(const CNoticeRecord* pNotice)
{
    // URL and cookie together identify a notice, so one that lacks either is dropped before
    // anything changes.
    if (pNotice == NULL || pNotice->strUrl.IsEmpty() || pNotice->strCookie.IsEmpty() || m_hWnd == NULL)
        return;
    // The user declined exactly this notice.
    if (m_wndNotAgain.GetCheck() == BST_CHECKED && pNotice->strUrl == m_strUrl && pNotice->strCookie == m_strCookie)
        return;

    // The refusal applied to the former notice and must not carry over to this one. The box is
    // cleared only after the test above, which needs its old state.
    m_wndNotAgain.SetCheck(BST_UNCHECKED);
    m_wndHtml.SetScrollBarColor(m_colorSet.GetStyle());
    CFrameWnd* pFrame = m_pDockSite != NULL ? m_pDockSite : GetParentFrame();
    CFrameWnd* pMini = GetFloatingFrame();
    if (pFrame == NULL || pMini == NULL)
        return;

    CRect rcFrame;
    pFrame->GetWindowRect(&rcFrame);
    int x;
    if (pNotice->nWidth > 0)
    {
        m_sizeFloat.cx = pNotice->nWidth;
        // Leaves 20 pixels to the main frame's right edge, but never starts left of 0: a right
        // edge at 1500 and a width of 400 give 1080, while a right edge at 300 gives 0 instead of
        // -120.
        x = std::max(0, (int)(rcFrame.right - pNotice->nWidth - 20));
    }
    else
        x = rcFrame.left + rcFrame.Width() * 2 / 3;
    // Without a height of its own, the notice takes the height already in m_sizeFloat, which may
    // come from an earlier notice.
    if (pNotice->nHeight > 0)
        m_sizeFloat.cy = pNotice->nHeight;
    // A frame already on screen keeps its place; only a hidden one is moved.
    if (!pMini->IsWindowVisible())
        pMini->SetWindowPos(NULL, x, rcFrame.top + 20, 0, 0,
                            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);

    pFrame->ShowControlBar(this, TRUE, FALSE);
    // The main frame is laid out first and the floating frame second, so that the new m_sizeFloat
    // takes effect before the client area is measured for the children.
    pFrame->RecalcLayout();
    pMini->RecalcLayout();
    CRect rcClient;
    GetClientRect(&rcClient);
    LayoutContent(rcClient.Width(), rcClient.Height());
    UpdateWindow();

    // From here on this is the notice that a tick in the box refers to and that SaveState stores.
    // The cookie serves comparison and saving only; Navigate gets just the URL.
    m_strUrl = pNotice->strUrl;
    m_strCookie = pNotice->strCookie;
    m_wndHtml.Navigate(m_strUrl);
}

// Returns TRUE even when a write fails; the failure shows only in the log. Writing under
// HKEY_LOCAL_MACHINE commonly needs elevated rights.
BOOL CNoticeBar::SaveState()
{
    CRegistryMgr reg(HKEY_LOCAL_MACHINE, KEY_WRITE);
    // A check box without a window counts as not ticked.
    const BOOL bChecked = m_wndNotAgain.GetSafeHwnd() != NULL && m_wndNotAgain.GetCheck() == BST_CHECKED;
    // The three results are kept apart so that every write is tried and the log can tell which one
    // failed.
    const BOOL bFlag = reg.WriteProfileInt(kSection, "NotNotice", bChecked ? 1 : 0);
    const BOOL bUrl = reg.WriteProfileString(kSection, "NoticeUrl", m_strUrl);
    const BOOL bCookie = reg.WriteProfileString(kSection, "NoticeCookie", m_strCookie);
    // The cookie is the trading service's: it never goes into the log.
    if (!bFlag || !bUrl || !bCookie)
        OvLog()(1).Write("Notice bar: the notice settings could not be saved (NotNotice %d, NoticeUrl %d, "
                         "NoticeCookie %d)\n",
                         bFlag, bUrl, bCookie);
    return TRUE;
}

void CNoticeBar::SetFloatSize(int cx, int cy)
{
    m_sizeFloat = CSize(cx, cy);
}

// The HTML view takes all but the bottom 24 pixels, and the check box sits in that strip. For a
// height of 300 the view covers 0 to 276 and the box 278 to 298.
void CNoticeBar::LayoutContent(int cx, int cy)
{
    const UINT nFlags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (m_wndHtml.GetSafeHwnd() != NULL)
        m_wndHtml.SetWindowPos(NULL, 2, 0, cx - 4, cy - 24, nFlags);
    if (m_wndNotAgain.GetSafeHwnd() == NULL)
        return;
    int nWidth = 150;
    CString strText;
    m_wndNotAgain.GetWindowText(strText);
    if (CDC* pDC = m_wndNotAgain.GetDC())
    {
        // A fresh DC holds the system font. The bar's font, which Create also gave to the check
        // box, has to be selected or the measured width would not suit the text. If measuring
        // fails, the width stays at 150.
        CFont* pOld = pDC->SelectObject(GetFont());
        CSize size;
        if (::GetTextExtentPoint32(pDC->GetSafeHdc(), strText, strText.GetLength(), &size) && size.cx > 0)
            nWidth = size.cx + 20;
        pDC->SelectObject(pOld);
        m_wndNotAgain.ReleaseDC(pDC);
    }
    m_wndNotAgain.SetWindowPos(NULL, 7, cy - 22, nWidth, 20, nFlags);
}

CSize CNoticeBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    const CSize size = CFloatingBar::CalcDynamicLayout(nLength, dwMode);
    // While floating, the children are placed for the computed size at once, without waiting for
    // WM_SIZE.
    if (!(dwMode & (LM_HORZDOCK | LM_VERTDOCK)))
        LayoutContent(size.cx, size.cy);
    return size;
}

void CNoticeBar::OnSize(UINT nType, int cx, int cy)
{
    CFloatingBar::OnSize(nType, cx, cy);
    // A zero height would ask for an HTML view of -24 pixels.
    if (cx > 0 && cy > 0)
        LayoutContent(cx, cy);
}
