/*
 * Shows report records in one of two child windows, a grid or a marquee, chosen by the show type
 * in the pane's settings. The settings are looked up afresh through the pane's record when needed
 * and may be null. Subscribe turns accounts and display types into subscriptions and fills
 * m_arrServiceKeys; IsOwnRecord, OnReload and ReloadGridRows rely on those keys to recognise or
 * fetch reports, so with no keys no record is accepted. Commands and the settings sheet change the
 * settings first and then call Layout, ShowByType or ApplySpeed to bring the windows into line.
 */
#include "MatchReportPaneWnd.h"

#include <AppMessages.h>
#include <MsgSymbol.h>
#include <NotiProxyApi.h>
#include <OVSProxyApi.h>
#include <QuoteDataMgr.h>

#include "ColorSet.h"
#include "FontMgr.h"
#include "Lookups.h"
#include "MarqueeItem.h"
#include "MatchReportModeData.h"
#include "MatchReportModeSheet.h"
#include "MgrMsg.h"
#include "ModePropertySheet.h"
#include "OvcMgr.h"
#include "PageCells.h"
#include "PageFrame.h"
#include "PaneRecord.h"
#include "QuoteNotice.h"

IMPLEMENT_DYNCREATE(CMatchReportPaneWnd, CPaneWnd)

namespace {

// Handlers turn these IDs into settings by subtraction, so the numbers must stay consecutive: 9202
// to 9204 become speeds 1 to 3, and 9206 and 9207 become show types 0 and 1.
const UINT kSpeedFast = 9202, kSpeedSlow = 9204, kShowTitle = 9205, kShowGrid = 9206, kShowList = 9207;
const UINT kSettings = 6115;

// CString's == is case-sensitive, so keys or accounts that differ in case do not match.
BOOL Contains(const CStringArray& arr, const CString& str)
{
    for (INT_PTR i = 0; i < arr.GetSize(); ++i)
        if (arr[i] == str)
            return TRUE;
    return FALSE;
}

} // namespace

BEGIN_MESSAGE_MAP(CMatchReportPaneWnd, CPaneWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_KEYDOWN()
    ON_WM_MOUSEWHEEL()
    ON_MESSAGE(KN_NOTIFY_MESSAGE, OnDataNotify)
    ON_MESSAGE(0x46E, OnLoginNotify)
    ON_MESSAGE(0x478, OnReportEvent)
    ON_MESSAGE(0x604, OnColorChange)
    ON_MESSAGE(0x605, OnReload)
    ON_COMMAND_RANGE(ID_FONT_LARGER, ID_FONT_DEFAULT, OnFontCommand)
    ON_COMMAND_RANGE(kSpeedFast, kSpeedSlow, OnSpeed)
    ON_UPDATE_COMMAND_UI_RANGE(kSpeedFast, kSpeedSlow, OnUpdateSpeed)
    ON_COMMAND(kShowTitle, OnShowTitle)
    ON_UPDATE_COMMAND_UI(kShowTitle, OnUpdateShowTitle)
    ON_COMMAND_RANGE(kShowGrid, kShowList, OnShowType)
    ON_UPDATE_COMMAND_UI_RANGE(kShowGrid, kShowList, OnUpdateShowType)
    ON_COMMAND(kSettings, OnSettings)
END_MESSAGE_MAP()

CMatchReportPaneWnd::CMatchReportPaneWnd()
{
}

CMatchReportPaneWnd::~CMatchReportPaneWnd()
{
}

// The dynamic_cast also yields null when the data stored for the mode is of another class, so
// callers need a single null test for both cases.
CMatchReportModeData* CMatchReportPaneWnd::GetMatchReportModeData()
{
    CPaneRecord* pRecord = GetPaneInfo(this);
    return pRecord != NULL ? dynamic_cast<CMatchReportModeData*>(pRecord->GetModeData(kPaneMode)) : NULL;
}

BOOL CMatchReportPaneWnd::HasMatchReportModeData()
{
    return GetMatchReportModeData() != NULL;
}

CFontEntry* CMatchReportPaneWnd::GetMatchReportFont(int nKind)
{
    CMatchReportModeData* pMode = GetMatchReportModeData();
    return pMode != NULL ? pMode->GetFont(nKind) : NULL;
}

int CMatchReportPaneWnd::GetMatchReportSpeed()
{
    CMatchReportModeData* pMode = GetMatchReportModeData();
    return pMode != NULL ? pMode->GetSpeed() : 0;
}

void CMatchReportPaneWnd::ShowGeneralMenu(CWnd*, int x, int y)
{
    // The marquee stands still while the menu is open, then goes on as it was.
    const BOOL bOld = m_list.GetSafeHwnd() != NULL ? m_list.SetSuspended(TRUE) : FALSE;
    TrackResourceMenu(kMenuID, x, y, this);
    if (m_list.GetSafeHwnd() != NULL)
        m_list.SetSuspended(bOld);
}

BOOL CMatchReportPaneWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Keeps the pane's own painting off its children; without it, the full background fill in Draw
    // would cover the grid.
    cs.style |= WS_CLIPCHILDREN;
    if (cs.lpszClass == NULL)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW));
    return CPaneWnd::PreCreateWindow(cs);
}

int CMatchReportPaneWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CPaneWnd::OnCreate(lpcs) == -1)
        return -1;
    // The two Create calls report success in opposite ways: the grid returns 0, the marquee
    // returns nonzero. Both start with no useful size, and Layout places them later.
    if (m_grid.Create(this, CRect(0, 0, 0, 0), kGridID) != 0 || !m_list.Create(this, 0, kListID))
        return -1;
    m_grid.InitColumns();
    return 0;
}

void CMatchReportPaneWnd::OnDestroy()
{
    // Runs before the base handler, while the pane is still registered with the manager.
    Subscribe(FALSE);
    // The base also unregisters the pane from the quote-data manager.
    CPaneWnd::OnDestroy();
}

// The outputs are emptied first, so a pane without settings yields three empty arrays. Without a
// quote-data manager arrAll is still filled, but no account counts as allowed.
void CMatchReportPaneWnd::ReadStreams(CStringArray& arrAllowed, CStringArray& arrAll, CUIntArray& arrTypes)
{
    arrAllowed.RemoveAll();
    arrAll.RemoveAll();
    arrTypes.RemoveAll();
    CMatchReportModeData* pMode = GetMatchReportModeData();
    if (pMode == NULL)
        return;
    pMode->GetAccounts(&arrAll);
    pMode->GetDisTypes(&arrTypes);
    if (arrTypes.IsEmpty())
    {
        arrTypes.Add(1);
        arrTypes.Add(2);
    }
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    for (INT_PTR i = 0; i < arrAll.GetSize(); ++i)
        if (pQuotes != NULL && pQuotes->IsAIDAllowed(arrAll[i]))
            arrAllowed.Add(arrAll[i]);
}

// Subscribing covers the allowed accounts, while releasing covers the full list, so an account
// whose permission has since gone is released too. With accounts A and B, A alone allowed, and
// types 1 and 2, subscribing makes two calls with {A} and stores two keys; releasing makes two
// calls with {A, B}.
void CMatchReportPaneWnd::Subscribe(BOOL bOn)
{
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    CStringArray arrAllowed, arrAll;
    CUIntArray arrTypes;
    ReadStreams(arrAllowed, arrAll, arrTypes);
    if (pQuotes == NULL)
        return;
    if (bOn)
    {
        if (arrAllowed.IsEmpty())
            return;
        m_arrServiceKeys.RemoveAll();
        for (INT_PTR t = 0; t < arrTypes.GetSize(); ++t)
        {
            CString strEntry, strText;
            pQuotes->GetOrderServerInfo(strEntry, strText, (int)arrTypes[t], TRUE);
            m_arrServiceKeys.Add(strEntry);
            pQuotes->UpdateReportSubscriptions(&arrAllowed, NULL, (int)arrTypes[t], TRUE);
        }
        return;
    }
    // The keys go before the test for accounts, so from here on IsOwnRecord refuses records even
    // if there is nothing to release.
    m_arrServiceKeys.RemoveAll();
    if (arrAll.IsEmpty())
        return;
    for (INT_PTR t = 0; t < arrTypes.GetSize(); ++t)
        pQuotes->UpdateReportSubscriptions(NULL, &arrAll, (int)arrTypes[t], FALSE);
}

void CMatchReportPaneWnd::InitialUpdate()
{
    CPaneWnd::InitialUpdate();
    if (CQuoteDataMgr* pQuotes = GetQuoteDataMgr())
        pQuotes->GetOrderServerInfo(m_strServiceRecord, m_strServiceText, 0, TRUE);
    // The subscription needs both the settings and the right to use this mode; the layout below
    // happens either way.
    if (GetMatchReportModeData() != NULL && IsPaneModeAllowed(kPaneMode))
        Subscribe(TRUE);
    Layout();
    m_list.ApplySpeed();
    ShowByType();
}

// Swaps the visible child without sizing it; Layout does the sizing. A show type other than 0 or 1
// leaves both windows as they are.
void CMatchReportPaneWnd::ShowByType()
{
    CMatchReportModeData* pMode = GetMatchReportModeData();
    if (pMode == NULL || m_grid.GetSafeHwnd() == NULL || m_list.GetSafeHwnd() == NULL)
        return;
    if (pMode->GetShowType() == 1)
    {
        // Running and paused are separate states of the marquee. It may still be running but
        // paused from an earlier switch to the grid, so the pause is lifted whether or not it had
        // to be started.
        if (!m_list.GetRunning())
            m_list.SetRunning(1);
        m_list.Pause(FALSE);
        m_list.Invalidate();
        m_grid.ShowWindow(SW_HIDE);
        m_list.ShowWindow(SW_SHOW);
    }
    else if (pMode->GetShowType() == 0)
    {
        m_list.ShowWindow(SW_HIDE);
        // A hidden marquee is paused so that it does not go on moving unseen.
        m_list.Pause(TRUE);
        m_grid.ShowWindow(SW_SHOW);
    }
}

// Gives 0 when the title is off, so callers can subtract the result without testing the switch
// themselves.
int CMatchReportPaneWnd::GetTitleHeight()
{
    CMatchReportModeData* pMode = GetMatchReportModeData();
    if (pMode == NULL || !pMode->GetShowTitle())
        return 0;
    CFontEntry* pFont = pMode->GetLargerFont(0);
    CClientDC dc(this);
    // If the settings give no font, the text is measured in the device context's default font and
    // nothing needs to be selected back.
    CFont* pOld = pFont != NULL && pFont->GetFont() != NULL ? dc.SelectObject(pFont->GetFont()) : NULL;
    // "國" in the program's code page.
    const int h = dc.GetTextExtent("\xB0\xEA").cy;
    if (pOld != NULL)
        dc.SelectObject(pOld);
    // One and a half text lines, in whole pixels: a text height of 17 gives 17 + 8 = 25.
    return h + h / 2;
}

// Sizes just the window in use, so a change of show type must be followed by another call. Fonts
// are refreshed in both children, which keeps the hidden one ready for the next switch.
void CMatchReportPaneWnd::Layout()
{
    CMatchReportModeData* pMode = GetMatchReportModeData();
    if (m_grid.GetSafeHwnd() == NULL || m_list.GetSafeHwnd() == NULL)
        return;
    CRect rc;
    GetClientRect(rc);
    const int nTitle = GetTitleHeight();
    // The marquee takes the whole client area, title band included. The grid starts below the
    // band: a 300 by 200 client area with a title of 30 puts it at (0, 30) with a size of 300 by
    // 170.
    if (pMode != NULL && pMode->GetShowType() == 1)
        m_list.MoveWindow(rc);
    else
        m_grid.MoveWindow(0, nTitle, rc.Width(), rc.Height() - nTitle);
    Invalidate();
    m_grid.OnFontChanged();
    m_list.RemeasureAll();
}

void CMatchReportPaneWnd::OnSize(UINT nType, int cx, int cy)
{
    CPaneWnd::OnSize(nType, cx, cy);
    // A minimised or empty pane is not laid out; with a client height of 0 and a title of 30 the
    // grid would be given a height of -30.
    if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0)
        Layout();
}

BOOL CMatchReportPaneWnd::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(rc);
    pDC->FillSolidRect(rc, GetSchemeColor(GetFrameColorSet(this), 20));
    return TRUE;
}

// Paints just the background and the title, as the children paint themselves. With the title off
// it does nothing, because OnEraseBkgnd has already filled the pane with the same colour.
void CMatchReportPaneWnd::Draw(CDC* pDC)
{
    CMatchReportModeData* pMode = GetMatchReportModeData();
    if (pDC == NULL || pMode == NULL || !pMode->GetShowTitle())
        return;
    CColorSet* pColors = GetFrameColorSet(this);
    CRect rc;
    GetClientRect(rc);
    pDC->FillSolidRect(rc, GetSchemeColor(pColors, 20));
    CFontEntry* pFont = pMode->GetLargerFont(0);
    CFont* pOld = pFont != NULL && pFont->GetFont() != NULL ? pDC->SelectObject(pFont->GetFont()) : NULL;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(GetSchemeColor(pColors, 21));
    CString strTitle;
    strTitle.LoadString(50260);
    CRect rcBand(rc.left + 2, rc.top, rc.right, rc.top + GetTitleHeight());
    pDC->DrawText(strTitle, rcBand, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    // The device context belongs to the caller, so its text colour, background mode and font are
    // put back.
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
    if (pOld != NULL)
        pDC->SelectObject(pOld);
}

// Draws the title and then the view in use into a given device context. Returns 0 if there is no
// context or no settings, otherwise 1.
int CMatchReportPaneWnd::DrawTo(CDC* pDC, int nScale)
{
    CMatchReportModeData* pMode = GetMatchReportModeData();
    if (pDC == NULL || pMode == NULL)
        return 0;
    Draw(pDC);
    if (pMode->GetShowType() == 1)
    {
        m_list.DrawTo(pDC);
    }
    else if (pMode->GetShowType() == 0)
    {
        CRect rcGrid;
        m_grid.GetWindowRect(rcGrid);
        ScreenToClient(rcGrid);
        // The viewport origin is in device units, so the grid's place in the pane is multiplied by
        // the scale: a grid 30 below the top at scale 4 starts at 120. The old origin is restored
        // afterwards.
        const CPoint old = pDC->SetViewportOrg(rcGrid.left * nScale, rcGrid.top * nScale);
        m_grid.PrintTo(pDC, nScale);
        pDC->SetViewportOrg(old);
    }
    return 1;
}

// Keys that reach the pane itself are passed on to the grid, without the repeat count and flags.
void CMatchReportPaneWnd::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (m_grid.GetSafeHwnd() != NULL)
        m_grid.PostMessage(WM_KEYDOWN, nChar, 0);
}

BOOL CMatchReportPaneWnd::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // Whole-number division drops partial notches: a delta of 60 gives 0 and does nothing. Beyond
    // that only the sign counts, so -240 scrolls one page down, just as -120 does.
    const int nNotches = zDelta / WHEEL_DELTA;
    if (nNotches > 0)
        m_grid.SendMessage(WM_VSCROLL, SB_PAGEUP, 0);
    else if (nNotches < 0)
        m_grid.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    return TRUE;
}

// On an exchange change the rows are rebuilt from the stored reports, with no new request sent.
// Other kinds return 0, as not handled here.
LRESULT CMatchReportPaneWnd::OnDataNotify(WPARAM wParam, LPARAM lParam)
{
    const CQuoteNotice notice(wParam, lParam);
    if (notice.Kind() != KNN_EXCHANGECHANGE)
        return 0;
    ReloadGridRows();
    Invalidate();
    return 1;
}

LRESULT CMatchReportPaneWnd::OnLoginNotify(WPARAM wParam, LPARAM lParam)
{
    if (wParam != 3 || lParam == 0)
        return 0;
    // lParam points to a raw record with the type at byte 72 and a text field of 36 bytes at 76.
    // The number is copied out with memcpy, so the record need not be aligned.
    const BYTE* pRecord = reinterpret_cast<const BYTE*>(lParam);
    INT32 nType = 0;
    memcpy(&nType, pRecord + 72, sizeof(nType));
    if (nType != 18)
        return 0;
    // The text "%d %s" read within its field.
    char szText[37] = {0};
    // One byte less than the zeroed buffer is copied, so the text ends in a null even when the
    // field is full.
    memcpy(szText, pRecord + 76, 36);
    int nNumber = -1;
    char szWord[37] = {0};
    // A leading number is enough; the word after it may be absent and is not used. Text without a
    // number counts as handled but changes nothing.
    if (sscanf(szText, "%d %36s", &nNumber, szWord) < 1)
        return 1;
    // 2 and 3 subscribe if the mode is allowed, 0 releases, and other numbers, such as 1, are
    // ignored.
    if ((nNumber == 2 || nNumber == 3) && IsPaneModeAllowed(kPaneMode))
        Subscribe(TRUE);
    else if (nNumber == 0)
        Subscribe(FALSE);
    return 1;
}

// Key 1 must be a service key stored by the last subscription, and key 2 an account that is both
// permitted now and listed in this pane's settings. A null record is refused here, which lets
// OnReportEvent pass lParam on unchecked.
BOOL CMatchReportPaneWnd::IsOwnRecord(const CMsgSymbol* pRecord)
{
    CMatchReportModeData* pMode = GetMatchReportModeData();
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    if (pRecord == NULL || pMode == NULL || pQuotes == NULL)
        return FALSE;
    CStringArray arrAccounts;
    pMode->GetAccounts(&arrAccounts);
    return Contains(m_arrServiceKeys, pRecord->GetKey1()) && pQuotes->IsAIDAllowed(pRecord->GetKey2()) &&
           Contains(arrAccounts, pRecord->GetKey2());
}

void CMatchReportPaneWnd::RepaintGrid()
{
    // The pane clips its children: the grid is repainted on its own.
    Invalidate();
    if (m_grid.GetSafeHwnd() != NULL)
        m_grid.Invalidate();
}

LRESULT CMatchReportPaneWnd::OnReportEvent(WPARAM wParam, LPARAM lParam)
{
    const CMsgSymbol* pRecord = reinterpret_cast<const CMsgSymbol*>(lParam);
    switch (wParam)
    {
    // Acknowledged without touching lParam.
    case 0:
        return 1;
    case 1:
    case 4:
        if (!IsOwnRecord(pRecord))
            return 1;
        m_grid.AddReports(pRecord);
        RepaintGrid();
        // Codes 1 and 4 restart the marquee with this record's reports alone; the grid is not
        // emptied first. Code 2 below adds to the marquee without this reset.
        m_list.Reset();
        m_list.AddReports(pRecord);
        m_list.Invalidate();
        return 1;
    case 2:
        if (IsOwnRecord(pRecord))
        {
            m_list.AddReports(pRecord);
            m_grid.AddReports(pRecord);
            RepaintGrid();
        }
        return 1;
    // Updates the grid alone; the marquee keeps what it is showing.
    case 3:
        if (IsOwnRecord(pRecord))
        {
            m_grid.AddReports(pRecord);
            RepaintGrid();
        }
        return 1;
    default:
        return 0;
    }
}

LRESULT CMatchReportPaneWnd::OnColorChange(WPARAM, LPARAM)
{
    Invalidate();
    m_grid.OnColorSetChanged();
    m_list.Invalidate();
    return 0;
}

// Works in three steps over the pairs of service key and allowed account: drop the stored data,
// empty both windows, then ask for the data again. Two keys and three accounts make six pairs.
LRESULT CMatchReportPaneWnd::OnReload(WPARAM, LPARAM)
{
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    CStringArray arrAllowed, arrAll;
    CUIntArray arrTypes;
    ReadStreams(arrAllowed, arrAll, arrTypes);
    if (pQuotes == NULL)
        return 0;
    for (INT_PTR k = 0; k < m_arrServiceKeys.GetSize(); ++k)
        for (INT_PTR a = 0; a < arrAllowed.GetSize(); ++a)
        {
            KNMsgClearBuffer(m_arrServiceKeys[k], arrAllowed[a]);
            pQuotes->ClearMsgSymbol(m_arrServiceKeys[k], arrAllowed[a]);
        }
    m_grid.RemoveAllReports();
    m_grid.Invalidate();
    m_list.Reset();
    m_list.Invalidate();
    // A second loop, not part of the first, so that reports arriving in answer to a request are
    // not wiped by the clearing above.
    for (INT_PTR k = 0; k < m_arrServiceKeys.GetSize(); ++k)
        for (INT_PTR a = 0; a < arrAllowed.GetSize(); ++a)
            KNMsgUpdateData(m_arrServiceKeys[k], arrAllowed[a]);
    return 1;
}

void CMatchReportPaneWnd::MarkPageModified(int nLevel)
{
    if (IPageCells* pCells = GetPageCells())
        pCells->SetModifiedLevel(nLevel);
}

void CMatchReportPaneWnd::OnFontCommand(UINT nID)
{
    CMatchReportModeData* pMode = GetMatchReportModeData();
    if (pMode == NULL)
        return;
    // Any ID in the mapped range other than larger and smaller resets the size. Layout must
    // follow, since the title height depends on the font.
    if (nID == ID_FONT_LARGER)
        pMode->IncreaseFontSize();
    else if (nID == ID_FONT_SMALLER)
        pMode->DecreaseFontSize();
    else
        pMode->ResetFontSize();
    Layout();
    MarkPageModified(2);
}

void CMatchReportPaneWnd::OnSpeed(UINT nID)
{
    CMatchReportModeData* pMode = GetMatchReportModeData();
    // 9202 gives 1 and 9204 gives 3. Choosing the current speed again returns early, so the page
    // is not marked as modified.
    const int nSpeed = (int)(nID - kSpeedFast) + 1;
    if (pMode == NULL || pMode->GetSpeed() == nSpeed)
        return;
    pMode->SetSpeed(nSpeed);
    m_list.ApplySpeed();
    MarkPageModified(2);
}

void CMatchReportPaneWnd::OnUpdateSpeed(CCmdUI* pCmdUI)
{
    CMatchReportModeData* pMode = GetMatchReportModeData();
    if (pMode == NULL || GetPageRecord() == NULL)
        return;
    // Speed matters to the marquee alone, so the items are greyed in the grid view.
    pCmdUI->Enable(pMode->GetShowType() != 0);
    // The reverse of the sum in OnSpeed: speed 1 ticks 1 + 9201 = 9202.
    pCmdUI->SetCheck(pCmdUI->m_nID == (UINT)(pMode->GetSpeed() + 9201));
}

void CMatchReportPaneWnd::OnShowTitle()
{
    CMatchReportModeData* pMode = GetMatchReportModeData();
    if (pMode == NULL)
        return;
    pMode->SetShowTitle(pMode->GetShowTitle() ? 0 : 1);
    Layout();
    MarkPageModified(2);
}

void CMatchReportPaneWnd::OnUpdateShowTitle(CCmdUI* pCmdUI)
{
    CMatchReportModeData* pMode = GetMatchReportModeData();
    if (pMode == NULL || GetPageRecord() == NULL)
        return;
    // The marquee covers the title band, so the title switch is greyed while it is shown.
    pCmdUI->Enable(pMode->GetShowType() != 1);
    pCmdUI->SetCheck(pMode->GetShowTitle() != 0);
}

void CMatchReportPaneWnd::OnShowType(UINT nID)
{
    CMatchReportModeData* pMode = GetMatchReportModeData();
    const int nType = (int)(nID - kShowGrid);
    if (pMode == NULL || pMode->GetShowType() == nType)
        return;
    pMode->SetShowType(nType);
    // ShowByType swaps the windows, then Layout sizes the one now in use, which may still have
    // bounds from before the pane was resized.
    ShowByType();
    Layout();
    MarkPageModified(2);
}

void CMatchReportPaneWnd::OnUpdateShowType(CCmdUI* pCmdUI)
{
    CMatchReportModeData* pMode = GetMatchReportModeData();
    if (pMode == NULL || GetPageRecord() == NULL)
        return;
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(pCmdUI->m_nID == (UINT)(pMode->GetShowType() + kShowGrid));
}

void CMatchReportPaneWnd::OnSettings()
{
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    if (pQuotes == NULL || !pQuotes->IsLogin())
    {
        ShowMessageId(this, 57602);
        return;
    }
    if (!IsPaneModeAllowed(kPaneMode))
    {
        ShowMessageId(this, 57603);
        return;
    }
    CMatchReportModeData* pMode = GetMatchReportModeData();
    // The sheet edits this copy, so if it is left without acceptance the pane's own settings
    // remain untouched.
    CMatchReportModeData copy;
    if (!EditPaneSettingsOnCopy(this, GetPageRecord(), pMode, copy,
                                [this](CMatchReportModeData& c) { return RunModeSheetOnCopy<CMatchReportModeSheet>(this, c); }))
        return;
    ApplySettings(copy);
    Invalidate();
}

// Fills the grid from reports already stored for each pair of service key and allowed account. A
// pair with no stored stream is skipped, and without the message manager the grid stays empty.
void CMatchReportPaneWnd::ReloadGridRows()
{
    CStringArray arrAllowed, arrAll;
    CUIntArray arrTypes;
    ReadStreams(arrAllowed, arrAll, arrTypes);
    m_grid.RemoveAllReports();
    if (CMgrMsg* pMsgs = GetMgrMsg())
        for (INT_PTR k = 0; k < m_arrServiceKeys.GetSize(); ++k)
            for (INT_PTR a = 0; a < arrAllowed.GetSize(); ++a)
                if (const CMsgSymbol* pStream = pMsgs->FindMsgSymbol(m_arrServiceKeys[k], arrAllowed[a]))
                    m_grid.AddReports(pStream);
    m_grid.Invalidate();
}

void CMatchReportPaneWnd::ApplySettings(CMatchReportModeData& n)
{
    CMatchReportModeData* m = GetMatchReportModeData();
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    if (m == NULL)
        return;
    // The previous values must be saved before n overwrites them, as everything below is decided
    // by comparing old with new.
    CMatchReportModeData old;
    old.CopyFontSettings(*m);
    old.CopyFrom(*m);
    m->CopyFontSettings(n);
    m->CopyFrom(n);

    if (old.GetShowType() != m->GetShowType() || old.GetSpeed() != m->GetSpeed())
    {
        Layout();
        ShowByType();
        Invalidate();
        m_grid.Invalidate();
        m_list.Invalidate();
    }
    if (old.GetSpeed() != m->GetSpeed())
    {
        m_list.ApplySpeed();
        Invalidate();
    }
    if (old.GetFontSize() != m->GetFontSize() || old.GetTextFontFace() != m->GetTextFontFace() ||
        old.GetDigitFontFace() != m->GetDigitFontFace())
        Layout();
    if (old.GetShowTitle() != m->GetShowTitle())
    {
        Layout();
        Invalidate();
    }

    CStringArray arrOldAccounts, arrNewAccounts;
    CUIntArray arrOldTypes, arrNewTypes;
    old.GetAccounts(&arrOldAccounts);
    m->GetAccounts(&arrNewAccounts);
    old.GetDisTypes(&arrOldTypes);
    m->GetDisTypes(&arrNewTypes);
    // Accounts are compared as sets, so a new order is no change: {A, B} against {B, A} is equal,
    // while {A, C} differs because C is not among the old ones. The types are compared the same
    // way below.
    BOOL bAccounts = arrOldAccounts.GetSize() != arrNewAccounts.GetSize();
    for (INT_PTR i = 0; !bAccounts && i < arrNewAccounts.GetSize(); ++i)
        bAccounts = !Contains(arrOldAccounts, arrNewAccounts[i]);
    BOOL bTypes = arrOldTypes.GetSize() != arrNewTypes.GetSize();
    for (INT_PTR i = 0; !bTypes && i < arrOldTypes.GetSize(); ++i)
    {
        BOOL bFound = FALSE;
        for (INT_PTR j = 0; j < arrNewTypes.GetSize(); ++j)
            bFound = bFound || arrNewTypes[j] == arrOldTypes[i];
        bTypes = !bFound;
    }
    // With the same accounts and types the subscriptions, the rows and the marquee's contents are
    // left alone.
    if (!bAccounts && !bTypes)
        return;
    CStringArray arrAllowed;
    for (INT_PTR i = 0; pQuotes != NULL && i < arrNewAccounts.GetSize(); ++i)
        if (pQuotes->IsAIDAllowed(arrNewAccounts[i]))
            arrAllowed.Add(arrNewAccounts[i]);
    if (pQuotes != NULL && IsPaneModeAllowed(kPaneMode) && !arrAllowed.IsEmpty())
    {
        m_arrServiceKeys.RemoveAll();
        for (INT_PTR t = 0; t < arrNewTypes.GetSize(); ++t)
        {
            CString strEntry, strText;
            pQuotes->GetOrderServerInfo(strEntry, strText, (int)arrNewTypes[t], TRUE);
            m_arrServiceKeys.Add(strEntry);
        }
        // The old streams are released before the new ones are subscribed. Going from {A, B} to
        // {B, C}, B is released and then subscribed again; the reverse order would leave it
        // released.
        for (INT_PTR t = 0; !arrOldAccounts.IsEmpty() && t < arrOldTypes.GetSize(); ++t)
            pQuotes->UpdateReportSubscriptions(NULL, &arrOldAccounts, (int)arrOldTypes[t], FALSE);
        for (INT_PTR t = 0; t < arrNewTypes.GetSize(); ++t)
            pQuotes->UpdateReportSubscriptions(&arrAllowed, NULL, (int)arrNewTypes[t], TRUE);
    }
    ReloadGridRows();
    // The grid has just been refilled from stored reports, but the marquee starts empty and fills
    // again with later report events.
    m_list.Reset();
    m_list.Invalidate();
}
