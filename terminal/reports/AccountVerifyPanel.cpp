/*
 * Drives a child window that asks for an account and password and, when m_nMode is not zero, a new
 * password with its confirmation. The edits are views of four string fields: losing focus and
 * ReadFields copy text into the fields, and each paint writes the fields back through SyncEdits.
 * Finishing validates, fills a request struct and sends it, and m_hPending holds its handle until
 * OnReply matches it or Escape drops it. The struct must survive until the reply, because the
 * login that gets stored is read from it. SetTitle has to run after a change of mode, since it
 * loads the prompts and lays the rows out again.
 */
#include "AccountVerifyPanel.h"

#include <afxpriv.h>

#include <AppGlobals.h>
#include <AppMessages.h>
#include <ColorSet.h>
#include <MgrPLX.h>
#include <PageFrame.h>
#include <OVLog.h>

#include "ReportViewBase.h"

#include <string.h>

#include <algorithm>

namespace {

const int kColorBack = 20;
const int kColorText = 21;
// Indexed by mode (zero or not) and row; 0 marks a row without a prompt, for which SetTitle stores
// an empty string instead of loading a resource.
const UINT kPrompts[2][4] = {{50242, 50243, 0, 0}, {50244, 50245, 50246, 50247}};
const UINT kHelpText[2] = {50251, 50252};

// A text into a char[11] field; FALSE (the field untouched) when it does not fit.
BOOL CopyField(char (&field)[11], const CString& strText)
{
    // The field is passed as an array reference, so sizeof gives 11: a text of 10 characters fits
    // with its terminating zero, one of 11 is refused.
    if (strText.GetLength() >= (int)sizeof(field))
        return FALSE;
    memset(field, 0, sizeof(field));
    memcpy(field, (LPCTSTR)strText, strText.GetLength());
    return TRUE;
}

CFrameWnd* FrameWndOf(CWnd* pWnd)
{
    // A cast across to a sibling base: the result is NULL when there is no page frame or when it
    // is not a CFrameWnd, and callers test for that.
    return dynamic_cast<CFrameWnd*>(GetPageFrameOf(pWnd));
}

CString LoadText(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// CPanelButton

BEGIN_MESSAGE_MAP(CPanelButton, CButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CPanelButton::CPanelButton() : m_pFont(NULL), m_bPressed(FALSE), m_bFocused(FALSE), m_nState(0)
{
}

// Draws all of the button, as the owner-draw style leaves nothing to the control. m_nState picks
// the edge: 1 sunken while pressed, 2 raised while focused, otherwise a flat grey line.
void CPanelButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CRect rc(lpDIS->rcItem);
    CColorSet* pColors = GetFrameColorSet(this);
    const COLORREF clrBack = pColors != NULL ? pColors->GetColor(kColorBack) : ::GetSysColor(COLOR_BTNFACE);
    const COLORREF clrText = pColors != NULL ? pColors->GetColor(kColorText) : ::GetSysColor(COLOR_BTNTEXT);
    const COLORREF clrGrey = ::GetSysColor(COLOR_GRAYTEXT);
    pDC->FillSolidRect(rc, clrBack);
    CBrush border(clrGrey);
    pDC->FrameRect(rc, &border);
    CAccountVerifyPanel* pPanel = dynamic_cast<CAccountVerifyPanel*>(GetParent());
    // The panel's current font is fetched on every draw, so a font change shows at the next
    // repaint; under another kind of parent the button's own font serves.
    m_pFont = pPanel != NULL ? pPanel->GetPanelFont() : m_font.GetFont(0);
    CFont* pOld = m_pFont != NULL && m_pFont->GetFont() != NULL ? pDC->SelectObject(m_pFont->GetFont()) : NULL;
    CString strText;
    GetWindowText(strText);
    pDC->SetTextColor(IsWindowEnabled() ? clrText : clrGrey);
    pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(strText, rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (pOld != NULL)
        pDC->SelectObject(pOld);
    rc.DeflateRect(1, 1);
    switch (m_nState)
    {
    case 1: pDC->Draw3dRect(rc, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT)); break;
    case 2: pDC->Draw3dRect(rc, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW)); break;
    default: pDC->Draw3dRect(rc, clrGrey, clrGrey); break;
    }
}

void CPanelButton::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Set before the base call, because the button control takes the focus while handling the
    // press: OnSetFocus then finds m_bPressed set and leaves the sunken state alone.
    m_bPressed = TRUE;
    m_nState = 1;
    Invalidate(FALSE);
    CButton::OnLButtonDown(nFlags, point);
}

void CPanelButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    // The state is settled before the base call, which sends the click command. A handler that
    // moves the focus then has OnKillFocus set the flat state, and nothing here overwrites it
    // afterwards.
    m_bPressed = FALSE;
    m_nState = m_bFocused ? 2 : 0;
    Invalidate(FALSE);
    CButton::OnLButtonUp(nFlags, point);
}

void CPanelButton::OnSetFocus(CWnd* pOldWnd)
{
    CButton::OnSetFocus(pOldWnd);
    m_bFocused = TRUE;
    if (!m_bPressed)
        m_nState = 2;
    Invalidate(FALSE);
}

void CPanelButton::OnKillFocus(CWnd* pNewWnd)
{
    CButton::OnKillFocus(pNewWnd);
    m_bFocused = FALSE;
    if (!m_bPressed)
        m_nState = 0;
    Invalidate(FALSE);
}

// ---------------------------------------------------------------------------------------------
// CPanelEdit

CAccountVerifyPanel* CPanelEdit::GetPanel() const
{
    return dynamic_cast<CAccountVerifyPanel*>(GetParent());
}

// Gives the panel first sight of the keys that reach an edit. The base procedure runs last, so
// m_bTyped is already set when a key such as Delete changes the text and raises EN_CHANGE.
LRESULT CPanelEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    CAccountVerifyPanel* pPanel = GetPanel();
    if (pPanel != NULL)
    {
        if (message == WM_KEYDOWN && wParam == VK_RETURN)
        {
            // Enter is wrapped in a MSG and handed to the panel's own key handling, so it ends in
            // OnFinish whichever edit has the focus.
            MSG msg = {m_hWnd, message, wParam, lParam, 0, {0, 0}};
            pPanel->PreTranslateMessage(&msg);
            return 0;
        }
        // The character that follows the Enter key is swallowed too; a single-line edit would
        // answer it with a beep.
        if (message == WM_CHAR && (wParam == '\r' || wParam == '\n'))
            return 0;
        if (message == WM_KEYDOWN && wParam != VK_ESCAPE)
            pPanel->m_bTyped = TRUE;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------------------------------------
// CAccountVerifyPanel

BEGIN_MESSAGE_MAP(CAccountVerifyPanel, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_EN_CHANGE(IDC_ACCOUNT, OnAccountChange)
    ON_COMMAND(IDC_FINISH, OnFinish)
    ON_COMMAND(IDC_CANCEL, OnCancel)
    ON_COMMAND(IDC_RESET, OnReset)
    ON_MESSAGE(WM_PANEL_COLORS, OnColors)
    ON_MESSAGE(WM_PANEL_INVALIDATE, OnInvalidatePanel)
    ON_MESSAGE(PLX_NOTIFY_MESSAGE, OnReply)
    ON_COMMAND(ID_ESCAPE, OnEscape)
    ON_MESSAGE(WM_PANEL_ESCAPE, OnEscapeMessage)
    ON_MESSAGE(WM_PANEL_RESTOREFOCUS, OnRestoreFocus)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_ACCOUNT, IDC_CONFIRM, OnEditKillFocus)
END_MESSAGE_MAP()

CAccountVerifyPanel::CAccountVerifyPanel()
    : m_pFont(NULL), m_nRowHeight(0), m_nMode(0), m_verify(), m_change(), m_hPending(0), m_bTyped(FALSE),
      m_bBusy(FALSE), m_bSyncing(FALSE), m_nFocus(1)
{
}

CAccountVerifyPanel::~CAccountVerifyPanel()
{
    ReleasePending();
}

BOOL CAccountVerifyPanel::Create(CWnd* pParent, UINT nID, DWORD dwStyle)
{
    // Created with an empty rectangle; the children get their places once OnSize reports a real
    // size or SetTitle calls Layout.
    return CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW)), "", dwStyle, CRect(0, 0, 0, 0),
                    pParent, nID);
}

int CAccountVerifyPanel::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    const CRect rc(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i)
        if (!m_statics[i].Create("STATIC", "", WS_CHILD | WS_BORDER | WS_TABSTOP, rc, this, IDC_FRAME1 + i))
            return -1;
    // The edits are created without WS_VISIBLE; Layout shows two or four of them, depending on the
    // mode. Their IDs run on from IDC_ACCOUNT, and OnEditKillFocus turns an ID back into an index
    // on that basis.
    if (!m_edits[0].Create(WS_CHILD | WS_TABSTOP | ES_AUTOHSCROLL, rc, this, IDC_ACCOUNT))
        return -1;
    for (int i = 1; i < 4; ++i)
        if (!m_edits[i].Create(WS_CHILD | WS_TABSTOP | ES_PASSWORD | ES_AUTOHSCROLL, rc, this, IDC_ACCOUNT + i))
            return -1;
    const UINT kTexts[3] = {50248, 50249, 50250};
    // The caption is kept as window text: DrawItem paints it and Layout measures it for the
    // button's width.
    for (int i = 0; i < 3; ++i)
        if (!m_buttons[i].Create(LoadText(kTexts[i]), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, rc, this,
                                 IDC_FINISH + i))
            return -1;
    m_font.ResetSize();
    return 0;
}

// Asks the font manager anew on each call and falls back to the panel's own font, so m_pFont is
// just the latest answer. The entry or its CFont may be NULL, which callers check before selecting
// it.
CFontEntry* CAccountVerifyPanel::GetPanelFont()
{
    CFontEntry* pEntry = NULL;
    if (GetFontMgr().GetTextFont(CFontMgr::GetMaxSize(), &pEntry) && pEntry != NULL)
        m_pFont = pEntry;
    else
        m_pFont = m_font.GetFont(0);
    return m_pFont;
}

// Also the place where limits and prompts are set. It can be called before the window exists: the
// limits are then skipped and Layout returns at once, while the title and prompts are kept.
void CAccountVerifyPanel::SetTitle(LPCTSTR pszTitle)
{
    if (m_edits[0].GetSafeHwnd() != NULL)
    {
        m_edits[0].SetLimitText(kAccountLimit);
        // The new password and its confirmation fit the request's fields as the password does.
        for (int i = 1; i < 4; ++i)
            m_edits[i].SetLimitText(kPasswordLimit);
    }
    m_strTitle = pszTitle != NULL ? pszTitle : "";
    for (int i = 0; i < 4; ++i)
        m_strPrompts[i] = kPrompts[m_nMode != 0][i] != 0 ? LoadText(kPrompts[m_nMode != 0][i]) : CString();
    Layout();
}

// Measures the texts in the panel font, derives the rectangles from the row height and moves the
// controls. With a row and title height of 16, the frame spans 16 to 48 and the rows start at 64,
// 80, 96 and 112. In mode 0 the second row ends at 96, so the buttons span 112 to 132 and the help
// text starts at 212.
void CAccountVerifyPanel::Layout()
{
    if (m_hWnd == NULL)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    CClientDC dc(this);
    CFontEntry* pFont = GetPanelFont();
    CFont* pOld = pFont != NULL && pFont->GetFont() != NULL ? dc.SelectObject(pFont->GetFont()) : NULL;
    // An empty title is measured as a space, so the frame keeps the height of one line.
    const CSize szTitle = dc.GetTextExtent(m_strTitle.IsEmpty() ? CString(" ") : m_strTitle);
    const CSize sz1 = dc.GetTextExtent(m_strPrompts[0]);
    const CSize sz2 = dc.GetTextExtent(m_strPrompts[1]);
    const int nPromptWidth = std::max(sz1.cx, sz2.cx);
    m_nRowHeight = std::max(sz1.cy, sz2.cy);
    const int nRow = m_nRowHeight;
    const int nCenter = rcClient.Width() / 2;
    // Left and right stay 0 until the rows below are placed; the frame then takes the outer edges
    // of the first prompt and its edit.
    m_rcFrame = CRect(0, rcClient.top + nRow, 0, rcClient.top + nRow + szTitle.cy + nRow);
    int nTop = m_rcFrame.bottom + nRow;
    for (int i = 0; i < 4; ++i)
    {
        m_rcPrompt[i] = CRect(nCenter - nPromptWidth, nTop, nCenter, nTop + nRow);
        m_rcEdit[i] = CRect(nCenter, nTop, nCenter + nPromptWidth, nTop + nRow);
        nTop += nRow;
    }
    m_rcFrame.left = m_rcPrompt[0].left;
    m_rcFrame.right = m_rcEdit[0].right;
    // The last visible row: index 3 with the new password and confirmation, index 1 without them.
    // The buttons move up in mode 0 because of this.
    const int nLast = m_nMode != 0 ? 3 : 1;
    const int nButtonTop = m_rcEdit[nLast].bottom + nRow;
    CRect rcButtons[3];
    for (int i = 0; i < 3; ++i)
    {
        CString strText;
        m_buttons[i].GetWindowText(strText);
        const CSize sz = dc.GetTextExtent(strText);
        rcButtons[i] = CRect(0, nButtonTop, sz.cx + nRow, nButtonTop + nRow + 4);
    }
    // The middle button is centred and the others are set one row height away from it. With the
    // centre at 200, a row of 16 and widths of 60 and 50, the middle one spans 170 to 230, the
    // first 104 to 154, and the third starts at 246.
    rcButtons[1].OffsetRect(nCenter - rcButtons[1].Width() / 2, 0);
    rcButtons[0].OffsetRect(rcButtons[1].left - nRow - rcButtons[0].Width(), 0);
    rcButtons[2].OffsetRect(rcButtons[1].right + nRow, 0);
    if (pOld != NULL)
        dc.SelectObject(pOld);
    for (int i = 0; i < 3; ++i)
        if (m_buttons[i].GetSafeHwnd() != NULL)
            m_buttons[i].MoveWindow(rcButtons[i]);
    const int nEdits = m_nMode != 0 ? 4 : 2;
    for (int i = 0; i < 4; ++i)
    {
        if (m_edits[i].GetSafeHwnd() == NULL)
            continue;
        if (pFont != NULL)
            m_edits[i].SetFont(pFont->GetFont(), FALSE);
        CRect rcFrame = m_rcEdit[i];
        m_statics[i].MoveWindow(rcFrame);
        // Inset by one pixel on each side, leaving the static's border line uncovered.
        m_edits[i].MoveWindow(rcFrame.left + 1, rcFrame.top + 1, rcFrame.Width() - 2, rcFrame.Height() - 2);
        m_edits[i].SetWindowPos(&m_statics[i], 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        m_edits[i].ShowWindow(i < nEdits ? SW_SHOW : SW_HIDE);
    }
    m_nHelpTop = rcButtons[1].bottom + 80;
    Invalidate(FALSE);
}

void CAccountVerifyPanel::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // An empty size has no room to lay out; the earlier rectangles are kept until a real size
    // arrives.
    if (cx > 0 && cy > 0)
        Layout();
}

BOOL CAccountVerifyPanel::OnEraseBkgnd(CDC*)
{
    // Reported as erased because OnPaint fills the whole client area itself; erasing first would
    // flicker.
    return TRUE;
}

// Ties an edit's index to its string: the same index serves m_edits, m_rcEdit and the control IDs.
// Returned by reference so callers can read text straight into it; anything outside 0 to 2 gives
// the confirmation.
CString& CAccountVerifyPanel::FieldOf(int nIndex)
{
    switch (nIndex)
    {
    case 0: return m_strAccount;
    case 1: return m_strPassword;
    case 2: return m_strNewPassword;
    default: return m_strConfirm;
    }
}

// The edits show their fields (the account edit the stored account while its field is empty);
// the focused one keeps what is being typed unless it is empty.
void CAccountVerifyPanel::SyncEdits()
{
    const HWND hFocus = ::GetFocus();
    // SetWindowText raises EN_CHANGE before it returns. The flag makes OnAccountChange ignore it;
    // otherwise a repaint could move the focus or select text.
    m_bSyncing = TRUE;
    for (int i = 0; i < 4; ++i)
    {
        if (m_edits[i].GetSafeHwnd() == NULL ||
            (m_edits[i].GetSafeHwnd() == hFocus && m_edits[i].GetWindowTextLength() > 0))
            continue;
        CString strText = FieldOf(i);
        if (i == 0 && strText.IsEmpty())
        {
            CString strPassword;
            // The stored account goes to the edit alone, not to m_strAccount; ReadFields picks it
            // up from there when the user finishes. The password fetched with it is not shown.
            if (IPageFrame* pFrame = GetPageFrameOf(this))
                pFrame->GetTradeLogin(strText, strPassword);
        }
        CString strNow;
        m_edits[i].GetWindowText(strNow);
        // Writing an equal text again would reset the caret and repaint the edit on every paint of
        // the panel.
        if (strNow != strText)
            m_edits[i].SetWindowText(strText);
    }
    m_bSyncing = FALSE;
}

void CAccountVerifyPanel::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CColorSet* pColors = GetFrameColorSet(this);
    const COLORREF clrBack = pColors != NULL ? pColors->GetColor(kColorBack) : ::GetSysColor(COLOR_WINDOW);
    const COLORREF clrText = pColors != NULL ? pColors->GetColor(kColorText) : ::GetSysColor(COLOR_WINDOWTEXT);
    dc.FillSolidRect(rc, clrBack);
    CFontEntry* pFont = GetPanelFont();
    CFont* pOld = pFont != NULL && pFont->GetFont() != NULL ? dc.SelectObject(pFont->GetFont()) : NULL;
    dc.SetTextColor(clrText);
    dc.SetBkMode(TRANSPARENT);
    // The frame, its edges half a row above the frame rectangle's top and bottom.
    CRect rcFrame = m_rcFrame;
    // Shifts the frame without changing its height: with a row height of 16, a rectangle from 16
    // to 48 is drawn from 8 to 40. The title is centred in this shifted frame.
    rcFrame.OffsetRect(0, -m_nRowHeight / 2);
    CBrush frame(clrText);
    dc.FrameRect(rcFrame, &frame);
    const CString strHelp = LoadText(kHelpText[m_nMode != 0]);
    const CSize szHelp = dc.GetTextExtent(strHelp);
    dc.TextOut(rc.Width() / 2 - szHelp.cx / 2, m_nHelpTop, strHelp);
    CRect rcTitle = rcFrame;
    dc.DrawText(m_strTitle, rcTitle, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    const int nRows = m_nMode != 0 ? 4 : 2;
    for (int i = 0; i < nRows; ++i)
    {
        CRect rcPrompt = m_rcPrompt[i];
        dc.DrawText(m_strPrompts[i], rcPrompt, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    }
    if (pOld != NULL)
        dc.SelectObject(pOld);
    // Every repaint also refreshes the edits, so code that changes a field needs no more than
    // Invalidate to have it shown.
    SyncEdits();
}

// Returns the focus number of one of the panel's edits or buttons, or 0 for no window or a foreign
// one. The numbers follow the array order, so an index is added to the first number of its group.
int CAccountVerifyPanel::FocusIndexOf(HWND hWnd) const
{
    if (hWnd == NULL)
        return 0;
    for (int i = 0; i < 4; ++i)
        if (m_edits[i].GetSafeHwnd() == hWnd)
            return FocusAccount + i;
    for (int i = 0; i < 3; ++i)
        if (m_buttons[i].GetSafeHwnd() == hWnd)
            return FocusFinish + i;
    return 0;
}

// A positive n is remembered in m_nFocus and focused. With 0 the last target is used again, except
// that a button gives way to the account edit. Moving the focus off an edit also runs
// OnEditKillFocus, which stores that edit's text.
void CAccountVerifyPanel::FocusField(int n)
{
    if (n > 0)
        m_nFocus = n;
    else if (m_nFocus >= FocusFinish && m_nFocus <= FocusReset)
        m_nFocus = FocusAccount;
    if (m_nFocus >= FocusAccount && m_nFocus <= FocusConfirm)
    {
        CEdit& edit = m_edits[m_nFocus - FocusAccount];
        if (edit.GetSafeHwnd() == NULL)
            return;
        edit.SetFocus();
        // Selects the whole text, so the next key typed replaces it.
        edit.SetSel(0, -1);
        edit.SendMessage(EM_SCROLLCARET, 0, 0);
    }
    else if (m_nFocus >= FocusFinish && m_nFocus <= FocusReset)
    {
        if (m_buttons[m_nFocus - FocusFinish].GetSafeHwnd() != NULL)
            m_buttons[m_nFocus - FocusFinish].SetFocus();
    }
}

// Handles the panel's keys before they are dispatched: Enter finishes, the keypad's multiply key
// resets, Tab walks the controls and Alt with a letter jumps to an edit. TRUE means the key is
// used up and goes no further.
BOOL CAccountVerifyPanel::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN)
    {
        const BOOL bShift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0 || (::GetKeyState(VK_LSHIFT) & 0x8000) != 0 ||
                            (::GetKeyState(VK_RSHIFT) & 0x8000) != 0;
        switch (pMsg->wParam)
        {
        case VK_RETURN:
            OnFinish();
            return TRUE;
        case VK_MULTIPLY:
            OnReset();
            return TRUE;
        case VK_TAB: {
            // The real focus is asked rather than m_nFocus, because a mouse click moves the focus
            // without passing through FocusField.
            const int nAt = FocusIndexOf(::GetFocus());
            int nNext = 0;
            if (!bShift)
            {
                switch (nAt)
                {
                case FocusAccount: nNext = FocusPassword; break;
                // The two extra rows are left out of the cycle in mode 0: Tab goes from the
                // password to the finish button, and Shift+Tab from that button back to the
                // password.
                case FocusPassword: nNext = m_nMode != 0 ? FocusNewPassword : FocusFinish; break;
                case FocusNewPassword: nNext = FocusConfirm; break;
                case FocusConfirm: nNext = FocusFinish; break;
                case FocusFinish: nNext = FocusCancel; break;
                case FocusCancel: nNext = FocusReset; break;
                default: nNext = FocusAccount; break;
                }
            }
            else
            {
                switch (nAt)
                {
                case FocusAccount: nNext = FocusReset; break;
                case FocusPassword: nNext = FocusAccount; break;
                case FocusNewPassword: nNext = FocusPassword; break;
                case FocusConfirm: nNext = FocusNewPassword; break;
                case FocusFinish: nNext = m_nMode != 0 ? FocusConfirm : FocusPassword; break;
                case FocusCancel: nNext = FocusFinish; break;
                case FocusReset: nNext = FocusCancel; break;
                // With the focus on none of the panel's controls, going backwards does nothing,
                // though the key is still used up; going forwards starts at the account.
                default: return TRUE;
                }
            }
            FocusField(nNext);
            return TRUE;
        }
        default:
            break;
        }
    }
    else if (pMsg->message == WM_SYSKEYDOWN)
    {
        switch (pMsg->wParam)
        {
        case 'A': FocusField(FocusAccount); return TRUE;
        case 'P': FocusField(FocusPassword); return TRUE;
        case 'N': FocusField(FocusNewPassword); return TRUE;
        default: break;
        }
    }
    return CWnd::PreTranslateMessage(pMsg);
}

void CAccountVerifyPanel::OnAccountChange()
{
    // Reacts to changes in the visible, focused account edit, not to those that SyncEdits,
    // ReadFields or ResetFields write themselves.
    if (m_bSyncing || !m_edits[0].IsWindowVisible() || ::GetFocus() != m_edits[0].GetSafeHwnd())
        return;
    if (m_bTyped)
    {
        m_bTyped = FALSE;
        // An account typed to its full length moves on to the password without Tab. ReadFields
        // comes first, so the edit already shows the normalised account when it loses the focus.
        if (m_edits[0].GetWindowTextLength() == kAccountLimit)
        {
            ReadFields();
            FocusField(FocusPassword);
        }
    }
    else
        FocusField(FocusAccount);
}

// Keeps the field in step with an edit that is left; without it SyncEdits would put the old field
// text back over the typed one at the next paint. The account is stored here as typed and
// normalised later by ReadFields.
void CAccountVerifyPanel::OnEditKillFocus(UINT nID)
{
    const int n = (int)nID - IDC_ACCOUNT;
    if (n >= 0 && n < 4 && m_edits[n].GetSafeHwnd() != NULL)
        m_edits[n].GetWindowText(FieldOf(n));
}

void CAccountVerifyPanel::ReadFields()
{
    CString strText;
    m_edits[0].GetWindowText(strText);
    m_strAccount = NormalizeAccount(strText);
    // The normalised account is shown to the user too, under m_bSyncing so that the rewrite does
    // not count as a change by the user.
    if (m_strAccount != strText)
    {
        m_bSyncing = TRUE;
        m_edits[0].SetWindowText(m_strAccount);
        m_bSyncing = FALSE;
    }
    for (int i = 1; i < 4; ++i)
        m_edits[i].GetWindowText(FieldOf(i));
}

void CAccountVerifyPanel::OnFinish()
{
    // The edit that still has the focus has not reported its text yet, so all four are read before
    // the checks.
    ReadFields();
    m_bTyped = FALSE;
    if (m_nMode == 0)
        FinishVerify();
    else
        FinishChange();
}

// Checks the login and sends it. An empty password for the stored account is filled in from the
// stored login; for another account, Enter in the account edit moves on to the password first.
void CAccountVerifyPanel::FinishVerify()
{
    CString strStored, strStoredPassword;
    if (IPageFrame* pFrame = GetPageFrameOf(this))
        pFrame->GetTradeLogin(strStored, strStoredPassword);
    if (m_strAccount.IsEmpty())
    {
        ShowMessageId(this, 57605);
        FocusField(FocusAccount);
        return;
    }
    // A copy, so that a stored password used in its place does not get into m_strPassword and from
    // there into the edit.
    CString strPassword = m_strPassword;
    if (m_strAccount != strStored)
    {
        if (::GetFocus() == m_edits[0].GetSafeHwnd() && m_strPassword.IsEmpty())
        {
            m_edits[1].SetWindowText(m_strPassword);
            FocusField(FocusPassword);
            return;
        }
    }
    else if (strPassword.IsEmpty())
        strPassword = strStoredPassword;
    // Cleared so nothing of an earlier request remains. The struct then stays as sent, since
    // OnReply takes the accepted login from it and not from the edits, which may have changed by
    // then.
    memset(&m_verify, 0, sizeof(m_verify));
    if (!CopyField(m_verify.szAccount, m_strAccount))
    {
        ShowMessageId(this, 50176);
        FocusField(FocusAccount);
        return;
    }
    if (!CopyField(m_verify.szPassword, strPassword))
    {
        ShowMessageId(this, 50301);
        FocusField(FocusPassword);
        return;
    }
    if (SendRequest())
        ShowBusy();
}

// Works as a step-by-step form: Enter in an edit whose following field is empty moves there
// instead of sending. Once no such step applies, the two new passwords must match before the
// request is filled.
void CAccountVerifyPanel::FinishChange()
{
    const HWND hFocus = ::GetFocus();
    if (hFocus == NULL)
        return;
    if (m_strAccount.IsEmpty())
    {
        ShowMessageId(this, 57605);
        FocusField(FocusAccount);
        return;
    }
    if (hFocus == m_edits[0].GetSafeHwnd() && m_strPassword.IsEmpty())
    {
        FocusField(FocusPassword);
        return;
    }
    if (hFocus == m_edits[1].GetSafeHwnd() && m_strNewPassword.IsEmpty())
    {
        FocusField(FocusNewPassword);
        return;
    }
    if (hFocus == m_edits[2].GetSafeHwnd() && m_strConfirm.IsEmpty())
    {
        FocusField(FocusConfirm);
        return;
    }
    if (m_strConfirm != m_strNewPassword)
    {
        ShowMessageId(this, 50275);
        FocusField(FocusConfirm);
        return;
    }
    memset(&m_change, 0, sizeof(m_change));
    if (!CopyField(m_change.szAccount, m_strAccount))
    {
        ShowMessageId(this, 50176);
        FocusField(FocusAccount);
        return;
    }
    if (!CopyField(m_change.szOldPassword, m_strPassword) || !CopyField(m_change.szNewPassword, m_strNewPassword))
    {
        ShowMessageId(this, 50301);
        FocusField(FocusPassword);
        return;
    }
    if (SendRequest())
        ShowBusy();
}

// Adds the service texts to the struct that the caller has filled and sends it as the mode
// demands. TRUE means a reply is awaited, and the caller then shows the busy state.
BOOL CAccountVerifyPanel::SendRequest()
{
    CString strServer, strRecord, strAccount, strPassword;
    CReportViewBase::GetAccountInfo(GetParent(), strServer, strRecord, strAccount, strPassword, 0);
    char szServer[11] = {0}, szRecord[11] = {0};
    if (!CopyField(szServer, strServer) || !CopyField(szRecord, strRecord))
    {
        // A service text the request cannot hold is never cut: nothing is sent.
        ShowMessageId(this, 50176);
        return FALSE;
    }
    // One request at a time: the earlier one is given up before a new handle is asked for, and a
    // late reply to it no longer matches m_hPending.
    ReleasePending();
    unsigned long hRequest = 0;
    int nResult = 0;
    if (m_nMode == 0)
    {
        if (m_verify.szAccount[0] == 0)
            return FALSE;
        OvLog()(8).Write("Send Login account Message to Server\n");
        memcpy(m_verify.szServer, szServer, sizeof(szServer));
        memcpy(m_verify.szServerRecord, szRecord, sizeof(szRecord));
        nResult = PLXVerify(&m_verify, &hRequest);
    }
    else
    {
        if (m_change.szAccount[0] == 0)
            return FALSE;
        OvLog()(8).Write("Send Modify account Message to Server\n");
        memcpy(m_change.szServer, szServer, sizeof(szServer));
        memcpy(m_change.szServerRecord, szRecord, sizeof(szRecord));
        nResult = PLXChangePwd(&m_change, &hRequest);
    }
    // Stored before the result is checked, so a handle given out by a failed call is still freed
    // by the next ReleasePending.
    m_hPending = hRequest;
    if (!nResult)
    {
        ShowMessageId(this, 50274);
        return FALSE;
    }
    return TRUE;
}

void CAccountVerifyPanel::ShowBusy()
{
    if (CFrameWnd* pFrame = FrameWndOf(this))
    {
        pFrame->SetMessageText(LoadText(50273));
        // Painted at once, so the text is visible without waiting for the next paint message.
        if (CWnd* pBar = pFrame->GetMessageBar())
            pBar->UpdateWindow();
    }
    m_bBusy = TRUE;
    EnableButtons(FALSE);
}

void CAccountVerifyPanel::SetIdleText()
{
    if (CFrameWnd* pFrame = FrameWndOf(this))
        pFrame->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
}

void CAccountVerifyPanel::EnableButtons(BOOL bEnable)
{
    for (CPanelButton& button : m_buttons)
        if (button.GetSafeHwnd() != NULL)
            button.EnableWindow(bEnable);
}

// The zero handle means nothing is pending, so a repeated call does nothing. The destructor, a new
// request, the reply and Escape all end a request here.
void CAccountVerifyPanel::ReleasePending()
{
    if (m_hPending != 0)
        PLXRelease(m_hPending);
    m_hPending = 0;
}

// wParam tells how the request ended and lParam which request it was. Only outcome 0 reads a
// result code; for the others nCode stays 0, so after any message just the focus and buttons are
// restored.
LRESULT CAccountVerifyPanel::OnReply(WPARAM wParam, LPARAM lParam)
{
    OvLog()(8).Write("Get Server Notify\n");
    // Drops notices for requests that were replaced or cancelled, whose handles are no longer
    // held.
    if (m_hPending == 0 || (unsigned long)lParam != m_hPending)
        return 0;
    int nCode = 0;
    switch (wParam)
    {
    case 0: {
        SetIdleText();
        if (m_nMode != 0)
        {
            IPLXChangePasswd* pResult = NULL;
            if (PLXGetInterfaceChangePasswd(m_hPending, &pResult) && pResult != NULL)
                nCode = pResult->GetResult();
        }
        else
        {
            IPLXVerify* pResult = NULL;
            if (PLXGetInterfaceVerify(m_hPending, &pResult) && pResult != NULL)
            {
                const PLXVerifyReply* pReply = pResult->GetReply();
                // Copied bytewise because the offset 11 is not a multiple of four, so the value
                // need not be aligned for an int.
                if (pReply != NULL)
                    memcpy(&nCode, reinterpret_cast<const BYTE*>(pReply) + 11, sizeof(INT32));
                else
                    ShowMessageId(this, 50271);
            }
        }
        break;
    }
    case 1: ShowMessageId(this, 50274); break;
    case 2:
    case 9: ShowMessageId(this, 50308); break;
    case 3: ShowMessageId(this, 57607); break;
    case 4: ShowMessageId(this, 57606); break;
    case 5: ShowMessageId(this, 50304); break;
    default: break;
    }
    switch (nCode)
    {
    // Code 6 is the accepted case: the login is stored, the parent is told and the fields are
    // emptied.
    case 6: {
        IPageFrame* pFrame = GetPageFrameOf(this);
        if (m_nMode == 0)
        {
            // The length is bounded by the field's 11 bytes, so reading stops there even without a
            // terminating zero.
            if (pFrame != NULL)
                pFrame->SetTradeLogin(CString(m_verify.szAccount, (int)strnlen(m_verify.szAccount, 11)),
                                      CString(m_verify.szPassword, (int)strnlen(m_verify.szPassword, 11)));
        }
        else
        {
            const CString strAccount(m_change.szAccount, (int)strnlen(m_change.szAccount, 11));
            CString strStored, strStoredPassword;
            if (pFrame != NULL)
                pFrame->GetTradeLogin(strStored, strStoredPassword);
            // The stored login takes the new password only if it belongs to the account just
            // changed; a login stored for another account is left alone.
            if (pFrame != NULL && strStored == strAccount)
                pFrame->SetTradeLogin(strAccount, CString(m_change.szNewPassword, (int)strnlen(m_change.szNewPassword, 11)));
            ShowMessageId(this, 50309);
        }
        if (CWnd* pParent = GetParent())
            pParent->PostMessage(WM_PANEL_VERIFIED, 0, 0);
        m_strAccount.Empty();
        m_strPassword.Empty();
        m_strNewPassword.Empty();
        break;
    }
    case 7: ShowMessageId(this, 50300); break;
    case 8: ShowMessageId(this, 50301); break;
    case 9: ShowMessageId(this, 50302); break;
    case 10: ShowMessageId(this, 57604); break;
    case 11: ShowMessageId(this, 50303); break;
    default: break;
    }
    // Code 8 sends the user back to the password; every other outcome, success included, goes to
    // the account.
    FocusField(nCode == 8 ? FocusPassword : FocusAccount);
    EnableButtons(TRUE);
    // Released last, since the result interfaces above are obtained through this handle.
    ReleasePending();
    return 0;
}

// While busy, Escape gives up the request and stays on the panel; otherwise it works as Cancel.
// With the handle at zero, a reply still on its way is ignored by OnReply.
void CAccountVerifyPanel::OnEscape()
{
    if (m_bBusy)
    {
        ReleasePending();
        EnableButtons(TRUE);
        m_bBusy = FALSE;
        SetIdleText();
        return;
    }
    OnCancel();
}

LRESULT CAccountVerifyPanel::OnEscapeMessage(WPARAM, LPARAM)
{
    OnEscape();
    return 0;
}

// Forgets the stored login, withdraws the verified state and leaves for the trade home page if an
// address is set. Without a page frame nothing happens at all.
void CAccountVerifyPanel::OnCancel()
{
    IPageFrame* pFrame = GetPageFrameOf(this);
    if (pFrame == NULL)
        return;
    pFrame->SetTradeLogin("", "");
    CReportViewBase::SetVerified(this, 0);
    const CString strLink = pFrame->GetTradeHomeAddress();
    if (!strLink.IsEmpty())
        pFrame->OpenUrl(strLink, 0);
}

void CAccountVerifyPanel::OnReset()
{
    ResetFields();
    FocusField(FocusAccount);
}

// Empties the fields, the edits and the stored login. The login has to go as well: SyncEdits fills
// an empty account edit from it, so the old account would be back at the next paint.
void CAccountVerifyPanel::ResetFields()
{
    for (int i = 0; i < 4; ++i)
        FieldOf(i).Empty();
    m_bSyncing = TRUE;
    for (CPanelEdit& edit : m_edits)
        if (edit.GetSafeHwnd() != NULL)
            edit.SetWindowText("");
    m_bSyncing = FALSE;
    if (IPageFrame* pFrame = GetPageFrameOf(this))
        pFrame->SetTradeLogin("", "");
    Invalidate(FALSE);
}

// Lighter than ResetFields: the stored login stays, and the edits follow at the next paint. An
// edit that has the focus and holds text keeps it, as SyncEdits skips it.
void CAccountVerifyPanel::ClearFields()
{
    for (int i = 0; i < 4; ++i)
        FieldOf(i).Empty();
    Invalidate(FALSE);
}

LRESULT CAccountVerifyPanel::OnColors(WPARAM, LPARAM)
{
    // The buttons look up the colours in their own DrawItem, so they are repainted along with the
    // panel.
    for (CPanelButton& button : m_buttons)
        if (button.GetSafeHwnd() != NULL)
            button.Invalidate(FALSE);
    Invalidate(FALSE);
    return 0;
}

LRESULT CAccountVerifyPanel::OnInvalidatePanel(WPARAM, LPARAM)
{
    Invalidate(FALSE);
    return 0;
}

LRESULT CAccountVerifyPanel::OnRestoreFocus(WPARAM, LPARAM)
{
    // 0 asks for the last remembered control, or the account edit if that was a button.
    FocusField(0);
    return 0;
}
