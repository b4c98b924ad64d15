/*
 * Implements command bars (toolbars, menu bars and popups) as windows or menus built from a list
 * of control objects. CXTPControls owns the controls; LayoutControls gives each shown one a
 * rectangle, and DrawBar, HitTest and the click methods work from those rectangles. Command states
 * come from OnUpdateCmdUI, run at idle time and before a popup opens. A popup bar is turned into a
 * real menu by BuildMenu, and TranslateCommand maps the chosen id back to a control. The site
 * window can take part by making controls and filling popups through messages.
 */
#include "XTPCommandBar.h"

#include <memory>

#include "XTPCommandBars.h"
#include "XTPControlPopup.h"
#include "XTPPaintManager.h"

#include <afxpriv.h>

#include <algorithm>

IMPLEMENT_DYNAMIC(CXTPCommandBar, CControlBar)
IMPLEMENT_DYNCREATE(CXTPToolBar, CXTPCommandBar)
IMPLEMENT_DYNCREATE(CXTPMenuBar, CXTPToolBar)
IMPLEMENT_DYNCREATE(CXTPPopupBar, CXTPCommandBar)

namespace {
const int kIcon = 16;
const int kPadX = 4;
const int kPadY = 3;
const int kSeparator = 6;
const int kComboHeight = 20;
const int kExpand = 13;   // the overflow button

// A split-button popup on a toolbar shows an arrow part (menus list it as a submenu).
BOOL HasSplitArrow(const CXTPCommandBar* pBar, const CXTPControl* pControl)
{
    // Width, drawing and clicking all rest on this test, so the arrow is measured, painted and
    // clickable on the same bars.
    return pControl != nullptr && pControl->GetType() == xtpControlSplitButtonPopup &&
           pBar->GetType() == xtpBarTypeNormal;
}

// Reads item i of a menu (id, state, popup, type and text into szText); FALSE when it fails.
BOOL ReadMenuItem(HMENU hMenu, int i, MENUITEMINFO& mii, char (&szText)[256])
{
    memset(&mii, 0, sizeof(mii));
    szText[0] = 0;
    mii.cbSize = sizeof(mii);
    mii.fMask = MIIM_ID | MIIM_STATE | MIIM_SUBMENU | MIIM_FTYPE | MIIM_STRING;
    mii.dwTypeData = szText;
    // Longer captions are cut to fit szText. Windows overwrites cch with the text's length, so mii
    // has to be set up anew for each item, as is done here.
    mii.cch = sizeof(szText) - 1;
    return ::GetMenuItemInfo(hMenu, (UINT)i, TRUE, &mii);
}

// A deep copy of a menu (its popups copied too); the copy belongs to the caller.
HMENU CopyMenuTree(HMENU hSource, BOOL bPopup)
{
    HMENU hCopy = bPopup ? ::CreatePopupMenu() : ::CreateMenu();
    int n = ::GetMenuItemCount(hSource);
    for (int i = 0; i < n; ++i)
    {
        char szText[256];
        MENUITEMINFO mii;
        if (!ReadMenuItem(hSource, i, mii, szText))
            continue;
        // DestroyMenu destroys submenus too. Sharing a popup between both menus would let the end
        // of one break the other.
        if (mii.hSubMenu != NULL)
            mii.hSubMenu = CopyMenuTree(mii.hSubMenu, TRUE);
        mii.dwTypeData = szText;
        ::InsertMenuItem(hCopy, (UINT)i, TRUE, &mii);
    }
    return hCopy;
}
}

/////////////////////////////////////////////////////////////////////////////
// CXTPControls

CXTPControl* CXTPControls::Add(XTPControlType type, int nID, LPCTSTR lpszCaption, int nBefore)
{
    // Each of these types has its own class. The remaining types share CXTPControlButton, which
    // therefore has to be told its type.
    CXTPControl* pControl = nullptr;
    if (type == xtpControlComboBox)
        pControl = new CXTPControlComboBox;
    else if (type == xtpControlLabel)
        pControl = new CXTPControlStatic;
    else if (type == xtpControlPopup || type == xtpControlButtonPopup || type == xtpControlSplitButtonPopup)
        pControl = new CXTPControlPopup(type);
    else if (type == xtpControlCustom)
        pControl = new CXTPControlCustom;
    else
    {
        pControl = new CXTPControlButton;
        pControl->SetType(type);
    }
    // A caption passed in wins, even an empty one. NULL with a positive id asks the string
    // resource of that id.
    if (lpszCaption != NULL)
        pControl->SetCaption(lpszCaption);
    else if (nID > 0)
        pControl->LoadCaptionFromString((UINT)nID);
    return Add(pControl, nID, nBefore);
}

// Takes ownership of pControl, so the caller must not delete it. A position outside the list
// appends: with three controls, nBefore 1 inserts before the second, while -1 or 7 puts the new
// one last.
CXTPControl* CXTPControls::Add(CXTPControl* pControl, int nID, int nBefore)
{
    if (pControl == nullptr)
        return nullptr;
    pControl->SetID(nID);
    pControl->SetParent(m_pParent);
    if (nBefore < 0 || nBefore > GetCount())
        nBefore = GetCount();
    m_controls.insert(m_controls.begin() + nBefore, Entry{std::unique_ptr<CXTPControl>(pControl), FALSE});
    return pControl;
}

CXTPControl* CXTPControls::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_controls[(size_t)nIndex].control.get() : nullptr;
}

// Returns the first match if several controls share the id.
CXTPControl* CXTPControls::FindControl(int nID) const
{
    for (const Entry& e : m_controls)
        if (e.control->GetID() == nID)
            return e.control.get();
    return nullptr;
}

int CXTPControls::IndexOf(const CXTPControl* pControl) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_controls[(size_t)i].control.get() == pControl)
            return i;
    return -1;
}

void CXTPControls::Remove(int nIndex)
{
    // Erasing the entry deletes the control, so pointers to it obtained earlier become invalid.
    if (nIndex >= 0 && nIndex < GetCount())
        m_controls.erase(m_controls.begin() + nIndex);
}

void CXTPControls::SetBeginGroup(int nIndex, BOOL bBeginGroup)
{
    if (nIndex >= 0 && nIndex < GetCount())
        m_controls[(size_t)nIndex].beginGroup = bBeginGroup;
}

BOOL CXTPControls::GetBeginGroup(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() && m_controls[(size_t)nIndex].beginGroup;
}

/////////////////////////////////////////////////////////////////////////////
// CXTPCommandBar

BEGIN_MESSAGE_MAP(CXTPCommandBar, CControlBar)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_SIZE()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CXTPCommandBar::CXTPCommandBar() : m_controls(this)
{
}

CXTPCommandBar::~CXTPCommandBar()
{
    // The window goes first, while the members its last messages may use still exist. Just the
    // bar's own paint manager is deleted, not the shared one that GetPaintManager falls back to.
    DestroyWindow();
    delete m_pOwnPaintManager;
}

BOOL CXTPCommandBar::IsVisible() const
{
    if (m_hWnd == NULL)
        return m_bVisible;
    // Reads the bar's own style bit. IsWindowVisible would also ask the parents and report a shown
    // bar in a hidden frame as hidden.
    return (::GetWindowLong(m_hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

void CXTPCommandBar::SetVisible(BOOL bVisible)
{
    // Kept even without a window, since CreateBar reads it for the initial style.
    m_bVisible = bVisible ? TRUE : FALSE;
    if (m_hWnd == NULL)
        return;
    ShowWindow(m_bVisible ? SW_SHOWNA : SW_HIDE);
    CFrameWnd* pFrame = GetDockingFrame();
    // The frame has to lay out again to give the bar its space or take it back.
    if (pFrame != nullptr)
        pFrame->RecalcLayout();
}

void CXTPCommandBar::SetPosition(XTPBarPosition position)
{
    m_position = position;
    // Positions without a side of their own, such as floating, use the top alignment. The old
    // alignment and border bits are removed before the new side is added.
    DWORD dwAlign = CBRS_TOP;
    switch (position)
    {
    case xtpBarBottom: dwAlign = CBRS_BOTTOM; break;
    case xtpBarLeft: dwAlign = CBRS_LEFT; break;
    case xtpBarRight: dwAlign = CBRS_RIGHT; break;
    default: break;
    }
    SetBarStyle((GetBarStyle() & ~(CBRS_ALIGN_ANY | CBRS_BORDER_ANY)) | dwAlign);
    if (m_hWnd != NULL)
        LayoutControls();
}

BOOL CXTPCommandBar::CreateBar(CWnd* pParent, UINT nID)
{
    if (pParent == nullptr || pParent->GetSafeHwnd() == NULL)
        return FALSE;
    // Sets the alignment before the window exists, so no layout runs yet. The font must then be
    // set before LayoutControls, which measures the captions with the window's font.
    SetPosition(m_position);
    DWORD dwStyle = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | (m_bVisible ? WS_VISIBLE : 0);
    if (!CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW)), m_strTitle, dwStyle,
                  CRect(0, 0, 0, 0), pParent, nID))
        return FALSE;
    SetFont(XTPPaintManager()->GetRegularFont(), FALSE);
    LayoutControls();
    return TRUE;
}

// Tells whether the caption is shown, for ButtonWidth and DrawBar alike. Menu bars, toolbars with
// text below icons, and styles 1 and 3 show it; otherwise it stands in for a missing icon.
BOOL CXTPCommandBar::ShowCaption(CXTPControl* pControl) const
{
    if (GetType() == xtpBarTypeMenuBar)
        return TRUE;
    const CXTPToolBar* pToolBar = dynamic_cast<const CXTPToolBar*>(this);
    if (pToolBar != nullptr && pToolBar->GetShowTextBelowIcons())
        return TRUE;
    int nStyle = pControl->GetStyle();
    if (nStyle == 1 || nStyle == 3)
        return TRUE;
    CXTPImageManager* pImages = m_pCommandBars ? m_pCommandBars->GetImageManager() : nullptr;
    return pImages == nullptr || !pImages->HasIcon((UINT)pControl->GetIconId());
}

// A width set on the control wins. Otherwise the parts are added: an icon and a 30-pixel caption
// beside it give 8 + 16 + 30 + 4 = 58. With the text below, the wider of the two counts: max(24,
// 30 + 8) = 38.
int CXTPCommandBar::ButtonWidth(HDC hDC, CXTPControl* pControl) const
{
    if (pControl->GetType() == xtpControlComboBox)
        return pControl->GetWidth() > 0 ? pControl->GetWidth() : 120;
    if (pControl->GetWidth() > 0)
        return pControl->GetWidth();
    CXTPImageManager* pImages = m_pCommandBars ? m_pCommandBars->GetImageManager() : nullptr;
    BOOL bIcon = GetType() != xtpBarTypeMenuBar && pImages != nullptr && pImages->HasIcon((UINT)pControl->GetIconId());
    int cx = 2 * kPadX;
    if (bIcon)
        cx += kIcon;
    if (HasSplitArrow(this, pControl))
        cx += SplitArrowWidth;
    if (ShowCaption(pControl))
    {
        CString strCaption = pControl->GetCaption();
        // DrawText does not show the ampersand but underlines the next letter, so it must not
        // count in the width.
        strCaption.Remove('&');
        SIZE size = {};
        ::GetTextExtentPoint32(hDC, strCaption, strCaption.GetLength(), &size);
        const CXTPToolBar* pToolBar = dynamic_cast<const CXTPToolBar*>(this);
        if (pToolBar != nullptr && pToolBar->GetShowTextBelowIcons() && bIcon)
            cx = std::max<int>(cx, size.cx + 2 * kPadX);
        else
            cx += size.cx + (bIcon ? kPadX : 0);
    }
    return cx;
}

// Places the controls in one row and returns its height. It works in three steps: measure the
// controls that can be shown, hide left-aligned ones from the end if the bar is too narrow, then
// give the rest their rectangles. It also runs without a window, measuring on the screen DC and
// skipping the overflow step.
int CXTPCommandBar::LayoutControls()
{
    HDC hDC = ::GetDC(m_hWnd);
    HFONT hFont = m_hWnd ? (HFONT)::SendMessage(m_hWnd, WM_GETFONT, 0, 0) : NULL;
    HGDIOBJ hOld = ::SelectObject(hDC, hFont != NULL ? (HGDIOBJ)hFont : (HGDIOBJ)XTPPaintManager()->GetRegularFont()->m_hObject);
    TEXTMETRIC tm = {};
    ::GetTextMetrics(hDC, &tm);
    const CXTPToolBar* pToolBar = dynamic_cast<const CXTPToolBar*>(this);
    BOOL bBelow = pToolBar != nullptr && pToolBar->GetShowTextBelowIcons();
    // With a text height of 13 the row is max(16, 13) + 6 = 22, which is also the least a combo
    // needs (20 + 2); with text below the icons it is 16 + 13 + 9 = 38.
    int cyRow = std::max<int>(kIcon, tm.tmHeight) + 2 * kPadY;
    if (bBelow)
        cyRow = kIcon + tm.tmHeight + 3 * kPadY;
    cyRow = std::max(cyRow, kComboHeight + 2);
    const int n = m_controls.GetCount();
    // the controls see the docking first (some hide while the bar stands upright)
    const BOOL bVertical = m_position == xtpBarLeft || m_position == xtpBarRight;
    for (int i = 0; i < n; ++i)
        m_controls.GetAt(i)->OnCalcDynamicSize(bVertical ? LM_VERTDOCK : (LM_HORZDOCK | LM_HORZ));
    std::vector<int> widths((size_t)n, 0);
    int cxLeft = 0, cxRight = 0;
    for (int i = 0; i < n; ++i)
    {
        CXTPControl* pControl = m_controls.GetAt(i);
        // Cleared before IsShown is asked, so that a control pushed out by the last layout is
        // measured again and returns when the bar has grown.
        pControl->SetHideFlag(xtpHideWrap, FALSE);
        if (!pControl->IsShown())
            continue;
        // One pixel of gap follows each control. The separator is counted with the control it
        // precedes, so hiding that control frees both.
        widths[(size_t)i] = ButtonWidth(hDC, pControl) + 1 + (m_controls.GetBeginGroup(i) ? kSeparator : 0);
        ((pControl->GetFlags() & xtpFlagRightAlign) ? cxRight : cxLeft) += widths[(size_t)i];
    }
    // Without room for every control the last ones wait in the overflow popup.
    int cxClient = 0;
    if (m_hWnd != NULL && pToolBar != nullptr && GetType() == xtpBarTypeNormal)
    {
        CRect rcClient;
        GetClientRect(&rcClient);
        cxClient = rcClient.Width();
    }
    CRect rcExpand;
    if (cxClient > 0 && 4 + cxLeft + cxRight > cxClient)
    {
        // For a client width of 200 with 190 on the left and 30 on the right, 4 + 220 exceeds 200,
        // and 200 - 4 - 30 - 13 = 153 remain for the left side. Controls are hidden from the end
        // until it fits; right-aligned ones are passed over.
        int cxAvail = cxClient - 4 - cxRight - kExpand;
        for (int i = n - 1; i >= 0 && cxLeft > cxAvail; --i)
        {
            CXTPControl* pControl = m_controls.GetAt(i);
            if (!pControl->IsShown() || (pControl->GetFlags() & xtpFlagRightAlign))
                continue;
            cxLeft -= widths[(size_t)i];
            pControl->SetHideFlag(xtpHideWrap, TRUE);
        }
        rcExpand = CRect(cxClient - 2 - cxRight - kExpand, 1, cxClient - 2 - cxRight, cyRow - 1);
    }
    int x = 2;
    // Right-aligned controls start so that they end at the right edge. When no client width was
    // taken, they follow the left ones.
    int xRight = cxClient > 0 ? cxClient - 2 - cxRight : 2 + cxLeft;
    for (int i = 0; i < n; ++i)
    {
        CXTPControl* pControl = m_controls.GetAt(i);
        CXTPControlComboBox* pCombo = dynamic_cast<CXTPControlComboBox*>(pControl);
        CXTPControlCustom* pCustom = dynamic_cast<CXTPControlCustom*>(pControl);
        // Combos and custom controls have windows of their own, which do not vanish by being left
        // out of the layout and must be hidden and shown here.
        const HWND hCustom = pCustom != nullptr && ::IsWindow(pCustom->GetControl()) ? pCustom->GetControl() : NULL;
        if (!pControl->IsShown())
        {
            if (pCombo != nullptr && pCombo->GetComboHwnd() != NULL)
                ::ShowWindow(pCombo->GetComboHwnd(), SW_HIDE);
            if (hCustom != NULL)
                ::ShowWindow(hCustom, SW_HIDE);
            continue;
        }
        if (hCustom != NULL && m_hWnd != NULL)
            ::ShowWindow(hCustom, SW_SHOWNA);
        // A reference, so that the steps below advance whichever of the two positions this control
        // uses.
        int& xPos = (pControl->GetFlags() & xtpFlagRightAlign) ? xRight : x;
        if (m_controls.GetBeginGroup(i) && xPos > 2)
            xPos += kSeparator;
        int cx = ButtonWidth(hDC, pControl);
        if (pCombo != nullptr)
        {
            CRect rc(xPos, (cyRow - kComboHeight) / 2 + 1, xPos + cx, (cyRow - kComboHeight) / 2 + 1 + kComboHeight);
            // The combo's window is made at the first layout that has a bar window to be its
            // parent; later layouts just pass it the new rectangle.
            if (m_hWnd != NULL && pCombo->GetComboHwnd() == NULL)
                pCombo->CreateComboWindow(this, rc, hFont);
            pCombo->SetRect(rc);
            if (pCombo->GetComboHwnd() != NULL)
                ::ShowWindow(pCombo->GetComboHwnd(), SW_SHOWNA);
        }
        else
        {
            pControl->SetRect(CRect(xPos, 1, xPos + cx, cyRow - 1));
        }
        xPos += cx + 1;
    }
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(m_hWnd, hDC);
    if (pToolBar != nullptr)
        const_cast<CXTPToolBar*>(pToolBar)->m_rcExpand = rcExpand;
    m_sizeDefault = CSize(std::max(x, 2 + cxLeft) + cxRight + 2, cyRow);
    if (m_hWnd != NULL)
        Invalidate();
    return cyRow;
}

CSize CXTPCommandBar::CalcFixedLayout(BOOL, BOOL bHorz)
{
    // A height of 0 means that no layout has run yet. The 32767 lets the frame stretch the bar
    // along the side where it is docked.
    if (m_sizeDefault.cy == 0)
        LayoutControls();
    return bHorz ? CSize(32767, m_sizeDefault.cy) : CSize(m_sizeDefault.cx, 32767);
}

// Takes client coordinates. Hidden controls are skipped, as their rectangles may be left over from
// an earlier layout.
CXTPControl* CXTPCommandBar::HitTest(CPoint point) const
{
    for (int i = 0; i < m_controls.GetCount(); ++i)
    {
        CXTPControl* pControl = m_controls.GetAt(i);
        if (pControl->IsShown() && pControl->GetRect().PtInRect(point))
            return pControl;
    }
    return nullptr;
}

// Runs what a click on the control's face means. A split button on a toolbar executes its command,
// popups open their menu, a combo is left to its own window, and the remaining controls execute.
// The arrow of a split button is dealt with earlier, in ClickAt.
void CXTPCommandBar::ClickControl(CXTPControl* pControl)
{
    if (pControl == nullptr || !pControl->GetEnabled())
        return;
    if (HasSplitArrow(this, pControl))
    {
        // the face: the site's execute handler may take it (a result other than 0), else the
        // command; the arrow opens the popup (ClickAt)
        if (pControl->NotifyExecute() == 0)
            pControl->OnExecute();
        return;
    }
    if (pControl->GetType() == xtpControlPopup || pControl->GetType() == xtpControlButtonPopup ||
        pControl->GetType() == xtpControlSplitButtonPopup)
    {
        HMENU hMenu = pControl->GetPopupMenu();
        CRect rc = pControl->GetRect();
        ClientToScreen(&rc);
        // With a command bars object a plain popup is tried even without a menu, because the site
        // may supply its items. The button kinds come in here when they have a menu.
        if (m_pCommandBars != nullptr && (hMenu != NULL || pControl->GetType() == xtpControlPopup))
        {
            // A popup bar that knows its control: the site's hooks make and fill its items.
            std::unique_ptr<CXTPPopupBar> pPopup(m_pCommandBars->CreatePopupBar(hMenu, pControl));
            CWnd* pSite = m_pSite != nullptr ? m_pSite : GetDockingFrame();
            if (pPopup->GetControls()->GetCount() == 0)
                return;   // nothing to offer
            // States are brought up to date before tracking, so the menu opens with current checks
            // and greying. The unique_ptr deletes the popup bar, with its controls, once tracking
            // has returned.
            pPopup->OnUpdateCmdUI(pSite);
            CXTPCommandBars::TrackPopupMenu(pPopup.get(), TPM_LEFTALIGN, rc.left, rc.bottom, pSite, &rc, pSite);
            return;
        }
        if (hMenu != NULL)
        {
            CMenu* pMenu = CMenu::FromHandle(hMenu);
            CXTPCommandBars::TrackPopupMenu(pMenu, TPM_LEFTALIGN, rc.left, rc.bottom, m_pSite, &rc);
            return;
        }
        // A plain popup without a menu has nothing to run; a button popup falls through and
        // executes as a button.
        if (pControl->GetType() == xtpControlPopup)
            return;
    }
    if (pControl->GetType() == xtpControlComboBox)
        return;
    pControl->OnExecute();
}

// Asks pTarget for the state of each command through MFC's update mechanism. Child popups are
// updated recursively, even when their own control is skipped because it has no positive id or is
// a plain popup.
void CXTPCommandBar::OnUpdateCmdUI(CCmdTarget* pTarget)
{
    if (pTarget == nullptr)
        return;
    CXTPControlCmdUI ui;
    ui.m_nIndexMax = (UINT)m_controls.GetCount();
    for (int i = 0; i < m_controls.GetCount(); ++i)
    {
        CXTPControl* pControl = m_controls.GetAt(i);
        if (CXTPPopupBar* pChild = CXTPPopupBar::ChildPopupOf(pControl))
            pChild->OnUpdateCmdUI(pTarget);
        if (pControl->GetID() <= 0 || pControl->GetType() == xtpControlPopup)
            continue;
        BOOL bWasEnabled = pControl->GetEnabled();
        BOOL bWasChecked = pControl->GetChecked();
        ui.m_nID = (UINT)pControl->GetID();
        ui.m_nIndex = (UINT)i;
        ui.m_pControl = pControl;
        ui.m_pOther = this;
        // TRUE makes MFC disable a command that has no handler.
        ui.DoUpdate(pTarget, TRUE);
        // Repaints just the controls whose enabled or checked state changed, as this runs at every
        // idle update.
        if (m_hWnd != NULL && (bWasEnabled != pControl->GetEnabled() || bWasChecked != pControl->GetChecked()))
            InvalidateRect(pControl->GetRect(), FALSE);
    }
}

LRESULT CXTPCommandBar::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    if (!IsVisible())
        return 0;
    CWnd* pSite = m_pSite != nullptr ? m_pSite : GetDockingFrame();
    // Comes first, so that controls the active document brings in or takes away are settled before
    // states are asked. A site that is not a frame gives template 0.
    ShowDocTemplateControls(GetActiveDocTemplate(dynamic_cast<CFrameWnd*>(pSite)));
    OnUpdateCmdUI(pSite);
    return 0;
}

BOOL CXTPCommandBar::CanDock(XTPBarPosition position) const
{
    // The present position is accepted whatever the docking flags say.
    if (position == m_position)
        return TRUE;
    switch (position)
    {
    case xtpBarTop: return (m_dwDockingFlags & xtpFlagAlignTop) != 0;
    case xtpBarBottom: return (m_dwDockingFlags & xtpFlagAlignBottom) != 0;
    case xtpBarLeft: return (m_dwDockingFlags & xtpFlagAlignLeft) != 0;
    case xtpBarRight: return (m_dwDockingFlags & xtpFlagAlignRight) != 0;
    case xtpBarFloating: return (m_dwDockingFlags & xtpFlagFloating) != 0;
    default: return FALSE;
    }
}

BOOL CXTPCommandBar::ShowDocTemplateControls(UINT nActiveTemplate)
{
    BOOL bChanged = FALSE;
    for (int i = 0; i < m_controls.GetCount(); ++i)
    {
        CXTPControl* pControl = m_controls.GetAt(i);
        // A control with template 0 belongs to every document. One with template 5 is hidden while
        // template 7, or no document (0), is active.
        const BOOL bHide = pControl->GetDocTemplate() != 0 && pControl->GetDocTemplate() != nActiveTemplate;
        if (((pControl->GetHideFlags() & xtpHideDocTemplate) != 0) == bHide)
            continue;
        pControl->SetHideFlag(xtpHideDocTemplate, bHide);
        bChanged = TRUE;
    }
    // A new layout is made just when a control changed sides; otherwise each idle update would
    // repaint the bar.
    if (bChanged && m_hWnd != NULL)
        LayoutControls();
    return bChanged;
}

// Returns the resource id of the active document's template, or 0 as soon as a link from frame to
// document to template is missing.
UINT PASCAL CXTPCommandBar::GetActiveDocTemplate(CFrameWnd* pFrame)
{
    if (pFrame == nullptr || pFrame->GetSafeHwnd() == NULL)
        return 0;
    CFrameWnd* pActive = pFrame->GetActiveFrame();
    CDocument* pDoc = pActive != nullptr ? pActive->GetActiveDocument() : nullptr;
    CDocTemplate* pTemplate = pDoc != nullptr ? pDoc->GetDocTemplate() : nullptr;
    return pTemplate != nullptr ? pTemplate->m_nIDResource : 0;
}

void CXTPCommandBar::SetPaintManager(CXTPPaintManager* pPaintManager)
{
    // The bar owns the manager passed in. The comparison keeps a repeated call with the same
    // pointer from deleting what is about to be stored; NULL returns the bar to the shared
    // manager.
    if (pPaintManager != m_pOwnPaintManager)
        delete m_pOwnPaintManager;
    m_pOwnPaintManager = pPaintManager;
    if (m_hWnd != NULL)
        Invalidate();
}

CXTPPaintManager* CXTPCommandBar::GetPaintManager() const
{
    return m_pOwnPaintManager != nullptr ? m_pOwnPaintManager : XTPPaintManager();
}

// Paints background, overflow button and controls from the rectangles the last LayoutControls
// left. Parts are drawn from the outside in: checked background, split arrow, icon, then caption.
void CXTPCommandBar::DrawBar(HDC hDC)
{
    CRect client;
    GetClientRect(&client);
    CXTPPaintManager* pPaint = GetPaintManager();
    pPaint->FillCommandBarEntry(CDC::FromHandle(hDC), this);
    HGDIOBJ hOld = ::SelectObject(hDC, (HGDIOBJ)::SendMessage(m_hWnd, WM_GETFONT, 0, 0));
    ::SetBkMode(hDC, TRANSPARENT);
    CXTPImageManager* pImages = m_pCommandBars ? m_pCommandBars->GetImageManager() : nullptr;
    const CXTPToolBar* pToolBar = dynamic_cast<const CXTPToolBar*>(this);
    BOOL bBelow = pToolBar != nullptr && pToolBar->GetShowTextBelowIcons();
    const CXTPToolBar* pExpandOwner = dynamic_cast<const CXTPToolBar*>(this);
    if (pExpandOwner != nullptr && !pExpandOwner->m_rcExpand.IsRectEmpty())
    {
        // the overflow button: a chevron
        CRect rcExp = pExpandOwner->m_rcExpand;
        ::SetTextColor(hDC, pPaint->GetTextColor(TRUE));
        ::DrawText(hDC, ">>", 2, &rcExp, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    }
    for (int i = 0; i < m_controls.GetCount(); ++i)
    {
        CXTPControl* pControl = m_controls.GetAt(i);
        if (!pControl->IsShown())
            continue;
        CRect rc = pControl->GetRect();
        // The line stands in the gap that LayoutControls left before the control; the first
        // control gets none.
        if (m_controls.GetBeginGroup(i) && i > 0)
        {
            CRect sep(rc.left - kSeparator / 2 - 1, rc.top + 2, rc.left - kSeparator / 2, rc.bottom - 2);
            ::DrawEdge(hDC, &sep, EDGE_ETCHED, BF_LEFT);
        }
        // A combo's window paints itself, and a result other than 0 from OnDrawControl means the
        // control has drawn everything.
        if (pControl->GetType() == xtpControlComboBox || pControl->OnDrawControl(CDC::FromHandle(hDC)))
            continue;
        if (pControl->GetChecked())
        {
            HBRUSH hCheck = ::CreateSolidBrush(pPaint->GetHighlightColor());
            ::FillRect(hDC, &rc, hCheck);
            ::DeleteObject(hCheck);
            ::DrawEdge(hDC, &rc, BDR_SUNKENOUTER, BF_RECT);
        }
        BOOL bEnabled = pControl->GetEnabled();
        CRect rcArrow = GetSplitArrowRect(pControl);
        if (!rcArrow.IsRectEmpty())
        {
            // the arrow part: an etched line at its left and a small triangle pointing down
            CRect rcLine(rcArrow.left, rcArrow.top + 2, rcArrow.left + 2, rcArrow.bottom - 2);
            ::DrawEdge(hDC, &rcLine, EDGE_ETCHED, BF_LEFT);
            HBRUSH hArrow = ::CreateSolidBrush(pPaint->GetTextColor(bEnabled));
            const int xMid = rcArrow.left + (rcArrow.Width() + 1) / 2, yMid = rcArrow.top + rcArrow.Height() / 2;
            // The rows are 5, 3 and 1 pixels wide, centred on xMid.
            for (int k = 0; k < 3; ++k)
            {
                RECT rcRow = {xMid - 2 + k, yMid - 1 + k, xMid + 3 - k, yMid + k};
                ::FillRect(hDC, &rcRow, hArrow);
            }
            ::DeleteObject(hArrow);
            // From here rc is the face alone, so icon and caption stay clear of the arrow.
            rc.right = rcArrow.left;
        }
        int x = rc.left + kPadX;
        BOOL bIcon = GetType() != xtpBarTypeMenuBar && pImages != nullptr &&
                     pImages->HasIcon((UINT)pControl->GetIconId());
        if (bIcon)
        {
            int xIcon = bBelow ? rc.left + (rc.Width() - kIcon) / 2 : x;
            int yIcon = bBelow ? rc.top + kPadY : rc.top + (rc.Height() - kIcon) / 2;
            pImages->Draw(hDC, (UINT)pControl->GetIconId(), CPoint(xIcon, yIcon),
                          bEnabled ? xtpImageNormal : xtpImageDisabled);
            x += kIcon + kPadX;
        }
        if (ShowCaption(pControl))
        {
            CString strCaption = pControl->GetCaption();
            ::SetTextColor(hDC, pPaint->GetTextColor(bEnabled));
            CRect rcText = rc;
            UINT nFormat = DT_SINGLELINE | DT_VCENTER;
            // Below the icon the text is centred at the top of what remains; otherwise it starts
            // at x, which has moved past the icon if there is one.
            if (bBelow && bIcon)
            {
                rcText.top += kIcon + kPadY;
                nFormat = DT_SINGLELINE | DT_CENTER | DT_TOP;
            }
            else
            {
                rcText.left = x;
            }
            ::DrawText(hDC, strCaption, strCaption.GetLength(), &rcText, nFormat);
        }
    }
    ::SelectObject(hDC, hOld);
}

void CXTPCommandBar::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(m_hWnd, &ps);
    DrawBar(hDC);
    ::EndPaint(m_hWnd, &ps);
}

BOOL CXTPCommandBar::OnEraseBkgnd(CDC*)
{
    // DrawBar fills the whole background, so erasing it first would cause flicker.
    return TRUE;
}

void CXTPCommandBar::OnLButtonDown(UINT, CPoint point)
{
    CXTPToolBar* pToolBar = dynamic_cast<CXTPToolBar*>(this);
    // Tested before the controls, because the overflow button is not one of them and HitTest would
    // not find it.
    if (pToolBar != nullptr && pToolBar->m_rcExpand.PtInRect(point))
    {
        pToolBar->ShowExpandPopup();
        return;
    }
    ClickAt(point);
}

CRect CXTPCommandBar::GetSplitArrowRect(const CXTPControl* pControl) const
{
    if (!HasSplitArrow(this, pControl))
        return CRect(0, 0, 0, 0);
    CRect rc = pControl->GetRect();
    // Limited to the control's left edge: a control narrower than the arrow becomes all arrow.
    rc.left = std::max<int>(rc.left, rc.right - SplitArrowWidth);
    return rc;
}

// Serves MFC's tooltips: returns the id of the control under the point, or -1 for no tool. The
// text callback makes the tooltip ask for its text when it is needed.
INT_PTR CXTPCommandBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    CXTPControl* pControl = HitTest(point);
    if (pControl == nullptr || pControl->GetID() <= 0)
        return -1;
    if (pTI != NULL)
    {
        pTI->hwnd = m_hWnd;
        pTI->uId = (UINT_PTR)pControl->GetID();
        pTI->rect = pControl->GetRect();
        pTI->lpszText = LPSTR_TEXTCALLBACK;
    }
    return (INT_PTR)pControl->GetID();
}

void CXTPCommandBar::ClickAt(CPoint point)
{
    CXTPControl* pControl = HitTest(point);
    // For controls without an arrow the rectangle is empty and contains no point. Disabled
    // controls go on to ClickControl, which ignores them.
    if (pControl != nullptr && pControl->GetEnabled() && GetSplitArrowRect(pControl).PtInRect(point))
    {
        OpenControlPopup(pControl);
        return;
    }
    ClickControl(pControl);
}

// Opens the control's popup below it and returns what the tracking returns, or 0 when there is
// nothing to show. nFlags is added to the tracking flags.
UINT CXTPCommandBar::OpenControlPopup(CXTPControl* pControl, UINT nFlags)
{
    if (pControl == nullptr || m_pCommandBars == nullptr)
        return 0;
    CRect rc = pControl->GetRect();
    if (m_hWnd != NULL)
        ClientToScreen(&rc);
    CWnd* pSite = m_pSite != nullptr ? m_pSite : GetDockingFrame();
    std::unique_ptr<CXTPPopupBar> pPopup(m_pCommandBars->CreatePopupBar(pControl->GetPopupMenu(), pControl));
    if (pPopup->GetControls()->GetCount() == 0)
        return 0;   // nothing to offer
    pPopup->OnUpdateCmdUI(pSite);
    return CXTPCommandBars::TrackPopupMenu(pPopup.get(), TPM_LEFTALIGN | nFlags, rc.left, rc.bottom, pSite, &rc,
                                           pSite);
}

void CXTPCommandBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    // The width decides which controls overflow on a normal toolbar, so a new size needs a new
    // layout there.
    if (dynamic_cast<CXTPToolBar*>(this) != nullptr && GetType() == xtpBarTypeNormal)
        LayoutControls();
    Invalidate();
}

BOOL CXTPCommandBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // a combo's list child: its end of choice executes the control
    UINT nCode = HIWORD(wParam);
    CXTPControl* pControl = m_controls.FindControl(LOWORD(wParam));
    CXTPControlComboBox* pCombo = dynamic_cast<CXTPControlComboBox*>(pControl);
    // The sender's handle is compared as well as the id, so a command from another source with the
    // same id still goes to the base class.
    if (pCombo != nullptr && (HWND)lParam == pCombo->GetComboHwnd())
    {
        if (nCode == CBN_SELENDOK)
            pCombo->OnSelEndOk();
        else if (nCode == CBN_DROPDOWN)
            pCombo->OnDropDownChanged(TRUE);
        else if (nCode == CBN_CLOSEUP)
            pCombo->OnDropDownChanged(FALSE);
        return TRUE;
    }
    return CControlBar::OnCommand(wParam, lParam);
}

/////////////////////////////////////////////////////////////////////////////
// CXTPToolBar

CXTPToolBar::CXTPToolBar() = default;

BOOL CXTPToolBar::LoadToolBar(UINT nIDResource, BOOL bLoadIcons)
{
    std::vector<UINT> ids;
    int cx = 16;
    if (!CXTPImageManager::LoadToolBarResource(nIDResource, ids, cx))
        return FALSE;
    if (!SetButtons(ids.data(), (int)ids.size()))
        return FALSE;
    // The resource's button ids, in order, name the images of its bitmap. A bar id set earlier is
    // kept; otherwise the resource id becomes it.
    if (bLoadIcons && m_pCommandBars != nullptr)
        m_pCommandBars->GetImageManager()->SetIcons(nIDResource, ids.data(), (int)ids.size(), cx);
    if (m_nBarID == 0)
        m_nBarID = nIDResource;
    LayoutControls();
    return TRUE;
}

// Replaces all controls. A 0 is a separator and marks the next button as the start of a group, so
// {100, 0, 0, 101} makes two buttons with one separator, and a trailing 0 has no effect.
BOOL CXTPToolBar::SetButtons(const UINT* pButtons, int nCount)
{
    if (pButtons == NULL && nCount > 0)
        return FALSE;
    m_controls.RemoveAll();
    BOOL bGroup = FALSE;
    for (int i = 0; i < nCount; ++i)
    {
        if (pButtons[i] == 0)
        {
            bGroup = TRUE;
            continue;
        }
        XTP_COMMANDBARS_CREATECONTROL cs{nullptr, (int)pButtons[i], CString(), xtpControlButton, this,
                                         m_controls.GetCount(), NULL};
        cs.bToolBar = TRUE;
        // The site may change the id, type or style, or hand over a finished control, so
        // everything after this call reads from cs and not from pButtons.
        NotifyCreateControl(&cs);
        CXTPControl* pControl = cs.pControl != nullptr ? m_controls.Add(cs.pControl, cs.nID)
                                                       : m_controls.Add(cs.controlType, cs.nID);
        if (pControl == nullptr)
            continue;
        if (cs.buttonStyle != 0)
            pControl->SetStyle(cs.buttonStyle);
        pControl->SetBeginGroup(bGroup);
        bGroup = FALSE;
    }
    LayoutControls();
    return TRUE;
}

/////////////////////////////////////////////////////////////////////////////
// CXTPMenuBar

CXTPMenuBar::CXTPMenuBar() = default;

CXTPMenuBar::~CXTPMenuBar()
{
    if (m_hMenu != NULL)
        ::DestroyMenu(m_hMenu);
}

BOOL CXTPMenuBar::LoadMenuBar(UINT nIDResource)
{
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(nIDResource), RT_MENU);
    HMENU hMenu = ::LoadMenu(hInst, MAKEINTRESOURCE(nIDResource));
    // The new menu is loaded before the old one is given up, so a failure leaves the bar as it
    // was.
    if (hMenu == NULL)
        return FALSE;
    if (m_hMenu != NULL)
        ::DestroyMenu(m_hMenu);
    // The bar owns the menu. The controls just borrow its popup handles, so it has to live as long
    // as they are used.
    m_hMenu = hMenu;
    m_nResourceId = nIDResource;
    m_controls.RemoveAll();
    int n = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < n; ++i)
    {
        char szText[256] = {};
        ::GetMenuString(hMenu, (UINT)i, szText, sizeof(szText), MF_BYPOSITION);
        HMENU hPopup = ::GetSubMenu(hMenu, i);
        // For an item with a submenu Windows returns -1, not an id; such items are therefore given
        // id 0 below.
        UINT nID = ::GetMenuItemID(hMenu, i);
        const XTPControlType type = hPopup != NULL ? xtpControlPopup : xtpControlButton;
        // The site may make the item's control itself.
        XTP_COMMANDBARS_CREATECONTROL cs{nullptr, hPopup != NULL ? 0 : (int)nID, szText, type, this,
                                         m_controls.GetCount(), hPopup};
        if (NotifyCreateControl(&cs) && cs.pControl != nullptr)
        {
            m_controls.Add(cs.pControl, cs.nID);
            continue;
        }
        CXTPControl* pControl = m_controls.Add(type, hPopup != NULL ? 0 : (int)nID, szText);
        pControl->SetPopupMenu(hPopup);
        pControl->SetStyle(1);
    }
    LayoutControls();
    return TRUE;
}

HMENU CXTPMenuBar::GetPopupMenu(int nIndex) const
{
    CXTPControl* pControl = m_controls.GetAt(nIndex);
    return pControl != nullptr ? pControl->GetPopupMenu() : NULL;
}

void CXTPMenuBar::ClickControl(CXTPControl* pControl)
{
    CXTPToolBar::ClickControl(pControl);
}

/////////////////////////////////////////////////////////////////////////////
// CXTPPopupBar

CXTPPopupBar::CXTPPopupBar()
{
    m_position = xtpBarPopup;
}

CXTPPopupBar::~CXTPPopupBar()
{
    // A menu does not free the bitmaps set on its items, so the bar does; it must outlive the menu
    // shown from it.
    for (HBITMAP hBmp : m_bitmaps)
        ::DeleteObject(hBmp);
}

namespace {
// Menu ids given to gallery items while a popup is tracked.
const UINT kGalleryFirstId = 0x7E00;
// The range holds 256 items for all galleries of one popup together; BuildMenuItems leaves out
// further ones.
const UINT kGalleryLastId = 0x7EFF;

// The icon on the menu's face colour, as a bitmap a menu item shows.
HBITMAP MenuBitmapOfIcon(HICON hIcon, int cx)
{
    HDC hScreen = ::GetDC(NULL);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    // Made for the screen DC, because a new memory DC holds a monochrome bitmap and would give one
    // without colours. The caller has to delete the result.
    HBITMAP hBmp = ::CreateCompatibleBitmap(hScreen, cx, cx);
    HGDIOBJ hOld = ::SelectObject(hDC, hBmp);
    RECT rc = {0, 0, cx, cx};
    ::FillRect(hDC, &rc, ::GetSysColorBrush(COLOR_MENU));
    ::DrawIconEx(hDC, 0, 0, hIcon, cx, cx, 0, NULL, DI_NORMAL);
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    ::ReleaseDC(NULL, hScreen);
    return hBmp;
}
}

// Turns the id a menu returned into a command. Ids outside the gallery range pass unchanged; one
// inside selects the matching gallery item and yields the gallery's own id, or 0 if no item has
// it.
UINT CXTPPopupBar::TranslateCommand(UINT nMenuID)
{
    if (nMenuID < kGalleryFirstId || nMenuID > kGalleryLastId)
        return nMenuID;
    UINT nNext = kGalleryFirstId;
    return TranslateGalleryCommand(nMenuID, nNext);
}

// Counts the items again exactly as BuildMenuItems numbered them, so both must skip the same
// controls, and the set of shown controls must not change in between. If the first gallery has a
// label and two items, these are 0x7E00 and 0x7E01, and the next gallery starts at 0x7E02. nNext
// is a reference so that the count runs on through child popups.
UINT CXTPPopupBar::TranslateGalleryCommand(UINT nMenuID, UINT& nNext)
{
    // the galleries in the order BuildMenu numbered their items, child popups included
    for (int i = 0; i < m_controls.GetCount(); ++i)
    {
        CXTPControl* pControl = m_controls.GetAt(i);
        if (!pControl->IsShown())
            continue;
        CXTPPopupBar* pChild = ChildPopupOf(pControl);
        if (pChild != nullptr)
        {
            UINT nCmd = pChild->TranslateGalleryCommand(nMenuID, nNext);
            if (nCmd != 0)
                return nCmd;
            continue;
        }
        CXTPControlGallery* pGallery = dynamic_cast<CXTPControlGallery*>(pControl);
        if (pGallery == nullptr)
            continue;
        for (int k = 0; k < pGallery->GetItemCount(); ++k)
        {
            if (pGallery->GetItem(k)->bLabel)
                continue;
            if (nNext++ == nMenuID)
            {
                pGallery->SetSelectedItem(k);
                return (UINT)pGallery->GetID();
            }
        }
    }
    return 0;
}

CXTPPopupBar* PASCAL CXTPPopupBar::ChildPopupOf(const CXTPControl* pControl)
{
    const CXTPControlPopup* pPopup = dynamic_cast<const CXTPControlPopup*>(pControl);
    return pPopup != nullptr ? pPopup->GetCommandBar() : nullptr;
}

// The new bar belongs to the caller.
CXTPPopupBar* PASCAL CXTPPopupBar::CreatePopupBar(CXTPCommandBars* pCommandBars)
{
    CXTPPopupBar* pBar = new CXTPPopupBar;
    pBar->SetCommandBars(pCommandBars);
    if (pCommandBars != nullptr)
        pBar->SetOwnerSite(pCommandBars->GetSite());
    return pBar;
}

HMENU CXTPPopupBar::BuildMenu() const
{
    // Frees the bitmaps of the last menu built, so that menu must no longer be on display.
    for (HBITMAP hBmp : m_bitmaps)
        ::DeleteObject(hBmp);
    m_bitmaps.clear();
    UINT nGalleryId = kGalleryFirstId;
    return BuildMenuItems(nGalleryId, m_bitmaps);
}

// Builds one menu level and calls itself for child popup bars. The id counter and the bitmap list
// are shared by all levels, so gallery ids stay unique and the top bar frees every bitmap.
HMENU CXTPPopupBar::BuildMenuItems(UINT& nGalleryId, std::vector<HBITMAP>& bitmaps) const
{
    CXTPImageManager* pImages = m_pCommandBars != nullptr ? m_pCommandBars->GetImageManager() : nullptr;
    HMENU hMenu = ::CreatePopupMenu();
    for (int i = 0; i < m_controls.GetCount(); ++i)
    {
        CXTPControl* pControl = m_controls.GetAt(i);
        if (!pControl->IsShown())
            continue;
        // The count is tested so that a menu does not begin with a separator when the controls
        // before this one were hidden or empty.
        if (m_controls.GetBeginGroup(i) && ::GetMenuItemCount(hMenu) > 0)
            ::AppendMenu(hMenu, MF_SEPARATOR, 0, NULL);
        UINT nFlags = MF_STRING | (pControl->GetEnabled() ? 0 : MF_GRAYED) | (pControl->GetChecked() ? MF_CHECKED : 0);
        CXTPControlGallery* pGallery = dynamic_cast<CXTPControlGallery*>(pControl);
        if (pGallery != nullptr)
        {
            for (int k = 0; k < pGallery->GetItemCount(); ++k)
            {
                const CXTPControlGallery::Item* pItem = pGallery->GetItem(k);
                if (pItem->bLabel)
                    ::AppendMenu(hMenu, MF_STRING | MF_GRAYED, 0, pItem->strCaption);
                else if (nGalleryId <= kGalleryLastId)
                    ::AppendMenu(hMenu, nFlags & ~MF_CHECKED, nGalleryId++, pItem->strCaption);
            }
            continue;
        }
        const CXTPPopupBar* pChild = ChildPopupOf(pControl);
        if (pChild != nullptr)
        {
            // a child popup bar: its items as a submenu (an empty one is left out)
            HMENU hChild = pChild->BuildMenuItems(nGalleryId, bitmaps);
            // An appended submenu belongs to hMenu and is destroyed with it; an empty one is
            // attached nowhere and has to be destroyed here.
            if (::GetMenuItemCount(hChild) > 0)
                ::AppendMenu(hMenu, (nFlags & ~MF_CHECKED) | MF_POPUP, (UINT_PTR)hChild, pControl->GetCaption());
            else
                ::DestroyMenu(hChild);
            continue;
        }
        // A copy is attached, because the new menu takes its popups along when it is destroyed,
        // while the control goes on using its own.
        if (pControl->GetPopupMenu() != NULL)
            ::AppendMenu(hMenu, nFlags | MF_POPUP, (UINT_PTR)CopyMenuTree(pControl->GetPopupMenu(), TRUE),
                         pControl->GetCaption());
        else
            ::AppendMenu(hMenu, nFlags, (UINT_PTR)pControl->GetID(), pControl->GetCaption());
        HICON hIcon = pImages != nullptr ? pImages->GetIcon((UINT)pControl->GetIconId()) : NULL;
        if (hIcon != NULL)
        {
            MENUITEMINFO mii = {};
            mii.cbSize = sizeof(mii);
            mii.fMask = MIIM_BITMAP;
            // The bitmap goes to the item just appended, which is the last one, and is recorded
            // for later deletion.
            mii.hbmpItem = MenuBitmapOfIcon(hIcon, 16);
            bitmaps.push_back(mii.hbmpItem);
            ::SetMenuItemInfo(hMenu, (UINT)::GetMenuItemCount(hMenu) - 1, TRUE, &mii);
        }
    }
    return hMenu;
}

// Makes one control for each item of a menu; NULL adds none. A separator is not a control but
// marks the next one as the start of a group.
void CXTPPopupBar::LoadMenu(HMENU hMenu)
{
    int n = hMenu != NULL ? ::GetMenuItemCount(hMenu) : 0;
    BOOL bGroup = FALSE;
    for (int i = 0; i < n; ++i)
    {
        MENUITEMINFO mii;
        char szText[256];
        if (!ReadMenuItem(hMenu, i, mii, szText))
            continue;
        if (mii.fType & MFT_SEPARATOR)
        {
            bGroup = TRUE;
            continue;
        }
        XTPControlType type = mii.hSubMenu != NULL ? xtpControlPopup : xtpControlButton;
        XTP_COMMANDBARS_CREATECONTROL cs{nullptr, (int)mii.wID, szText, type, this, m_controls.GetCount(),
                                         mii.hSubMenu};
        CWnd* pSite = m_pSite;
        CXTPControl* pControl = nullptr;
        // The site is offered each item first. Its control is taken if it returns non-zero and has
        // set cs.pControl; the state and submenu set-up below is then skipped.
        if (pSite != nullptr && pSite->GetSafeHwnd() != NULL &&
            pSite->SendMessage(XTPWM_CREATECONTROL, 0, (LPARAM)&cs) != 0 && cs.pControl != nullptr)
            pControl = m_controls.Add(cs.pControl, cs.nID);
        if (pControl == nullptr)
        {
            // a submenu item whose id is only its menu handle has no command of its own
            const BOOL bHandleId = mii.hSubMenu != NULL && mii.wID == (UINT)(UINT_PTR)mii.hSubMenu;
            pControl = m_controls.Add(type, bHandleId ? 0 : (int)mii.wID, szText);
            pControl->SetEnabled((mii.fState & MFS_DISABLED) == 0);
            pControl->SetChecked((mii.fState & MFS_CHECKED) != 0);
            pControl->SetPopupMenu(mii.hSubMenu);   // kept for callers that read the menu
            CXTPControlPopup* pPopup = dynamic_cast<CXTPControlPopup*>(pControl);
            // The limit ends the recursion on deeply nested menus. Beyond it the control has just
            // its menu handle, which BuildMenuItems copies as it is.
            if (pPopup != nullptr && m_nDepth < kMaxPopupDepth)
            {
                // a submenu: a child popup bar of its items, told to the site like any popup
                CXTPPopupBar* pChild = CXTPPopupBar::CreatePopupBar(m_pCommandBars);
                pChild->SetOwnerSite(m_pSite);
                pChild->SetControlPopup(pControl);
                pChild->m_nDepth = m_nDepth + 1;
                // Site, control and depth must be set before this call, which passes them on to
                // the next level. The site hears of the child once it is filled, so it can change
                // the finished items.
                pChild->LoadMenu(mii.hSubMenu);
                if (pSite != nullptr && pSite->GetSafeHwnd() != NULL)
                    pSite->SendMessage(XTPWM_INITCOMMANDSPOPUP, 0, (LPARAM)pChild);
                pPopup->SetCommandBar(pChild);
            }
        }
        // The new control is the last one, whichever way it was made.
        m_controls.SetBeginGroup(m_controls.GetCount() - 1, bGroup);
        bGroup = FALSE;
    }
}
