// The balance views' common part: lists, captions, query, bank page and background.
#include "ViewBalanceBase.h"

#include <Order.h>
#include <XTPDrawHelpers.h>
#include <XTPPaintManager.h>
#include <exdisp.h>
#include <ovTrade.h>

#include <algorithm>
#include <ctime>

#include "QueryBusyGuard.h"
#include "ViewFormTemplate.h"
#include "ViewHistory.h"

IMPLEMENT_DYNAMIC(CViewBalanceBase, CViewTitleBase)

BEGIN_MESSAGE_MAP(CViewBalanceBase, CViewTitleBase)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_BN_CLICKED(IDC_VIEW_QUERY, OnQuery)
    ON_BN_CLICKED(IDC_BALANCE_BANKPAGE, OnBankPage)
    ON_NOTIFY_RANGE(LVN_ITEMCHANGING, IDC_BALANCE_LIST1, IDC_BALANCE_LIST5, OnListItemChanging)
END_MESSAGE_MAP()

namespace {

// Caption ids skip 1144, which is the update line, so they need a table; the list ids 1201 to 1205
// run without a gap and are counted up from IDC_BALANCE_LIST1.
const UINT kCaptionIds[CViewBalanceBase::kMaxLists] = {IDC_BALANCE_CAPTION1, IDC_BALANCE_CAPTION2, IDC_BALANCE_CAPTION3,
                                                      IDC_BALANCE_CAPTION4, IDC_BALANCE_CAPTION5};

// The kit's colour the background grades to.
const int kBackgroundKitColor = 27;

} // namespace

// Only the scheme is compared in lower case, so capitals in it pass too. A bare scheme of 7
// characters fails because its length is not above nHost 7.
BOOL ViewIsWebPageAddress(LPCTSTR pszAddress)
{
    if (pszAddress == NULL)
        return FALSE;
    const CString strAddress(pszAddress);
    CString strLower(strAddress);
    strLower.MakeLower();
    int nHost = 0;
    if (strLower.Left(7) == "http://")
        nHost = 7;
    else if (strLower.Left(8) == "https://")
        nHost = 8;
    else
        return FALSE;
    // A host follows the scheme; no control characters anywhere.
    if (strAddress.GetLength() <= nHost || strAddress[nHost] == '/' || strAddress[nHost] == '\\')
        return FALSE;
    // The cast matters where char is signed: a byte of a Chinese character, 0x80 or above, would
    // otherwise be negative and count as a control character.
    for (int i = 0; i < strAddress.GetLength(); ++i)
        if ((BYTE)strAddress[i] < 0x20)
            return FALSE;
    return TRUE;
}

// Needs COM initialised on the calling thread; without it CoCreateInstance fails and the result is
// FALSE. The address is checked before a browser is started.
BOOL ViewOpenBrowserPage(LPCTSTR pszAddress)
{
    if (!ViewIsWebPageAddress(pszAddress))
        return FALSE;
    const CLSID clsidBrowser = {0x0002DF01, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
    IWebBrowser2* pBrowser = NULL;
    if (FAILED(::CoCreateInstance(clsidBrowser, NULL, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER,
                                  IID_IWebBrowser2, (void**)&pBrowser)) ||
        pBrowser == NULL)
        return FALSE;
    pBrowser->put_Visible(VARIANT_TRUE);
    // One empty VARIANT serves as all four optional arguments of Navigate2. The string belongs to
    // url, so VariantClear frees it whether the navigation succeeded or not.
    VARIANT url, empty;
    ::VariantInit(&url);
    ::VariantInit(&empty);
    url.vt = VT_BSTR;
    url.bstrVal = CString(pszAddress).AllocSysString();
    const HRESULT hr = url.bstrVal != NULL ? pBrowser->Navigate2(&url, &empty, &empty, &empty, &empty) : E_OUTOFMEMORY;
    ::VariantClear(&url);
    // The page stays open on its own.
    pBrowser->Release();
    return SUCCEEDED(hr);
}

// The list count is clamped to 0 to 5 (7 becomes 5, -1 becomes 0), so loops up to m_nLists stay
// inside the member arrays.
CViewBalanceBase::CViewBalanceBase(UINT nIDTemplate, int nLists)
    : CViewTitleBase(nIDTemplate), m_nLists(std::min(std::max(nLists, 0), (int)kMaxLists))
{
    SetAutoQuery(TRUE);
}

CViewBalanceBase::~CViewBalanceBase()
{
}

UINT CViewBalanceBase::CaptionId(int n)
{
    return n >= 0 && n < kMaxLists ? kCaptionIds[n] : 0;
}

// Attaches the members to the form's controls. A control is taken only if its member has no window
// yet and the form holds it, so a second call changes nothing and a form may leave controls out.
void CViewBalanceBase::CreateTitleControls()
{
    CreateFormTitleControls(IDC_VIEW_UPDATE_TIME);
    for (int i = 0; i < m_nLists; ++i)
    {
        if (m_captions[i].GetSafeHwnd() == NULL && GetDlgItem(kCaptionIds[i]) != NULL &&
            m_captions[i].SubclassDlgItem(kCaptionIds[i], this))
            m_captions[i].ApplyFont(FALSE);
        if (m_lists[i].GetSafeHwnd() == NULL && GetDlgItem(IDC_BALANCE_LIST1 + i) != NULL)
            m_lists[i].SubclassDlgItem(IDC_BALANCE_LIST1 + i, this);
    }
    if (m_wndUpdate.GetSafeHwnd() == NULL && GetDlgItem(IDC_BALANCE_UPDATE) != NULL &&
        m_wndUpdate.SubclassDlgItem(IDC_BALANCE_UPDATE, this))
        m_wndUpdate.ApplyFont(FALSE);
    if (m_btnBank.GetSafeHwnd() == NULL && GetDlgItem(IDC_BALANCE_BANKPAGE) != NULL)
        m_btnBank.SubclassDlgItem(IDC_BALANCE_BANKPAGE, this);
}

// Colours can be set only on labels that already have a window, so those the form lacks are
// skipped; a failure of the base class ends the creation.
int CViewBalanceBase::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CViewTitleBase::OnCreate(lpcs) == -1)
        return -1;
    if (m_wndUpdate.GetSafeHwnd() != NULL)
    {
        m_wndUpdate.SetTextColor(RGB(0, 0, 255));
        m_wndUpdate.SetBkColor(0);
    }
    for (int i = 0; i < m_nLists; ++i)
        if (m_captions[i].GetSafeHwnd() != NULL)
        {
            m_captions[i].SetTextColor(GetColor(19));
            m_captions[i].SetBkColor(0);
        }
    if (m_btnBank.GetSafeHwnd() != NULL)
        m_btnBank.SetXButtonStyle(0x1010, FALSE);
    return 0;
}

// The first header's window marks the lists as set up: once it is subclassed, a later call skips
// the setup, which would insert the columns again, and only lays the view out.
void CViewBalanceBase::OnInitialUpdate()
{
    CViewTitleBase::OnInitialUpdate();
    // Once: the lists' styles, themed headers and columns.
    if (m_nLists > 0 && m_headers[0].GetSafeHwnd() == NULL)
    {
        for (int i = 0; i < m_nLists; ++i)
        {
            CXTListCtrl& list = m_lists[i];
            if (list.GetSafeHwnd() == NULL)
                continue;
            list.ModifyStyle(LVS_OWNERDRAWFIXED, LVS_SINGLESEL | LVS_SHOWSELALWAYS);
            list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
            CHeaderCtrl* pHeader = list.GetHeaderCtrl();
            if (pHeader != NULL && m_headers[i].GetSafeHwnd() == NULL)
                m_headers[i].SubclassWindow(pHeader->GetSafeHwnd());
            m_headers[i].SetTheme(new CQuoteHeaderTheme(4));
            list.SetMinimumColSize(10);
            int nCount = 0;
            // The derived view supplies the columns; a null table or a count left at 0 gives a
            // list without columns. InsertColumn takes the format before the width, the reverse of
            // the order in BALANCE_COLUMN.
            const BALANCE_COLUMN* pColumns = GetColumns(i, nCount);
            for (int c = 0; pColumns != NULL && c < nCount; ++c)
                list.InsertColumn(c, pColumns[c].pszCaption, pColumns[c].nFormat, pColumns[c].nWidth);
        }
    }
    Relayout();
}

// A size message can come before the lists have windows; it is passed over here because
// OnInitialUpdate lays the view out at its end.
void CViewBalanceBase::OnSize(UINT nType, int cx, int cy)
{
    if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0 && m_nLists > 0 && m_lists[0].GetSafeHwnd() != NULL)
        Relayout();
    CViewTitleBase::OnSize(nType, cx, cy);
}

// Ignored while the query button is missing or disabled. The guard keeps the bank button disabled
// until QuerySelectedAccount returns, so the bank page cannot be opened in the middle of a query.
void CViewBalanceBase::OnQuery()
{
    if (!ViewIsQueryEnabled(*this))
        return;
    CQueryBusyGuard bank(&m_btnBank);
    QuerySelectedAccount();
}

// The steps run in the order of the condition, and the first that fails ends the query. The lists
// are emptied only in FillRows, after the typed result has been obtained, which is why a failure
// leaves the old rows standing.
int CViewBalanceBase::RunQuery()
{
    ITSResultHKQueryBankBalance typed;
    CAccountQuery call;
    call.pTS = DealMgr.GetTSObject();
    if (call.pTS == NULL || !KRPRequest_HKQueryBankBalance(call.pTS, &call.pRequest) || call.pRequest == NULL ||
        !call.Run(this) || !KRPResult_HKQueryBankBalance(call.pResult, &typed))
        return 0;
    ShowResultTime(typed.GetTime());
    return FillRows(typed);
}

int CViewBalanceBase::FillRows(const ITSResultHKQueryBankBalance& result)
{
    for (int i = 0; i < m_nLists; ++i)
        if (m_lists[i].GetSafeHwnd() != NULL)
            m_lists[i].DeleteAllItems();
    // Currency and market info is loaded before the first record and freed after the last, as
    // AddRecord may look names up. A return added in between would skip the two Free calls.
    LoadCurrencyInfo();
    LoadMarketInfo();
    TakeHeader(result.GetHeader());
    for (int i = 0; i < result.GetCount(); ++i)
        if (const KRP_HKBANKBALANCE_REC* pRecord = result.GetRecord(i))
            AddRecord(*pRecord);
    // The update line takes the date and time of the last record only. When ConvertTime gives 0
    // the brackets stay empty; without a last record the line keeps its former text.
    if (const KRP_HKBANKBALANCE_REC* pLast = result.GetRecord(result.GetCount() - 1))
    {
        CString strTime;
        const time_t t = COrder::ConvertTime(pLast->nDate, pLast->nTime);
        const struct tm* pTm = t != 0 ? localtime(&t) : NULL;
        char szTime[32] = "";
        if (pTm != NULL)
            strftime(szTime, sizeof(szTime), "%Y/%m/%d %H:%M:%S", pTm);
        strTime.Format("%s [%s]", "資料更新時間", szTime);
        SetLabelText(&m_wndUpdate, strTime);
    }
    FreeMarketInfo();
    FreeCurrencyInfo();
    return 1;
}

// Without a header the address is cleared, so the bank page of an earlier result cannot be opened
// for this one.
void CViewBalanceBase::TakeHeader(const KRP_HKBANKBALANCE_HEADER* pHeader)
{
    m_strPageUrl = pHeader != NULL ? KRGetText(pHeader->szPageUrl).c_str() : "";
}

// Two decimals are fixed before the conversion: 1234.5 becomes "1234.50", and that text goes
// through ConvertNumber.
CString CViewBalanceBase::AmountText(double dAmount)
{
    CString strAmount;
    strAmount.Format("%.2f", dAmount);
    return COrder::ConvertNumber(strAmount, -1);
}

CString CViewBalanceBase::CurrencyName(const char* pszCurrency, size_t nSize) const
{
    CString strName;
    LookupCurrencyName(KRGetText(pszCurrency, nSize).c_str(), strName);
    return strName;
}

// Inserts an empty item at the end and then writes the texts from column 0 on, leaving the column
// widths alone. A failed insert returns its negative index and writes nothing.
int CViewBalanceBase::AppendRow(CListCtrl& list, const std::initializer_list<CString>& texts)
{
    const int nItem = list.InsertItem(list.GetItemCount(), "");
    if (nItem < 0)
        return nItem;
    int nColumn = 0;
    for (const CString& strText : texts)
        SetCell(list, nItem, nColumn++, strText, FALSE);
    return nItem;
}

void CViewBalanceBase::SetCell(CListCtrl& list, int nItem, int nColumn, const CString& strText, BOOL bWiden)
{
    list.SetItemText(nItem, nColumn, strText);
    if (!bWiden)
        return;
    // Columns only grow: a text 80 wide turns a column of 60 into 85, while a column of 82 keeps
    // its width.
    CClientDC dc(this);
    const int cxText = dc.GetTextExtent(strText).cx;
    if (list.GetColumnWidth(nColumn) < cxText)
        list.SetColumnWidth(nColumn, cxText + 5);
}

int CViewBalanceBase::ChildHeight(CWnd* pWnd) const
{
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return 0;
    CRect rc;
    pWnd->GetWindowRect(&rc);
    return rc.Height();
}

// The 10 is the two gaps of 5 that PlaceBlock puts above and below the caption. With a caption of
// 16 and a header of 20 the need is 46, which leaves the list just its header's height.
int CViewBalanceBase::BlockNeed(int n) const
{
    return ChildHeight(const_cast<CBalanceCaptionLabel*>(&m_captions[n])) +
           ChildHeight(const_cast<CViewListHeader*>(&m_headers[n])) + 10;
}

void CViewBalanceBase::ShowBlock(int n, BOOL bShow)
{
    const int nShow = bShow ? SW_SHOW : SW_HIDE;
    for (CWnd* pWnd : {(CWnd*)&m_captions[n], (CWnd*)&m_lists[n], (CWnd*)&m_headers[n]})
        if (pWnd->GetSafeHwnd() != NULL)
            pWnd->ShowWindow(nShow);
}

// A block that fits is moved and sized but not shown, so one hidden earlier reappears only through
// ShowBlock(n, TRUE).
void CViewBalanceBase::PlaceBlock(int n, int x, int top, int bottom, int cx, int nLimit)
{
    if (bottom > nLimit)
    {
        ShowBlock(n, FALSE);
        return;
    }
    CRect rcCaption(0, 0, 0, 0);
    if (m_captions[n].GetSafeHwnd() != NULL)
    {
        m_captions[n].GetWindowRect(&rcCaption);
        m_captions[n].SetWindowPos(NULL, x + 2, top + 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // With top 100 and a caption 16 high the list starts at 126. If bottom lies above that, the
    // height is held at 0 instead of going negative.
    const int yList = top + 5 + rcCaption.Height() + 5;
    if (m_lists[n].GetSafeHwnd() != NULL)
        m_lists[n].SetWindowPos(NULL, x, yList, cx, std::max(0, bottom - yList), SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_headers[n].GetSafeHwnd() != NULL)
        m_headers[n].SetWindowPos(NULL, 0, 0, cx, ChildHeight(&m_headers[n]), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Both buttons are disabled while the browser is started, and the guards give them back their
// former states on return. Without an address from the last result nothing opens.
void CViewBalanceBase::OnBankPage()
{
    if (m_btnBank.GetSafeHwnd() == NULL || !m_btnBank.IsWindowEnabled())
        return;
    CQueryBusyGuard query(&m_btnQuery);
    CQueryBusyGuard bank(&m_btnBank);
    if (!m_strPageUrl.IsEmpty())
        ViewOpenBrowserPage(m_strPageUrl);
}

// A result of 1 refuses the change. A text change alone gets 0; a state change, or text and state
// together, gets 1, so a click cannot select a row while SetCell can still write.
void CViewBalanceBase::OnListItemChanging(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    // The lists only show: no item changes state (its texts are the view's to write).
    const NMLISTVIEW* pChange = (const NMLISTVIEW*)pNMHDR;
    *pResult = pChange != NULL && (pChange->uChanged & ~(UINT)LVIF_TEXT) == 0 && pChange->uChanged != 0 ? 0 : 1;
}

// The right edge is worked out from the whole client area, the bottom from the area left by the
// footer.
CRect CViewBalanceBase::GetPaintArea() const
{
    CRect rcClient;
    GetClientRect(&rcClient);
    CRect rc(rcClient);
    ExcludeFooter(rc);
    rc.right = GetPaintRight(rcClient);
    return rc;
}

void CViewBalanceBase::DrawBackground(CDC* pDC, const CRect& rc) const
{
    CXTPDrawHelpers::GradientFill(pDC, &rc, GetColor(18), XTPPaintManager()->GetXtremeColor(kBackgroundKitColor), TRUE);
    // The band is drawn second, over the gradient, and ends with the area at the latest: a band
    // bottom of 60 in an area ending at 40 is cut to 40.
    CRect rcBand(rc.left, rc.top, rc.right, std::min((int)rc.bottom, GetTitleBandBottom()));
    CXTPDrawHelpers::GradientFill(pDC, &rcBand, GetColor(6), GetColor(4), FALSE);
}

// Everything is drawn in memory and copied in one step, which avoids flicker. If the memory bitmap
// cannot be made, the area gets a flat colour instead.
void CViewBalanceBase::PaintBalanceBackground(CDC* pDC)
{
    const CRect rc = GetPaintArea();
    if (rc.IsRectEmpty())
        return;
    CDC mem;
    CBitmap bmp;
    // The bitmap reaches from the client's origin to the area's bottom right corner, so client
    // coordinates hold unchanged in the memory DC.
    if (!mem.CreateCompatibleDC(pDC) || !bmp.CreateCompatibleBitmap(pDC, rc.right, rc.bottom))
    {
        pDC->FillSolidRect(&rc, GetColor(18));
        return;
    }
    CBitmap* pOld = mem.SelectObject(&bmp);
    DrawBackground(&mem, rc);
    // The default procedure paints into the memory DC, so what it draws lies over the background
    // before the copy.
    DefWindowProc(WM_PAINT, (WPARAM)mem.GetSafeHdc(), 0);
    pDC->BitBlt(rc.left, rc.top, rc.Width(), rc.Height(), &mem, rc.left, rc.top, SRCCOPY);
    // The bitmap must be deselected before it is destroyed, since GDI does not delete a bitmap
    // that is still selected into a DC.
    mem.SelectObject(pOld);
}

// Expects a real window handle: null would match a label that has no window yet.
CStyledStatic* CViewBalanceBase::FindLabel(HWND hWnd)
{
    CStyledStatic* labels[] = {&m_wndTitle, &m_wndAccount, &m_wndTime, &m_wndUpdate};
    for (CStyledStatic* pLabel : labels)
        if (hWnd == pLabel->GetSafeHwnd())
            return pLabel;
    for (int i = 0; i < m_nLists; ++i)
        if (hWnd == m_captions[i].GetSafeHwnd())
            return &m_captions[i];
    return NULL;
}

// The brush is a picture of the whole background, kept until the area's bottom right corner moves,
// so labels can share it and colour requests stay cheap.
HBRUSH CViewBalanceBase::LabelBrush(HDC hDC, CWnd* pLabel)
{
    const CRect rc = GetPaintArea();
    if (rc.IsRectEmpty())
        return NULL;
    if (m_labelBack.GetSafeHandle() == NULL || m_szLabelBack != rc.BottomRight())
    {
        m_labelBack.DeleteObject();
        m_szLabelBack = rc.BottomRight();
        CClientDC dc(this);
        CDC mem;
        CBitmap bmp;
        if (!mem.CreateCompatibleDC(&dc) || !bmp.CreateCompatibleBitmap(&dc, rc.right, rc.bottom))
            return NULL;
        CBitmap* pOld = mem.SelectObject(&bmp);
        DrawBackground(&mem, rc);
        mem.SelectObject(pOld);
        m_labelBack.CreatePatternBrush(&bmp);
    }
    // The brush origin is shifted by the label's position: for a label at (50, 30) it is (-50,
    // -30), so the label's top left pixel shows the background's pixel (50, 30) and no seam
    // appears.
    CRect rcLabel;
    pLabel->GetWindowRect(&rcLabel);
    ScreenToClient(&rcLabel);
    ::SetBrushOrgEx(hDC, -rcLabel.left, -rcLabel.top, NULL);
    // The view keeps ownership of the brush; the receiver of the handle must not delete it.
    return (HBRUSH)m_labelBack.GetSafeHandle();
}

LRESULT CViewBalanceBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT)
    {
        // A DC in wParam is painted on directly. Otherwise BeginPaint is needed, as it validates
        // the update region; without it Windows would go on sending WM_PAINT.
        if (wParam != 0)
            PaintBalanceBackground(CDC::FromHandle((HDC)wParam));
        else
        {
            PAINTSTRUCT ps;
            CDC* pDC = BeginPaint(&ps);
            PaintBalanceBackground(pDC);
            EndPaint(&ps);
        }
        return 0;
    }
    if (message == WM_MEASUREITEM)
    {
        MEASUREITEMSTRUCT* pMeasure = (MEASUREITEMSTRUCT*)lParam;
        if (pMeasure != NULL)
        {
            CClientDC dc(this);
            // Rows are 1.2 times the text height, cut to a whole number: 16 gives 19.
            pMeasure->itemHeight = (UINT)(dc.GetTextExtent("國").cy * 1.2);
        }
        return TRUE;
    }
    if (message == WM_CTLCOLORSTATIC)
    {
        // The labels show the view's background under their text.
        if (CStyledStatic* pLabel = FindLabel((HWND)lParam))
        {
            HDC hDC = (HDC)wParam;
            ::SetBkMode(hDC, TRANSPARENT);
            ::SetTextColor(hDC, pLabel->HasColors() ? pLabel->GetTextColor() : ::GetSysColor(COLOR_BTNTEXT));
            // Without a brush the message goes on to the base class, whose answer then counts.
            if (HBRUSH hBrush = LabelBrush(hDC, pLabel))
                return (LRESULT)hBrush;
        }
    }
    return CViewTitleBase::WindowProc(message, wParam, lParam);
}
