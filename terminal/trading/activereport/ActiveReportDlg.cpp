/*
 * Shows order and fill reports in a topmost list window. OnReportNotify receives subscription
 * events, AddItems parses the new records into COrder values, and AddOrUpdateLine either merges
 * each into the line of the same order or inserts a new one. m_lines runs parallel to the list
 * control's rows, so insertions and deletions must touch both at the same index. A one-second
 * timer ends highlights, the owner-draw code paints from both the list text and the Line data, and
 * a double click starts the trade program with a key built from the order.
 */
#include "ActiveReportDlg.h"

#include <MsgSymbol.h>
#include <OVLog.h>

#include <mmsystem.h>
#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "AppGlobals.h"
#include "ConnState.h"
#include "MgrKR.h"
#include "MgrMsg.h"
#include "OvcMgr.h"
#include "ReportRecordParser.h"
#include "ServiceHost.h"
#include "TradeInfoCache.h"
#include "UserProfile.h"
#include "Utility.h"

namespace {

// Caption string id, starting width and alignment of one list column.
struct ColumnDef
{
    UINT nCaption;
    int nWidth;
    int nFormat;
};

// Indexed by column number: the order here must follow the COL_ constants, since cells are written
// and painted by those numbers.
const ColumnDef kColumns[CActiveReportDlg::COL_COUNT] = {
    {37340, 50, LVCFMT_LEFT},  {37341, 36, LVCFMT_LEFT},   {37342, 48, LVCFMT_LEFT},  {37343, 86, LVCFMT_LEFT},
    {37344, 62, LVCFMT_RIGHT}, {37345, 48, LVCFMT_RIGHT},  {37346, 44, LVCFMT_RIGHT}, {37347, 44, LVCFMT_RIGHT},
    {37348, 62, LVCFMT_RIGHT}, {37349, 36, LVCFMT_LEFT},   {37350, 60, LVCFMT_LEFT},  {37351, 60, LVCFMT_CENTER},
    {37352, 126, LVCFMT_LEFT}, {37353, 72, LVCFMT_LEFT},
};

// Room kept between a cell's text and its edges (the list draws its grid line on the right edge).
const int kCellInset = 2;

const UINT kSideBuy = 37143;       // "買進"
const UINT kSideSell = 37144;      // "賣出"
const UINT kMarketPrice = 37229;   // "市價"
const UINT kLongTerm = 37230;      // "長效單"

// The asynchronous flag makes the call return at once, and a missing resource stays silent instead
// of playing the system's default sound.
void DefaultPlaySound(HINSTANCE hInstance, UINT nResource)
{
    ::PlaySoundA(MAKEINTRESOURCEA(nResource), hInstance, SND_RESOURCE | SND_ASYNC | SND_NODEFAULT | SND_NOWAIT | SND_PURGE);
}

time_t DefaultClock()
{
    return time(NULL);
}

// The list's header, painted by the trading library's header theme.
class CThemedHeader : public CWnd
{
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT || message == WM_PRINTCLIENT)
        {
            PAINTSTRUCT ps = {};
            // WM_PRINTCLIENT brings its own device context in wParam, so BeginPaint and EndPaint
            // are for WM_PAINT alone.
            HDC hdc = message == WM_PAINT ? ::BeginPaint(m_hWnd, &ps) : (HDC)wParam;
            m_theme.DrawHeader(this, CDC::FromHandle(hdc));
            if (message == WM_PAINT)
                ::EndPaint(m_hWnd, &ps);
            return 0;
        }
        // Reports the background as erased, leaving the whole surface to DrawHeader and avoiding a
        // flash between the two steps.
        if (message == WM_ERASEBKGND)
            return 1;
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    CQuoteHeaderTheme m_theme;
};

// These two hooks are shared by all instances of the dialog. SetPlaySoundFn and SetClockFn replace
// them, and passing NULL puts the default back.
CActiveReportDlg::PlaySoundFn g_pfnPlaySound = DefaultPlaySound;
CActiveReportDlg::ClockFn g_pfnClock = DefaultClock;

// Local time as HH:MM:SS; a time of 0 means none and gives an empty text.
CString TimeText(time_t t)
{
    char sz[16] = "";
    struct tm* pTm = t != 0 ? localtime(&t) : NULL;
    if (pTm != NULL)
        strftime(sz, sizeof(sz), "%H:%M:%S", pTm);
    return sz;
}

CString Number(int n)
{
    CString str;
    str.Format("%d", n);
    return str;
}

// A side other than 'B' or 'S' gives an empty text, whatever the price type. Price type 5 adds the
// long-term label in brackets, so such a buy reads "買進(長效單)".
CString SideText(const COrder& order)
{
    CString str;
    if (order.cSide == 'B')
        str = LoadAppString(kSideBuy);
    else if (order.cSide == 'S')
        str = LoadAppString(kSideSell);
    else
        return str;
    if (order.nPriceType == 5)
    {
        CString strLong;
        strLong.Format("%s(%s)", (LPCTSTR)str, (LPCTSTR)LoadAppString(kLongTerm));
        return strLong;
    }
    return str;
}

// The service id of a subscription's trade service (of service 0 without one).
CString ServiceIdOfIndex(int nService)
{
    COvcMgr* pHub = GetOvcMgr();
    return pHub != NULL ? pHub->GetMgrKR()->GetServiceID(nService) : CString();
}

// One symbol cell: up to 15 bytes, ended early by a NUL, trimmed of blanks.
CString CellText(const BYTE* pCell)
{
    const char* psz = reinterpret_cast<const char*>(pCell);
    CString str(psz, (int)strnlen(psz, CActiveReportDlg::NAME_CELL_SIZE));
    str.Trim();
    return str;
}

}

IMPLEMENT_DYNAMIC(CActiveReportDlg, CXTResizeDialog)

BEGIN_MESSAGE_MAP(CActiveReportDlg, CXTResizeDialog)
    ON_MESSAGE(1144, OnReportNotify)
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_NOTIFY(NM_DBLCLK, CActiveReportDlg::IDC_LIST, OnListDblClk)
END_MESSAGE_MAP()

CActiveReportDlg::CActiveReportDlg(CWnd* pParent)
    : CXTResizeDialog(IDD, pParent), m_nReportSetting(1), m_nConnState(0), m_nTimer(0), m_bTouched(FALSE),
      m_hMeasureDC(NULL), m_hMeasureFont(NULL)
{
}

CActiveReportDlg::~CActiveReportDlg()
{
    // Destroying the window here runs OnDestroy while this object is still whole, which frees the
    // lines and the header. The loop below then finds an empty array; it matters when the window
    // was never created.
    if (m_hWnd != NULL && ::IsWindow(m_hWnd))
        DestroyWindow();
    for (INT_PTR i = 0; i < m_caches.GetSize(); ++i)
        delete m_caches[i];
    m_caches.RemoveAll();
}

void CActiveReportDlg::SetPlaySoundFn(PlaySoundFn pfn)
{
    g_pfnPlaySound = pfn != NULL ? pfn : DefaultPlaySound;
}

void CActiveReportDlg::SetClockFn(ClockFn pfn)
{
    g_pfnClock = pfn != NULL ? pfn : DefaultClock;
}

BOOL CActiveReportDlg::OnInitDialog()
{
    CXTResizeDialog::OnInitDialog();
    HICON hIcon = AfxGetApp() != NULL ? AfxGetApp()->LoadIcon(2) : ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(2));
    SetIcon(hIcon, TRUE);
    SetIcon(hIcon, FALSE);
    m_list.SubclassDlgItem(IDC_LIST, this);
    SetResize(IDC_LIST, XT_ANCHOR_TOPLEFT, XT_ANCHOR_BOTTOMRIGHT);
    SetResize(IDC_STATUS, XT_ANCHOR_BOTTOMLEFT, XT_ANCHOR_BOTTOMLEFT);

    // The dialog's own caption is the format template, so it has to be read before UpdateTitle
    // overwrites the window text.
    GetWindowText(m_strCaptionTemplate);
    UpdateTitle(FALSE);

    for (int i = 0; i < COL_COUNT; ++i)
        m_list.InsertColumn(i, LoadAppString(kColumns[i].nCaption), kColumns[i].nFormat, kColumns[i].nWidth);
    m_list.SetExtendedStyle(0x521);   // grid lines, full-row select, flat scroll bars, info tips
    m_list.SetMinimumColSize(5);
    // The header shows the columns; a click on it sorts nothing.
    if (CHeaderCtrl* pHeader = m_list.GetHeaderCtrl())
    {
        // Without the button style the header no longer reacts to clicks.
        pHeader->ModifyStyle(HDS_BUTTONS, 0);
        m_pHeader.reset(new CThemedHeader);
        // If the header cannot be subclassed, the wrapper is dropped and the control goes on
        // painting itself.
        if (!m_pHeader->SubclassWindow(pHeader->GetSafeHwnd()))
            m_pHeader.reset();
    }

    // Bottom-right corner 2 pixels inside the work area of the window's monitor.
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    MONITORINFO mi = {sizeof(mi)};
    if (::GetMonitorInfo(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &mi))
        SetWindowPos(NULL, mi.rcWork.right - 2 - rcWindow.Width(), mi.rcWork.bottom - 2 - rcWindow.Height(), 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    m_nTimer = SetTimer(TIMER_HIGHLIGHT, 1000, NULL);
    // Raises the window above the others without taking the focus from the one in use.
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return TRUE;
}

// Enter does nothing; Escape and the close box hide the window.
void CActiveReportDlg::OnOK()
{
}

// Hiding keeps the lines and the timer alive, so reports still collect and a later one can show
// the window again.
void CActiveReportDlg::OnCancel()
{
    ShowWindow(SW_HIDE);
}

// Runs while the child windows still exist, which clearing the list and releasing the header both
// need. Members are reset after being freed, so the destructor does not free them a second time.
void CActiveReportDlg::OnDestroy()
{
    DeleteAllLines();
    if (m_hMeasureDC != NULL)
    {
        ::SelectObject(m_hMeasureDC, m_hMeasureFont);
        ::DeleteDC(m_hMeasureDC);
        m_hMeasureDC = NULL;
    }
    if (m_nTimer != 0)
        KillTimer(m_nTimer);
    m_nTimer = 0;
    // The header's original window procedure must be restored before the wrapper object is
    // deleted, or its window would still send messages to it.
    if (m_pHeader != nullptr && m_pHeader->GetSafeHwnd() != NULL)
        m_pHeader->UnsubclassWindow();
    m_pHeader.reset();
    for (INT_PTR i = 0; i < m_caches.GetSize(); ++i)
        delete m_caches[i];
    m_caches.RemoveAll();
    CXTResizeDialog::OnDestroy();
}

void CActiveReportDlg::SetConnState(int nState)
{
    m_nConnState = nState;
    if (GetSafeHwnd() != NULL)
        UpdateTitle(TRUE);
}

// Fills the caption template with two strings, the trade date and then the login label; a template
// must take them in that order. Without bWithLoginState, or without a service host, the label is
// empty.
void CActiveReportDlg::UpdateTitle(BOOL bWithLoginState)
{
    CString strLabel;
    IServiceHost* pHost = bWithLoginState ? GetServiceHost() : NULL;
    if (pHost != NULL)
        strLabel = pHost->GetLoginStateText();
    // Today's date from the clock stands in until a subscription's trade date replaces it in
    // OnReportNotify; once set, it is not computed again here.
    if (m_strTradeDate.IsEmpty())
    {
        const time_t tNow = g_pfnClock();
        char sz[16] = "";
        if (struct tm* pTm = localtime(&tNow))
            strftime(sz, sizeof(sz), "%Y/%m/%d", pTm);
        m_strTradeDate = sz;
    }
    if (GetSafeHwnd() == NULL)
        return;
    CString strCaption;
    strCaption.Format(m_strCaptionTemplate, (LPCTSTR)m_strTradeDate, (LPCTSTR)strLabel);
    SetWindowText(strCaption);
}

// An index out of range gives NULL, which the callers rely on instead of checking the range
// themselves.
CActiveReportDlg::Line* CActiveReportDlg::GetLine(int nLine) const
{
    return nLine >= 0 && nLine < (int)m_lines.size() ? m_lines[nLine] : NULL;
}

int CActiveReportDlg::GetLineCount() const
{
    return (int)m_lines.size();
}

const COrder* CActiveReportDlg::GetLineOrder(int nLine) const
{
    const Line* pLine = GetLine(nLine);
    return pLine != NULL ? &pLine->order : NULL;
}

CString CActiveReportDlg::GetCellText(int nLine, int nColumn) const
{
    if (GetLine(nLine) == NULL || nColumn < 0 || nColumn >= COL_COUNT)
        return CString();
    return m_list.GetItemText(nLine, nColumn);
}

// Removes the Line and the list row together, since both are addressed by the same index.
void CActiveReportDlg::DeleteLine(int nLine)
{
    if (nLine < 0 || nLine >= (int)m_lines.size())
        return;
    delete m_lines[nLine];
    m_lines.erase(m_lines.begin() + nLine);
    m_list.DeleteItem(nLine);
}

void CActiveReportDlg::DeleteAllLines()
{
    for (Line* pLine : m_lines)
        delete pLine;
    m_lines.clear();
    if (m_list.GetSafeHwnd() != NULL)
        m_list.DeleteAllItems();
}

CString CActiveReportDlg::ServiceIdOf(const CMsgSymbol* pMsg) const
{
    return ServiceIdOfIndex(pMsg != NULL ? pMsg->GetServiceIndex() : 0);
}

// Finds the cache of a service, or creates and loads it on first use. The pointer returned belongs
// to m_caches and ends with the window, so callers must not delete it or keep it beyond that.
CTradeInfoCache* CActiveReportDlg::GetServiceCache(LPCTSTR pszServiceId)
{
    if (pszServiceId == NULL || *pszServiceId == 0)
        return NULL;
    for (INT_PTR i = 0; i < m_caches.GetSize(); ++i)
        if (m_caches[i]->GetServiceId() == pszServiceId)
            return m_caches[i];
    std::unique_ptr<CTradeInfoCache> pCache(new CTradeInfoCache(pszServiceId));
    pCache->Load();
    // The unique_ptr keeps ownership until the array holds the pointer, so a failing Add frees the
    // cache.
    m_caches.Add(pCache.get());
    return pCache.release();
}

// Unlike GetServiceCache, this reloads a cache that already exists. It does so in place, so
// pointers handed out earlier stay valid.
CTradeInfoCache* CActiveReportDlg::AddTradeService(LPCTSTR pszServiceId)
{
    if (pszServiceId == NULL || *pszServiceId == 0)
        return NULL;
    for (INT_PTR i = 0; i < m_caches.GetSize(); ++i)
    {
        if (m_caches[i]->GetServiceId() != pszServiceId)
            continue;
        m_caches[i]->Clear();
        m_caches[i]->Load();
        return m_caches[i];
    }
    return GetServiceCache(pszServiceId);
}

// Handles one subscription event, chosen by wParam: 1 clears the subscription's lines and takes
// over its trade date, 2 adds live reports with alerts, 3 adds reports in time order without
// alerts, and 4 removes the lines. The result is 0 for a message that was ignored and 1 for one
// that was handled.
LRESULT CActiveReportDlg::OnReportNotify(WPARAM wParam, LPARAM lParam)
{
    m_bTouched = FALSE;
    const CMsgSymbol* pMsg = reinterpret_cast<const CMsgSymbol*>(lParam);
    // The subscription is read only while the message manager holds it.
    COvcMgr* pHub = GetOvcMgr();
    // The pointer is looked up in the message manager before anything is read through it, so a
    // subscription already dropped is ignored.
    if (pMsg == NULL || pHub == NULL || !pHub->GetMgrMsg()->HoldsMsgSymbol(pMsg))
        return 0;
    int nLine = -1;
    switch (wParam)
    {
    case 0:
        break;
    case 1:
    {
        RemoveSubscriptionLines(pMsg, TRUE);
        const int nDate = pMsg->GetTradeDate();
        // The date is a number in year, month, day form: 20240305 gives 20240305 / 10000 = 2024,
        // 305 / 100 = 3 and 20240305 % 100 = 5, so the title shows 2024/3/5.
        m_strTradeDate.Format("%d/%d/%d", nDate / 10000, nDate % 10000 / 100, nDate % 100);
        UpdateTitle(TRUE);
        break;
    }
    case 2:
        AddItems(pMsg, &nLine, TRUE, FALSE);
        break;
    case 3:
        AddItems(pMsg, &nLine, FALSE, TRUE);
        break;
    case 4:
        RemoveSubscriptionLines(pMsg, TRUE);
        break;
    default:
        return 0;
    }
    // From here on only live reports in trade server mode count: they may show the window and play
    // the sound.
    if (wParam != 2 || !IsTradeServerMode())
        return 1;
    // With this bit set, a report that reached the list brings up the window without activating
    // it. If none did and the window is hidden, the sound is skipped too.
    if ((CUserProfile::GetLoginInfoItem19() & 1) != 0)
    {
        if (m_bTouched)
            ShowWindow(SW_SHOWNOACTIVATE);
        else if (!IsWindowVisible())
            return 1;
    }
    if (CUserProfile::GetLoginInfoItem20() != 0)
        PlayReportSound();
    return 1;
}

void CActiveReportDlg::PlayReportSound()
{
    g_pfnPlaySound(AfxGetResourceHandle(), REPORT_SOUND);
}

// Parses the subscription's new records and puts them in the list. pLine receives the index of the
// last line inserted, or -1 when every record was merged, filtered or skipped; the return value is
// TRUE in either case.
BOOL CActiveReportDlg::AddItems(const CMsgSymbol* pMsg, int* pLine, BOOL bAlert, BOOL bTimeOrdered)
{
    if (pLine != NULL)
        *pLine = -1;
    if (pMsg == NULL)
        return TRUE;
    // Lines built from records now marked as updated are removed before the new range is read, so
    // their old contents do not remain beside the new ones.
    if (pMsg->GetUpdatedCount() > 0)
        RemoveSubscriptionLines(pMsg, FALSE);
    BOOL bRefresh = FALSE;
    IServiceHost* pHost = bAlert ? GetServiceHost() : NULL;
    const int nEnd = pMsg->GetFirstNewIndex() + pMsg->GetNewCount();
    for (int i = pMsg->GetFirstNewIndex(); i < nEnd; ++i)
    {
        const CString strRecord = pMsg->GetLine(i);
        const int nKind = CReportRecordParser::GetKind(strRecord);
        if (nKind == CReportRecordParser::KIND_NONE)
            continue;
        COrder order;
        // The owner and record index are what RemoveSubscriptionLines later uses to find the line
        // again.
        order.pOwner = pMsg;
        order.nOwnerIndex = i;
        const CTradeInfoCache* pCache = NULL;
        // Only these two kinds are parsed with the service's cache; domestic records get a null
        // one.
        if (nKind == CReportRecordParser::KIND_HONG_KONG || nKind == CReportRecordParser::KIND_OVERSEAS)
            pCache = GetServiceCache(ServiceIdOf(pMsg));
        if (!CReportRecordParser::Parse(strRecord, &order, pCache))
            continue;
        static const char* const kTags[] = {"TW", "TW", "HK", "OS"};
        // The tag goes to the log alone. It sits at offset 8 in domestic records and at offset 16
        // in the others.
        const CString strTag = nKind == CReportRecordParser::KIND_DOMESTIC_ORDER ||
                                       nKind == CReportRecordParser::KIND_DOMESTIC_FILL
                                   ? strRecord.Mid(8, 2)
                                   : strRecord.Mid(16, 2);
        OvLog()(8).Write("CActiveReportDlg::AddItems(%s)%s\n", kTags[nKind], (LPCTSTR)strTag);
        // Bit 0x10 exempts a report from the service signal here and from the highlight and alert
        // below.
        if ((order.dwReportFlags & ORDER_FLAG_ORDER) != 0 && (order.dwReportFlags & 0x10) == 0)
            bRefresh = TRUE;
        // The alert is queued before the line is added, so a report that AddOrUpdateLine filters
        // out is still announced.
        if (bAlert && (order.dwReportFlags & 0x10) == 0)
        {
            order.tHighlightUntil = g_pfnClock() + HIGHLIGHT_SECONDS;
            if (pHost != NULL)
                pHost->QueueReportAlert(order);
        }
        const int nNew = AddOrUpdateLine(order, bTimeOrdered);
        if (nNew >= 0 && pLine != NULL)
            *pLine = nNew;
    }
    COvcMgr* pHub = GetOvcMgr();
    // Signalled once after the loop, however many order reports the batch held.
    if (bRefresh && pHub != NULL)
        pHub->GetMgrKR()->SignalService(pMsg->GetServiceIndex());
    return TRUE;
}

// Two reports belong to the same order when account, order number and order time all agree. An
// order number that is empty or all zeros, such as "0000", identifies nothing, so those reports
// each get their own line.
int CActiveReportDlg::FindOrderLine(const COrder& order) const
{
    if (order.strOrderNo.IsEmpty() || order.strOrderNo.SpanIncluding("0") == order.strOrderNo)
        return -1;
    for (int i = 0; i < GetLineCount(); ++i)
    {
        const Line* pLine = GetLine(i);
        if (pLine != NULL && pLine->order.strAccountID == order.strAccountID &&
            pLine->order.strOrderNo == order.strOrderNo && pLine->order.tOrder == order.tOrder)
            return i;
    }
    return -1;
}

// The list runs from newest to oldest. With lines at 10:05, 10:03 and 10:00, a report of 10:03
// gets index 1, ahead of the equal one; a report older than all lines goes to the end.
int CActiveReportDlg::FindTimeSlot(time_t tReport) const
{
    const int nCount = GetLineCount();
    for (int i = 0; i < nCount; ++i)
    {
        const Line* pLine = GetLine(i);
        if (pLine != NULL && pLine->order.tReport <= tReport)
            return i;
    }
    return nCount;
}

void CActiveReportDlg::SetCell(int nLine, int nColumn, const CString& strText)
{
    m_list.SetItemText(nLine, nColumn, strText);
    FitColumn(nLine, nColumn, strText);
}

// Widens a column when a text does not fit and never narrows it. A text 60 pixels wide needs 60 +
// 2 * 2 = 64, the insets being the ones DrawLine leaves around it.
void CActiveReportDlg::FitColumn(int nLine, int nColumn, const CString& strText)
{
    if (strText.IsEmpty() || m_list.GetSafeHwnd() == NULL)
        return;
    // The measuring context is created once and kept until OnDestroy, as this runs for every cell
    // written. The object it held before is kept as well, to be selected back then.
    if (m_hMeasureDC == NULL)
    {
        m_hMeasureDC = ::CreateCompatibleDC(NULL);
        if (m_hMeasureDC == NULL)
            return;
        CFont* pFont = m_list.GetFont();
        m_hMeasureFont = ::SelectObject(m_hMeasureDC, pFont != NULL ? pFont->GetSafeHandle() : ::GetStockObject(DEFAULT_GUI_FONT));
    }
    SIZE size = {};
    if (!::GetTextExtentPoint32A(m_hMeasureDC, strText, strText.GetLength(), &size))
        return;
    int cx = size.cx + 2 * kCellInset;
    if (nColumn == 0)
    {
        // Column 0 starts at the label, after the item's icon space.
        CRect rcBounds, rcLabel;
        if (m_list.GetItemRect(nLine, &rcBounds, LVIR_BOUNDS) && m_list.GetItemRect(nLine, &rcLabel, LVIR_LABEL))
            cx += rcLabel.left - rcBounds.left;
    }
    if (cx > m_list.GetColumnWidth(nColumn))
        m_list.SetColumnWidth(nColumn, cx);
}

// Price type 4 shows the market price label in place of a number.
void CActiveReportDlg::SetPriceCell(int nLine, const COrder& order)
{
    SetCell(nLine, COL_PRICE, order.nPriceType == 4 ? LoadAppString(kMarketPrice)
                                                               : CTradeInfoCache::FormatPrice(order.dPrice, order.nPriceDecimals));
}

void CActiveReportDlg::SetProductCell(int nLine, const COrder& order)
{
    SetCell(nLine, COL_PRODUCT, FormatProductText(order));
}

// Drops the market suffix after the last dot: "1234.TW" becomes "1234", and "AB.C.HK" becomes
// "AB.C". With a name the result is "name(1234)", without one the bare code.
CString CActiveReportDlg::FormatProductText(const COrder& order)
{
    CString strCode = order.strSymbolID;
    const int nDot = strCode.ReverseFind('.');
    if (nDot >= 0)
        strCode = strCode.Left(nDot);
    if (order.strSymbolName.IsEmpty())
        return strCode;
    CString str;
    str.Format("%s(%s)", (LPCTSTR)order.strSymbolName, (LPCTSTR)strCode);
    return str;
}

// Merges a report into the line of its order, or inserts a line for it. Returns the index only for
// a line newly inserted; a merged, filtered or failed report gives -1. m_bTouched tells
// OnReportNotify whether the report was meant for the list.
int CActiveReportDlg::AddOrUpdateLine(const COrder& order, BOOL bTimeOrdered)
{
    const DWORD dwFlags = order.dwReportFlags;
    // Reserved and quiet reports are kept out of the list unless they also carry the failed flag.
    if ((dwFlags & ORDER_FLAG_FAILED) == 0 && (dwFlags & (ORDER_FLAG_RESERVED | ORDER_FLAG_QUIET)) != 0)
    {
        m_bTouched = FALSE;
        return -1;
    }
    m_bTouched = TRUE;
    if (m_list.GetSafeHwnd() == NULL)
        return -1;
    const CString strTime = TimeText(order.tReport);
    const int nExisting = FindOrderLine(order);
    int nResult = -1;
    if (nExisting >= 0)
    {
        Line* pLine = GetLine(nExisting);
        COrder& line = pLine->order;
        // Reports can arrive out of order. An older one must not turn back the time, status or
        // highlight, but its quantities still count below.
        const BOOL bNewer = order.tReport >= line.tReport;
        if (bNewer)
            line.tReport = order.tReport;
        SetCell(nExisting, COL_CHANGED, TimeText(line.tReport));
        // Quantities only grow. If the line shows 5 filled and a late report says 3, the 5 stays.
        // A report without a filled quantity carries -1, which is never larger.
        if (order.nVolume > line.nVolume)
        {
            line.nVolume = order.nVolume;
            SetCell(nExisting, COL_VOLUME, Number(line.nVolume));
        }
        if (order.nCancelledVolume > line.nCancelledVolume)
        {
            line.nCancelledVolume = order.nCancelledVolume;
            SetCell(nExisting, COL_CANCELLED, Number(line.nCancelledVolume));
        }
        if (order.nFilledVolume > line.nFilledVolume)
        {
            line.nFilledVolume = order.nFilledVolume;
            SetCell(nExisting, COL_FILLED, Number(line.nFilledVolume));
        }
        // A line opened by a fill has no order price yet; the first order report that follows
        // supplies it.
        if (m_list.GetItemText(nExisting, COL_PRICE).IsEmpty() && (dwFlags & ORDER_FLAG_ORDER) != 0)
            SetPriceCell(nExisting, order);
        if ((dwFlags & ORDER_FLAG_FILL) != 0)
        {
            // A domestic fill carries its fill price only: that is its average.
            const double dAvg = order.nDealKind == 0 && order.dAvgPrice == 0.0 ? order.dPrice : order.dAvgPrice;
            CString str;
            str.Format("%.3f", dAvg);
            SetCell(nExisting, COL_AVG_PRICE, str);
        }
        if (!order.strCurrencyName.IsEmpty())
            SetCell(nExisting, COL_CURRENCY, order.strCurrencyName);
        // The line keeps the owner and record index of the report that opened it; only its state
        // is taken from the newer report.
        if (bNewer)
        {
            line.tHighlightUntil = order.tHighlightUntil;
            line.nStatusCode = order.nStatusCode;
            line.dwReportFlags = order.dwReportFlags;
            line.strStatusText = order.strStatusText;
            line.strActionTemplate = order.strActionTemplate;
            SetCell(nExisting, COL_STATUS, line.strStatusText);
        }
        ShowLine(nExisting);
        return -1;
    }

    // Live reports go to the top; the others are placed by their report time.
    const int nAt = bTimeOrdered ? FindTimeSlot(order.tReport) : 0;
    const int nLine = m_list.InsertItem(LVIF_TEXT | LVIF_IMAGE, nAt, strTime, 0, 0, 0, 0);
    if (nLine < 0)
        return -1;
    FitColumn(nLine, COL_TIME, strTime);
    try
    {
        std::unique_ptr<Line> pLine(new Line);
        pLine->order = order;
        pLine->strSubKey = order.pOwner != NULL ? order.pOwner->GetKey1() : CString();
        m_list.SetItemData(nLine, (DWORD_PTR)pLine.get());
        // Inserted at the index the list returned, so that m_lines and the rows stay in step. If
        // this throws, the unique_ptr frees the Line and the handler takes the row out again.
        m_lines.insert(m_lines.begin() + nLine, pLine.get());
        pLine.release();
    }
    catch (...)
    {
        m_list.DeleteItem(nLine);
        return -1;
    }
    SetCell(nLine, COL_ACCOUNT, order.strAccountText);
    SetCell(nLine, COL_STATUS, order.strStatusText);
    SetCell(nLine, COL_MARKET, order.strMarketName);
    SetProductCell(nLine, order);
    SetCell(nLine, COL_CHANGED, strTime);
    SetCell(nLine, COL_ORDER_NO, order.strOrderNo);
    SetCell(nLine, COL_CURRENCY, order.strCurrencyName);
    // For a report that is neither an order nor a reserved one the price cell stays empty, which
    // lets a later order report fill it in.
    if ((dwFlags & (ORDER_FLAG_ORDER | ORDER_FLAG_RESERVED)) != 0)
        SetPriceCell(nLine, order);
    SetCell(nLine, COL_SIDE, SideText(order));
    SetCell(nLine, COL_VOLUME, Number(order.nVolume));
    SetCell(nLine, COL_CANCELLED, Number(order.nCancelledVolume));
    // an order report carries no filled quantity (-1): the cell stays empty until a fill
    SetCell(nLine, COL_FILLED, order.nFilledVolume >= 0 ? Number(order.nFilledVolume) : CString());
    nResult = nLine;
    ShowLine(nLine);
    return nResult;
}

// Colours and highlight live in the Line, not in the cell text, so the list is repainted even when
// no text changed. A hidden or minimised window is left alone.
void CActiveReportDlg::ShowLine(int nLine)
{
    if (!IsWindowVisible() || IsIconic())
        return;
    m_list.EnsureVisible(nLine, FALSE);
    m_list.Invalidate(FALSE);
}

// Removes the lines opened by this subscription: all of them, or only those whose record is marked
// as updated. The search starts again after each deletion because the indexes behind it shift.
// Lines hold a plain pointer to the subscription, which BuildReportKey reads later, so they must
// be removed before it goes away.
void CActiveReportDlg::RemoveSubscriptionLines(const CMsgSymbol* pMsg, BOOL bAll)
{
    for (;;)
    {
        int nFound = -1;
        for (int i = 0; i < GetLineCount() && nFound < 0; ++i)
        {
            const Line* pLine = GetLine(i);
            if (pLine != NULL && pLine->order.pOwner == pMsg && (bAll || pMsg->IsIndexUpdated(pLine->order.nOwnerIndex)))
                nFound = i;
        }
        if (nFound < 0)
            break;
        DeleteLine(nFound);
    }
}

// Compares the key copied into the Line at insertion, so no subscription is read here. A null key
// is taken as an empty one.
void CActiveReportDlg::RemoveKeyLines(LPCTSTR pszKey)
{
    const CString strKey = pszKey != NULL ? pszKey : "";
    // Walking backwards means a deletion shifts only rows that were already checked.
    for (int i = GetLineCount() - 1; i >= 0; --i)
    {
        const Line* pLine = GetLine(i);
        if (pLine != NULL && pLine->strSubKey == strKey)
            DeleteLine(i);
    }
}

// Looks up names only for lines that have none; OnSymbolsChanged empties a name to have it looked
// up again.
void CActiveReportDlg::RefreshProductNames()
{
    for (int i = 0; i < GetLineCount(); ++i)
    {
        Line* pLine = GetLine(i);
        if (pLine == NULL || !pLine->order.strSymbolName.IsEmpty())
            continue;
        pLine->order.strSymbolName = CReportRecordParser::LookupSymbolName(pLine->order.strSymbolID);
        SetProductCell(i, pLine->order);
    }
}

// Reacts to symbol changes of exchanges 1 and 7, whose ids end in TW and HK here. Update type 2 is
// ignored, type 0 with a list of ids renews the names of those symbols, and other types just fill
// in names still missing.
void CActiveReportDlg::OnSymbolsChanged(int nCount, const BYTE* pIDs, short nExch, int nUpdateType)
{
    if (nUpdateType == 2 || (nExch != 1 && nExch != 7))
        return;
    if (nUpdateType == 0 && pIDs != NULL && nCount > 0)
    {
        const char* pszMarket = nExch == 1 ? "TW" : "HK";
        // Caps the count before the loop, so at most MAX_NAME_CELLS cells are read from the
        // buffer.
        if (nCount > MAX_NAME_CELLS)
            nCount = MAX_NAME_CELLS;
        for (int n = 0; n < nCount; ++n)
        {
            const CString strCode = CellText(pIDs + n * NAME_CELL_SIZE);
            if (strCode.IsEmpty())
                continue;
            CString strID;
            strID.Format("%s.%s", (LPCTSTR)strCode, pszMarket);
            for (int i = 0; i < GetLineCount(); ++i)
            {
                Line* pLine = GetLine(i);
                // A line may hold its symbol with or without the market suffix, so "1234" in the
                // buffer matches both "1234.TW" and "1234".
                if (pLine != NULL && (pLine->order.strSymbolID == strID || pLine->order.strSymbolID == strCode))
                    pLine->order.strSymbolName.Empty();
            }
        }
    }
    RefreshProductNames();
}

void CActiveReportDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != TIMER_HIGHLIGHT)
    {
        CXTResizeDialog::OnTimer(nIDEvent);
        return;
    }
    const time_t tNow = g_pfnClock();
    BOOL bChanged = FALSE;
    for (int i = 0; i < GetLineCount(); ++i)
    {
        Line* pLine = GetLine(i);
        // A highlight set to end at second 110 is still shown at 110 and is cleared on the first
        // tick from 111 on. A value of 0 means no highlight, so finished lines cause no further
        // repaints.
        if (pLine != NULL && pLine->order.tHighlightUntil > 0 && pLine->order.tHighlightUntil < tNow)
        {
            pLine->order.tHighlightUntil = 0;
            bChanged = TRUE;
        }
    }
    if (bChanged)
        m_list.Invalidate(FALSE);
}

void CActiveReportDlg::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT pMeasure)
{
    if (nIDCtl != IDC_LIST || pMeasure == NULL)
    {
        CXTResizeDialog::OnMeasureItem(nIDCtl, pMeasure);
        return;
    }
    CClientDC dc(this);
    TEXTMETRIC tm = {};
    dc.GetTextMetrics(&tm);
    // Ten percent above the font height, cut to whole pixels: 16 * 1.1 = 17.6 gives 17. The font
    // comes from the dialog's own context, so m_list need not be attached yet.
    pMeasure->itemHeight = (UINT)(tm.tmHeight * 1.1);
}

void CActiveReportDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT pDraw)
{
    if (nIDCtl != IDC_LIST || pDraw == NULL)
    {
        CXTResizeDialog::OnDrawItem(nIDCtl, pDraw);
        return;
    }
    // An item number of -1 ends as a null line in DrawLine, which then paints nothing.
    DrawLine(CDC::FromHandle(pDraw->hDC), (int)pDraw->itemID, pDraw->rcItem, (pDraw->itemState & ODS_SELECTED) != 0);
}

// Paints one row across all columns, taking texts from the list control and colours from the Line.
// A selected row is marked by a focus rectangle, so its side colour stays visible.
void CActiveReportDlg::DrawLine(CDC* pDC, int nLine, const CRect& rcItem, BOOL bSelected)
{
    const Line* pLine = GetLine(nLine);
    if (pDC == NULL || pLine == NULL)
        return;
    const COrder& order = pLine->order;
    // Restoring this level at the end undoes the font, colours and background mode, as the context
    // belongs to the caller.
    const int nSaved = pDC->SaveDC();
    CRect rcLabel;
    m_list.GetItemRect(nLine, &rcLabel, LVIR_LABEL);
    CRect rcClient;
    m_list.GetClientRect(&rcClient);
    int nBack = 4;
    // The side's background appears only after the highlight has ended; until then colour 4 is
    // used.
    if (order.tHighlightUntil <= 0)
        nBack = order.cSide == 'B' ? 39 : order.cSide == 'S' ? 40 : 4;
    // Reaches to the edge of the client area when the columns end before it, so the row has no
    // unpainted strip on the right.
    CRect rcBack(rcLabel.left, rcItem.top, std::max<LONG>(rcClient.right, rcItem.right), rcItem.bottom);
    pDC->FillSolidRect(&rcBack, GetColor(nBack));
    if (bSelected)
        pDC->DrawFocusRect(&rcBack);
    pDC->SetBkMode(TRANSPARENT);
    if (CFont* pFont = m_list.GetFont())
        pDC->SelectObject(pFont);
    LVCOLUMNA column = {};
    column.mask = LVCF_FMT | LVCF_WIDTH;
    int x = rcItem.left;
    for (int nCol = 0; nCol < COL_COUNT; ++nCol)
    {
        if (!m_list.GetColumn(nCol, &column))
            break;
        CRect rcCell(x, rcItem.top, x + column.cx, rcItem.bottom);
        // Column 0 gives up its icon space but still ends at its full width. With the row at 0,
        // the label at 20 and a width of 50, its cell is 20 to 50 and the next column starts at
        // 50.
        if (nCol == 0)
            rcCell = CRect(rcLabel.left, rcItem.top, rcItem.left + column.cx, rcItem.bottom);
        x += column.cx;
        const CString strText = m_list.GetItemText(nLine, nCol);
        if (strText.IsEmpty())
            continue;
        // The side column is coloured by buy or sell, and a failed report's status has a colour of
        // its own.
        if (nCol == COL_SIDE)
            pDC->SetTextColor(GetColor(order.cSide == 'B' ? 0 : order.cSide == 'S' ? 1 : 5));
        else if (nCol == COL_STATUS)
        {
            if ((order.dwReportFlags & ORDER_FLAG_FAILED) != 0)
                pDC->SetTextColor(GetColor(42));
        }
        else if (nCol != COL_TIME)
            pDC->SetTextColor(GetColor(19));
        UINT nFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
        const int nAlign = column.fmt & LVCFMT_JUSTIFYMASK;
        CRect rcText(rcCell);
        if (nAlign == LVCFMT_RIGHT)
        {
            // The list's grid line takes the cell's last pixels: the text keeps clear of it.
            nFormat |= DT_RIGHT;
            rcText.right -= kCellInset;
        }
        else if (nAlign == LVCFMT_CENTER)
            nFormat |= DT_CENTER;
        else
            rcText.left += kCellInset;
        // Clipping can only be narrowed by IntersectClipRect, so each cell saves and restores the
        // context; otherwise the next cell would be clipped away.
        pDC->SaveDC();
        pDC->IntersectClipRect(&rcCell);
        pDC->DrawText(strText, &rcText, nFormat);
        pDC->RestoreDC(-1);
    }
    pDC->RestoreDC(nSaved);
}

void CActiveReportDlg::OnListDblClk(NMHDR* /*pNotify*/, LRESULT* pResult)
{
    if (pResult != NULL)
        *pResult = 0;
    // Acts on the first selected line, not on the position that was clicked.
    const int nLine = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (nLine >= 0)
        LaunchTradeProgram(nLine);
}

// Starts the configured trade program with the order's key as its single argument. Returns FALSE
// for a line that does not exist, an unusable program name or a failed start.
BOOL CActiveReportDlg::LaunchTradeProgram(int nLine)
{
    const COrder* pOrder = GetLineOrder(nLine);
    if (pOrder == NULL)
        return FALSE;
    // Only a program in the program folder: a bare file name.
    const CString strExe = DealMgr.GetTradeExe();
    // Path separators, a drive colon, quotes and the two dot names would lead outside the folder
    // or break the path, so the name is refused.
    if (strExe.IsEmpty() || strExe.FindOneOf("\\/:\"") >= 0 || strExe == "." || strExe == "..")
        return FALSE;
    CString strKey = BuildReportKey(pOrder);
    // Quotes are removed from the key because it is wrapped in quotes below; one inside would end
    // the argument early.
    strKey.Remove('"');
    const CString strFolder = GetModuleFolder();
    CString strPath;
    strPath.Format("%s\\%s", (LPCTSTR)strFolder, (LPCTSTR)strExe);
    const CString strParams = "\"" + strKey + "\"";
    const HINSTANCE hResult = ::ShellExecuteA(m_hWnd, "open", strPath, strParams, strFolder, SW_SHOWNORMAL);
    // ShellExecute reports success by a value above 32; lower values are error codes.
    return (INT_PTR)hResult > 32;
}

// Builds the text that tells the trade program which order is meant. With an action template its
// placeholders are filled in; otherwise a fixed "Q:" form lists service, deal kind, trade type,
// account and report flags, such as "Q:S1:2:1:A7:4". A null order gives that form with zeros, an
// empty account and a final 1.
CString BuildReportKey(const COrder* pOrder)
{
    const int nService = pOrder != NULL && pOrder->pOwner != NULL ? pOrder->pOwner->GetServiceIndex() : 0;
    const CString strService = ServiceIdOfIndex(nService);
    CString strKey;
    if (pOrder == NULL)
    {
        strKey.Format("%s:%s:%d:%d:%s:%d", "Q", (LPCTSTR)strService, 0, 0, "", 1);
        return strKey;
    }
    if (pOrder->strActionTemplate.IsEmpty())
    {
        strKey.Format("%s:%s:%d:%d:%s:%d", "Q", (LPCTSTR)strService, pOrder->nDealKind, pOrder->nTradeType,
                      (LPCTSTR)pOrder->strAccountID, (int)pOrder->dwReportFlags);
        return strKey;
    }
    CString strNumber;
    strKey = pOrder->strActionTemplate;
    // Placeholders are replaced one after another, so "[TYPE]/[TT]" with deal kind 2 and trade
    // type 1 becomes "2/1". The account goes in last, so its text is not searched for
    // placeholders.
    strKey.Replace("[TSID]", strService);
    strNumber.Format("%d", pOrder->nDealKind);
    strKey.Replace("[TYPE]", strNumber);
    strNumber.Format("%d", pOrder->nTradeType);
    strKey.Replace("[TT]", strNumber);
    strKey.Replace("[UID]", pOrder->strAccountID);
    return strKey;
}
