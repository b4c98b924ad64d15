/*
 * Wraps the Windows status bar control as a list of panes, each with an ID, style, width, text,
 * icon and optional child window. The pane objects hold the state; setters change it and then call
 * UpdateAllPanes, which pushes part edges, texts and icons to the control and moves child windows
 * into place. Before the window exists that call does nothing, and the state waits in the panes.
 * Idle command updates reach the panes through a small CCmdUI class, and the pane with ID 0 stands
 * for the window text.
 */
#include "XTPStatusBar.h"

#include "XTPPaintManager.h"

#include <afxpriv.h>
#include <commctrl.h>

#include <algorithm>

IMPLEMENT_DYNAMIC(CXTPStatusBarPane, CCmdTarget)
IMPLEMENT_DYNAMIC(CXTPStatusBar, CControlBar)

void CXTPStatusBarPane::SetWidth(int cx)
{
    // Negative widths become 0. Only the part edges are recomputed, as the text does not depend on
    // the width.
    m_nWidth = std::max(0, cx);
    if (m_pBar != nullptr)
        m_pBar->UpdateAllPanes(TRUE, FALSE);
}

void CXTPStatusBarPane::SetStyle(UINT nStyle)
{
    m_nStyle = nStyle;
    // A style change concerns both passes: the stretch and border bits alter the part widths, the
    // disabled bit alters text and icon.
    if (m_pBar != nullptr)
        m_pBar->UpdateAllPanes(TRUE, TRUE);
}

void CXTPStatusBarPane::SetEnabled(BOOL bEnabled)
{
    SetStyle(bEnabled ? (m_nStyle & ~SBPS_DISABLED) : (m_nStyle | SBPS_DISABLED));
}

void CXTPStatusBarPane::SetText(LPCTSTR lpszText)
{
    CString strNew = lpszText ? lpszText : "";
    // Equal text returns early, so a command handler that sets the same text at each idle causes
    // no redraw.
    if (strNew == m_strText)
        return;
    m_strText = strNew;
    if (m_pBar != nullptr)
        m_pBar->UpdateAllPanes(FALSE, TRUE);
}

void CXTPStatusBarPane::SetIconIndex(int nIndex)
{
    m_nIconIndex = nIndex;
    if (m_pBar != nullptr)
        m_pBar->UpdateAllPanes(FALSE, TRUE);
}

int CXTPStatusBarPane::GetIndex() const
{
    // Searched by ID, so where several panes have ID 0 the result is the first of them.
    return m_pBar != nullptr ? m_pBar->CommandToIndex(m_nID) : -1;
}

/////////////////////////////////////////////////////////////////////////////
// CXTPStatusBar

BEGIN_MESSAGE_MAP(CXTPStatusBar, CControlBar)
    ON_WM_SIZE()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_GETTEXT, OnGetText)
    ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
    ON_MESSAGE(WM_SETFONT, OnSetFontMsg)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CXTPStatusBar::CXTPStatusBar() = default;

CXTPStatusBar::~CXTPStatusBar()
{
    // The window goes first, while the panes still exist, because messages sent during its
    // destruction still reach this class. Child objects that were handed over with bAutoDelete are
    // deleted after that.
    DestroyWindow();
    for (auto& pPane : m_panes)
    {
        if (pPane->m_bAutoDelete)
            delete pPane->m_pChild;
    }
}

void CXTPStatusBar::PostNcDestroy()
{
    // These are the copies made in UpdateAllPanes, which the bar must free itself. The base call
    // stays last because MFC deletes an auto-delete bar in it, after which no member may be
    // touched.
    for (HICON hIcon : m_partIcons)
        if (hIcon != NULL)
            ::DestroyIcon(hIcon);
    m_partIcons.clear();
    CControlBar::PostNcDestroy();
}

BOOL CXTPStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (pParentWnd == nullptr || pParentWnd->GetSafeHwnd() == NULL)
        return FALSE;
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&icc);
    // The CCS bits stop the common control from placing and sizing itself; the frame's layout does
    // that, with the height from CalcFixedLayout.
    DWORD dwWndStyle = TakeBarStyle(dwStyle) | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER;
    if (!CWnd::CreateEx(0, STATUSCLASSNAME, "", dwWndStyle, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    // This sends WM_SETFONT, which arrives in OnSetFontMsg and so also lays out panes that were
    // added before the window existed.
    SetFont(XTPPaintManager()->GetRegularFont(), FALSE);
    return TRUE;
}

int CXTPStatusBar::MeasureText(LPCTSTR lpszText) const
{
    // Without a window there is no font to measure with, so the result is 0 and callers need their
    // own minimum.
    if (m_hWnd == NULL || lpszText == NULL || *lpszText == 0)
        return 0;
    HDC hDC = ::GetDC(m_hWnd);
    HFONT hFont = (HFONT)::SendMessage(m_hWnd, WM_GETFONT, 0, 0);
    HGDIOBJ hOld = ::SelectObject(hDC, hFont != NULL ? (HGDIOBJ)hFont : ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE size = {};
    ::GetTextExtentPoint32(hDC, lpszText, lstrlen(lpszText), &size);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(m_hWnd, hDC);
    return size.cx;
}

BOOL CXTPStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    // Erasing the list frees the pane objects; child windows owned through m_bAutoDelete have to
    // be deleted by hand before the pointers to them are lost.
    for (auto& pPane : m_panes)
        if (pPane->m_bAutoDelete)
            delete pPane->m_pChild;
    m_panes.clear();
    for (int i = 0; i < nIDCount; ++i)
    {
        // A null array counts as all zeros and gives nIDCount stretching panes. ID 0 may repeat,
        // any other ID may not.
        UINT nID = lpIDArray != NULL ? lpIDArray[i] : 0;
        if (nID != 0 && CommandToIndex(nID) >= 0)
            return FALSE;
        std::unique_ptr<CXTPStatusBarPane> pPane(new CXTPStatusBarPane(this, nID));
        if (nID != 0)
        {
            CString strText;
            strText.LoadString(nID);
            pPane->m_strText = strText;
            // Text measured at 50 gives width 50; an empty string, or a bar without a window,
            // gives 16. Widths fit the text only if the window was created first.
            pPane->m_nWidth = std::max(16, MeasureText(strText));
        }
        else
        {
            pPane->m_nStyle = SBPS_STRETCH;
        }
        m_panes.push_back(std::move(pPane));
    }
    UpdateAllPanes(TRUE, TRUE);
    return TRUE;
}

CXTPStatusBarPane* CXTPStatusBar::AddIndicator(UINT nID, int nIndex)
{
    // Here ID 0 is checked like any other, so a second pane with ID 0 is refused too.
    if (CommandToIndex(nID) >= 0)
        return nullptr;
    // An index out of range means append: with 2 panes, -1 and 7 both become 2.
    if (nIndex < 0 || nIndex > GetPaneCount())
        nIndex = GetPaneCount();
    CXTPStatusBarPane* pPane = new CXTPStatusBarPane(this, nID);
    pPane->m_nWidth = 16;
    // The list takes ownership; the returned pointer is valid only until the pane is removed.
    m_panes.insert(m_panes.begin() + nIndex, std::unique_ptr<CXTPStatusBarPane>(pPane));
    UpdateAllPanes(TRUE, TRUE);
    return pPane;
}

BOOL CXTPStatusBar::RemoveIndicator(UINT nID)
{
    int nIndex = CommandToIndex(nID);
    if (nIndex < 0)
        return FALSE;
    CXTPStatusBarPane* pPane = m_panes[(size_t)nIndex].get();
    if (pPane->m_bAutoDelete)
        delete pPane->m_pChild;
    m_panes.erase(m_panes.begin() + nIndex);
    UpdateAllPanes(TRUE, TRUE);
    return TRUE;
}

CXTPStatusBarPane* CXTPStatusBar::GetPane(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetPaneCount() ? m_panes[(size_t)nIndex].get() : nullptr;
}

CXTPStatusBarPane* CXTPStatusBar::FindPane(UINT nID) const
{
    // An unknown ID gives index -1, which GetPane turns into null.
    return GetPane(CommandToIndex(nID));
}

int CXTPStatusBar::CommandToIndex(UINT nID) const
{
    for (int i = 0; i < GetPaneCount(); ++i)
        if (m_panes[(size_t)i]->m_nID == nID)
            return i;
    return -1;
}

UINT CXTPStatusBar::GetItemID(int nIndex) const
{
    CXTPStatusBarPane* pPane = GetPane(nIndex);
    return pPane != nullptr ? pPane->m_nID : 0;
}

void CXTPStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    CXTPStatusBarPane* pPane = GetPane(nIndex);
    nID = pPane ? pPane->m_nID : 0;
    nStyle = pPane ? pPane->m_nStyle : 0;
    cxWidth = pPane ? pPane->m_nWidth : 0;
}

void CXTPStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    CXTPStatusBarPane* pPane = GetPane(nIndex);
    if (pPane == nullptr)
        return;
    // Fields are written directly rather than through the pane's setters, so the control is
    // updated once for all three values.
    pPane->m_nID = nID;
    pPane->m_nStyle = nStyle;
    pPane->m_nWidth = std::max(0, cxWidth);
    UpdateAllPanes(TRUE, TRUE);
}

UINT CXTPStatusBar::GetPaneStyle(int nIndex) const
{
    CXTPStatusBarPane* pPane = GetPane(nIndex);
    return pPane ? pPane->m_nStyle : 0;
}

void CXTPStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    if (CXTPStatusBarPane* pPane = GetPane(nIndex))
        pPane->SetStyle(nStyle);
}

void CXTPStatusBar::SetPaneWidth(int nIndex, int cxWidth)
{
    if (CXTPStatusBarPane* pPane = GetPane(nIndex))
        pPane->SetWidth(cxWidth);
}

CString CXTPStatusBar::GetPaneText(int nIndex) const
{
    CXTPStatusBarPane* pPane = GetPane(nIndex);
    return pPane ? pPane->m_strText : CString();
}

BOOL CXTPStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate)
{
    CXTPStatusBarPane* pPane = GetPane(nIndex);
    if (pPane == nullptr)
        return FALSE;
    pPane->m_strText = lpszNewText ? lpszNewText : "";
    // With bUpdate FALSE the text is stored but shows only at the next text update.
    if (bUpdate)
        UpdateAllPanes(FALSE, TRUE);
    return TRUE;
}

void CXTPStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    ::SetRectEmpty(lpRect);
    if (m_hWnd != NULL && nIndex >= 0 && nIndex < GetPaneCount())
        ::SendMessage(m_hWnd, SB_GETRECT, (WPARAM)nIndex, (LPARAM)lpRect);
}

BOOL CXTPStatusBar::AddControl(CWnd* pWnd, UINT nID, BOOL bAutoDelete)
{
    CXTPStatusBarPane* pPane = FindPane(nID);
    if (pPane == nullptr || pWnd == nullptr || pWnd->GetSafeHwnd() == NULL)
        return FALSE;
    // Pane rectangles are in the bar's client coordinates, so the window must be a child of the
    // bar before it is positioned.
    if (::GetParent(pWnd->m_hWnd) != m_hWnd)
        ::SetParent(pWnd->m_hWnd, m_hWnd);
    pPane->m_hWndChild = pWnd->m_hWnd;
    pPane->m_pChild = pWnd;
    pPane->m_bAutoDelete = bAutoDelete;
    UpdateAllPanes(TRUE, FALSE);
    return TRUE;
}

void CXTPStatusBar::SetMinHeight(int cyMin)
{
    m_nMinHeight = std::max(0, cyMin);
    if (m_hWnd != NULL)
        ::SendMessage(m_hWnd, SB_SETMINHEIGHT, (WPARAM)m_nMinHeight, 0);
    // The frame has to lay out again, because it takes the new height from CalcFixedLayout.
    CFrameWnd* pFrame = GetDockingFrame();
    if (pFrame != nullptr)
        pFrame->RecalcLayout();
}

CSize CXTPStatusBar::CalcFixedLayout(BOOL, BOOL)
{
    int cy = m_nMinHeight;
    if (m_hWnd != NULL)
    {
        HDC hDC = ::GetDC(m_hWnd);
        HFONT hFont = (HFONT)::SendMessage(m_hWnd, WM_GETFONT, 0, 0);
        HGDIOBJ hOld = ::SelectObject(hDC, hFont != NULL ? (HGDIOBJ)hFont : ::GetStockObject(DEFAULT_GUI_FONT));
        TEXTMETRIC tm = {};
        ::GetTextMetrics(hDC, &tm);
        ::SelectObject(hDC, hOld);
        ::ReleaseDC(m_hWnd, hDC);
        // Text 16 high gives 22, unless the minimum height is larger. Before the window exists the
        // minimum height alone is returned.
        cy = std::max<int>(cy, tm.tmHeight + 6);
    }
    // The large width is the MFC way of asking for the full width; the frame cuts it to the space
    // it has.
    return CSize(32767, cy);
}

void CXTPStatusBar::UpdateAllPanes(BOOL bUpdateRects, BOOL bUpdateText)
{
    if (m_hWnd == NULL)
        return;
    const int n = GetPaneCount();
    // Example: client width 500 with a stretching pane, a bordered pane of 60 and a borderless
    // pane of 40. The fixed parts take 68 + 42 = 110, the stretching one gets the remaining 390,
    // and the edges sent are 390, 458 and -1.
    if (bUpdateRects)
    {
        CRect client;
        GetClientRect(&client);
        // a bordered pane's part adds its borders and the text margins to the pane's width
        auto gap = [](const CXTPStatusBarPane& pane) { return (pane.m_nStyle & SBPS_NOBORDERS) ? 2 : 8; };
        int nFixed = 0, nStretch = 0;
        for (auto& pPane : m_panes)
        {
            if (pPane->m_nStyle & SBPS_STRETCH)
                ++nStretch;
            else
                nFixed += pPane->m_nWidth + gap(*pPane);
        }
        int cxRest = std::max(0, (int)client.Width() - nFixed);
        // At least one element, so that with no panes the control still gets a valid array for its
        // single part.
        std::vector<int> rights((size_t)std::max(1, n));
        int x = 0;
        for (int i = 0; i < n; ++i)
        {
            const CXTPStatusBarPane& pane = *m_panes[(size_t)i];
            int cx = (pane.m_nStyle & SBPS_STRETCH) ? cxRest / std::max(1, nStretch) : pane.m_nWidth + gap(pane);
            x += cx;
            // An edge of -1 extends the last part to the end of the bar, which also takes up
            // pixels lost when the rest is divided among stretching panes.
            rights[(size_t)i] = (i == n - 1) ? -1 : x;
        }
        ::SendMessage(m_hWnd, SB_SETPARTS, (WPARAM)std::max(1, n), (LPARAM)rights.data());
    }
    if (bUpdateText)
    {
        for (HICON hIcon : m_partIcons)
            if (hIcon != NULL)
                ::DestroyIcon(hIcon);
        // One slot for each pane, null where it shows no icon, so the slots line up with the part
        // indexes.
        m_partIcons.assign((size_t)n, NULL);
        for (int i = 0; i < n; ++i)
        {
            const CXTPStatusBarPane& pane = *m_panes[(size_t)i];
            // The MFC pane bits for no borders and pop-out have the same values as the control's
            // drawing types, so they pass straight through. The index sits in the low byte of the
            // same argument.
            UINT nType = pane.m_nStyle & (SBT_NOBORDERS | SBT_POPOUT);
            // A disabled pane goes blank, unless it has an icon; then the text stays and the icon
            // shows the disabled state.
            LPCTSTR lpszText = (pane.m_nStyle & SBPS_DISABLED) && pane.m_nIconIndex < 0 ? "" : (LPCTSTR)pane.m_strText;
            ::SendMessage(m_hWnd, SB_SETTEXT, (WPARAM)(i | nType), (LPARAM)lpszText);
            HICON hIcon = NULL;
            if (pane.m_nIconIndex >= 0 && m_pImageManager != nullptr)
            {
                XTPImageState state = (pane.m_nStyle & SBPS_DISABLED) ? xtpImageDisabled : xtpImageNormal;
                HICON hSource = m_pImageManager->GetIcon((UINT)pane.m_nIconIndex, state);
                if (hSource == NULL)
                    hSource = m_pImageManager->GetIcon((UINT)pane.m_nIconIndex, xtpImageNormal);
                // The bar keeps a copy of its own at 16 by 16, so it can destroy it later without
                // touching the image manager's icon.
                if (hSource != NULL)
                    hIcon = (HICON)::CopyImage(hSource, IMAGE_ICON, 16, 16, 0);
            }
            m_partIcons[(size_t)i] = hIcon;
            ::SendMessage(m_hWnd, SB_SETICON, (WPARAM)i, (LPARAM)hIcon);
        }
    }
    // Runs on each call and after SB_SETPARTS, because GetItemRect asks the control for the edges
    // just set.
    for (int i = 0; i < n; ++i)
    {
        const CXTPStatusBarPane& pane = *m_panes[(size_t)i];
        // The child window may have been destroyed elsewhere while the pane still holds its
        // handle.
        if (pane.m_hWndChild == NULL || !::IsWindow(pane.m_hWndChild))
            continue;
        CRect rc;
        GetItemRect(i, &rc);
        if (!(pane.m_nStyle & SBPS_NOBORDERS))
            rc.DeflateRect(1, 1);
        ::SetWindowPos(pane.m_hWndChild, NULL, rc.left, rc.top, rc.Width(), rc.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

int CXTPStatusBar::HitTestPane(CPoint point) const
{
    for (int i = 0; i < GetPaneCount(); ++i)
    {
        CRect rc;
        GetItemRect(i, &rc);
        if (rc.PtInRect(point))
            return i;
    }
    return -1;
}

INT_PTR CXTPStatusBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    int nIndex = HitTestPane(point);
    UINT nID = GetItemID(nIndex);
    // A pane with ID 0 has no tooltip, as the ID is also the hit code returned to MFC.
    if (nIndex < 0 || nID == 0)
        return -1;
    if (pTI != NULL)
    {
        CRect rc;
        GetItemRect(nIndex, &rc);
        pTI->hwnd = m_hWnd;
        pTI->uId = nID;
        pTI->rect = rc;
        // The text is not given here; the tooltip asks for it when it is about to show.
        pTI->lpszText = LPSTR_TEXTCALLBACK;
    }
    return (INT_PTR)nID;
}

void CXTPStatusBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    // Stretching panes depend on the client width, so the edges are recomputed; the texts stay as
    // they are.
    UpdateAllPanes(TRUE, FALSE);
}

LRESULT CXTPStatusBar::OnSetText(WPARAM, LPARAM lParam)
{
    // Setting the window text fills the first pane with ID 0 and not the control's own text;
    // without such a pane it fails.
    int nIndex = CommandToIndex(0);
    if (nIndex < 0)
        return FALSE;
    SetPaneText(nIndex, reinterpret_cast<LPCTSTR>(lParam));
    return TRUE;
}

LRESULT CXTPStatusBar::OnGetText(WPARAM wParam, LPARAM lParam)
{
    CString strText = GetPaneText(CommandToIndex(0));
    if (wParam == 0 || lParam == 0)
        return 0;
    // wParam counts the terminator: a buffer of 5 receives "Read" from "Ready" and the result is
    // 4.
    int nLen = std::min<int>(strText.GetLength(), (int)wParam - 1);
    memcpy(reinterpret_cast<LPTSTR>(lParam), (LPCTSTR)strText, (size_t)nLen);
    reinterpret_cast<LPTSTR>(lParam)[nLen] = 0;
    return nLen;
}

LRESULT CXTPStatusBar::OnGetTextLength(WPARAM, LPARAM)
{
    return GetPaneText(CommandToIndex(0)).GetLength();
}

LRESULT CXTPStatusBar::OnSetFontMsg(WPARAM, LPARAM)
{
    // The control must store the font first, since the update that follows works on the control.
    // Pane widths are not measured again.
    LRESULT lResult = Default();
    UpdateAllPanes(TRUE, TRUE);
    return lResult;
}

namespace {
// Update of one pane: enabling clears or sets its disabled bit, a text replaces its text.
class CXTPStatusPaneCmdUI : public CCmdUI
{
public:
    // Must be set before DoUpdate runs, because Enable and SetText use it unchecked.
    CXTPStatusBarPane* m_pPane = nullptr;
    void Enable(BOOL bOn) override
    {
        // Tells DoUpdate that a handler has decided, so it does not apply its own default for
        // commands without a handler.
        m_bEnableChanged = TRUE;
        UINT nOld = m_pPane->GetStyle();
        UINT nNew = bOn ? (nOld & ~SBPS_DISABLED) : (nOld | SBPS_DISABLED);
        // Idle updates repeat constantly; applying only real changes avoids a full pane update
        // each time.
        if (nNew != nOld)
            m_pPane->SetStyle(nNew);
    }
    void SetCheck(int) override {}
    void SetText(LPCTSTR lpszText) override { m_pPane->SetText(lpszText); }
};
}

void CXTPStatusBar::OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    if (pTarget == nullptr)
        return;
    CXTPStatusPaneCmdUI ui;
    ui.m_nIndexMax = (UINT)GetPaneCount();
    for (int i = 0; i < GetPaneCount(); ++i)
    {
        CXTPStatusBarPane* pPane = m_panes[(size_t)i].get();
        // The pane with ID 0 is no command, so idle updates leave its text alone.
        if (pPane->GetID() == 0)
            continue;
        ui.m_nID = pPane->GetID();
        ui.m_nIndex = (UINT)i;
        ui.m_pPane = pPane;
        ui.m_pOther = this;
        ui.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

LRESULT CXTPStatusBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    if (IsVisible())
    {
        // The owner gets the commands first, the docking frame only if there is no owner;
        // OnUpdateCmdUI ignores a null target.
        CWnd* pTarget = GetOwner();
        if (pTarget == nullptr)
            pTarget = GetDockingFrame();
        OnUpdateCmdUI(pTarget, (BOOL)wParam);
    }
    return 0;
}
