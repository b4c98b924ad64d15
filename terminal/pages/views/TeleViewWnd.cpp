/*
 * Shows numbered pages either as a character grid in m_pLines or in the base class's HTML control,
 * with m_bTele choosing between them. OnCreate reads a tree of known pages, and GoToPage checks
 * typed text against it before it releases the old page and switches. Character data is read whole
 * by ReloadData or in pieces by OnFixPageChange, and both ways end in WriteChars. The content
 * size, measured from the line window, drives centring and scroll bars, so it has to be updated
 * before LayoutControls when the grid changes.
 */
#include "TeleViewWnd.h"

#include "AppMessages.h"
#include "ColorSet.h"
#include "Lookups.h"
#include "QuoteNotice.h"
#include "ovStock.h"

#include <KNProxyApi.h>

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNCREATE(CTeleViewWnd, CFixViewWnd)

namespace {

// String resource IDs for the label beside the page edit, the message for a refused page and the
// face name of the line window.
const UINT kLabelText = 37001;
const UINT kBadPage = 37005;
const UINT kLineFace = 36023;
// GroupInfo: the group type, the ID text and the sub-group flag.
const int kGroupIDAt = 2;
const int kGroupIDSize = 16;
const int kSubGroupFlagAt = 64;

// An ID that fills its 16 bytes has no terminating zero, so the length is bounded by strnlen.
CString GroupID(const GroupInfo& info)
{
    const char* p = reinterpret_cast<const char*>(info.data) + kGroupIDAt;
    return CString(p, (int)strnlen(p, kGroupIDSize));
}

int GroupType(const GroupInfo& info)
{
    INT16 n = 0;
    // Copying the bytes avoids reading a number through a cast pointer, which would depend on the
    // alignment of info.data.
    memcpy(&n, info.data, sizeof(n));
    return n;
}

BOOL HasSubGroups(const GroupInfo& info)
{
    INT32 n = 0;
    memcpy(&n, info.data + kSubGroupFlagAt, sizeof(n));
    return n != 0;
}

// The groups of a type and ID; the array handed out is released here once.
BOOL ReadSubGroups(int nType, LPCSTR pszID, std::vector<GroupInfo>& out)
{
    // Emptied first, so a failed call does not leave older groups in out.
    out.clear();
    GroupInfo* pGroups = NULL;
    int nCount = 0;
    // A result other than 1 is a failure, yet an array may still have been handed out and is freed
    // here as well.
    if (KNGetSubGroup(nType, pszID, &pGroups, &nCount) != 1) {
        if (pGroups != NULL)
            ::CoTaskMemFree(pGroups);
        return FALSE;
    }
    // out holds its own copies, which is why the array can be freed straight after. A successful
    // call without groups gives TRUE and an empty out.
    if (pGroups != NULL && nCount > 0)
        out.assign(pGroups, pGroups + nCount);
    if (pGroups != NULL)
        ::CoTaskMemFree(pGroups);
    return TRUE;
}

// Follows the same ownership rule as ReadSubGroups: copy the symbols, then free the array once on
// either path.
BOOL ReadGroupSymbols(int nType, LPCSTR pszID, std::vector<SymbolInfo>& out)
{
    out.clear();
    SymbolInfo* pSymbols = NULL;
    int nCount = 0;
    if (KNGetGroupSymbol(nType, pszID, &pSymbols, &nCount) != 1) {
        if (pSymbols != NULL)
            ::CoTaskMemFree(pSymbols);
        return FALSE;
    }
    if (pSymbols != NULL && nCount > 0)
        out.assign(pSymbols, pSymbols + nCount);
    if (pSymbols != NULL)
        ::CoTaskMemFree(pSymbols);
    return TRUE;
}

BOOL FindPage(const std::vector<std::unique_ptr<TelePageGroup>>& nodes, const CString& strPage)
{
    for (const auto& node : nodes) {
        // szID may fill its array without a terminating zero, so the compare is bounded by the
        // array size. The length test keeps a longer page string from matching on its first bytes
        // alone.
        for (const SymbolInfo& info : node->symbols)
            if (strncmp(info.szID, strPage, sizeof(info.szID)) == 0 && strPage.GetLength() <= (int)sizeof(info.szID))
                return TRUE;
        if (FindPage(node->children, strPage))
            return TRUE;
    }
    return FALSE;
}

} // namespace

BEGIN_MESSAGE_MAP(CTeleViewWnd, CFixViewWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_SETFOCUS()
    ON_WM_CTLCOLOR()
    ON_MESSAGE(KN_NOTIFY_MESSAGE, OnTeleDataNotify)
END_MESSAGE_MAP()

CTeleViewWnd::CTeleViewWnd()
    : m_strSuffix("HK"), m_nGroupType(kPageGroupType), m_bTele(TRUE), m_nCharWidth(0), m_nLabelHeight(0),
      m_nContentWidth(0), m_nContentHeight(0), m_bHorzBar(FALSE), m_bVertBar(FALSE), m_pLines(NULL)
{
    // The start key has no suffix, while GoToPage stores keys with one, so the two forms compare
    // as different.
    m_strKey = "9999";
}

CTeleViewWnd::~CTeleViewWnd()
{
    ClearPageTree();
    // TermView sets the pointer to NULL after deleting, so this frees the control only if TermView
    // did not.
    delete m_pLines;
    m_pLines = NULL;
}

void CTeleViewWnd::ClearPageTree()
{
    m_tree.clear();
}

// Builds two levels: groups whose flag is set get children, and symbols are read for those
// children. A failed read returns FALSE but keeps what was read so far, including the node in
// progress. Nodes are replaced on a rebuild, so do not hold pointers into the tree.
BOOL CTeleViewWnd::BuildPageTree()
{
    ClearPageTree();
    std::vector<GroupInfo> groups;
    if (!ReadSubGroups(m_nGroupType, "", groups))
        return FALSE;
    for (const GroupInfo& group : groups) {
        std::unique_ptr<TelePageGroup> node(new TelePageGroup);
        node->info = group;
        if (HasSubGroups(group)) {
            std::vector<GroupInfo> subs;
            if (!ReadSubGroups(GroupType(group), GroupID(group), subs)) {
                m_tree.push_back(std::move(node));
                return FALSE;
            }
            for (const GroupInfo& sub : subs) {
                std::unique_ptr<TelePageGroup> child(new TelePageGroup);
                child->info = sub;
                // The result is tested after the move, so a child whose read failed still joins
                // the tree, with an empty symbol list.
                const BOOL bRead = ReadGroupSymbols(GroupType(sub), GroupID(sub), child->symbols);
                node->children.push_back(std::move(child));
                if (!bRead) {
                    m_tree.push_back(std::move(node));
                    return FALSE;
                }
            }
        }
        m_tree.push_back(std::move(node));
    }
    return TRUE;
}

int CTeleViewWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    // The result is ignored: without a full tree the view still opens, and ValidatePage merely
    // accepts fewer pages.
    BuildPageTree();
    if (CFixViewWnd::OnCreate(lpcs) == -1)
        return -1;
    // The page home is a character page: the lines over the HTML window.
    ShowPage();
    return 0;
}

// On failure the controls made so far are left in place; m_pLines is then freed by TermView or the
// destructor.
BOOL CTeleViewWnd::InitView()
{
    m_pLines = new CTextLineCtrl;
    if (!m_pLines->Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, IDC_LINES))
        return FALSE;
    CString strFace;
    strFace.LoadString(kLineFace);
    m_pLines->SetFaceName(strFace);
    m_pLines->SetGrid(kRows, kColumns);
    if (!CFixViewWnd::InitView())
        return FALSE;
    CString strLabel;
    strLabel.LoadString(kLabelText);
    {
        CClientDC dc(this);
        CFont* pOld = dc.SelectObject(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
        const CSize size = dc.GetTextExtent(strLabel);
        dc.SelectObject(pOld);
        // The average character width sizes the edit: a label of 8 characters measuring 48 pixels
        // gives 6, hence an edit 60 wide. The test avoids dividing by zero when the string could
        // not be loaded.
        m_nCharWidth = strLabel.GetLength() > 0 ? size.cx / strLabel.GetLength() : 0;
        m_nLabelHeight = size.cy;
        if (!m_label.Create(strLabel, WS_CHILD | WS_VISIBLE | SS_RIGHT, CRect(0, 0, size.cx, size.cy), this,
                            IDC_LABEL))
            return FALSE;
    }
    m_label.SetFont(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
    if (!m_edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(0, 0, m_nCharWidth * 10, m_nLabelHeight),
                       this, IDC_PAGE))
        return FALSE;
    m_edit.SetFont(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
    m_edit.SetFlatLook(TRUE);
    // Eight characters are enough for a full page name, as 1234.HK takes seven.
    m_edit.LimitText(8);
    CRect rc;
    m_pLines->GetWindowRect(&rc);
    // These margins mirror LayoutControls: 4 pixels at the left and right make 8, and 4 above the
    // edit, 4 between edit and lines and 4 below make 12. Change them together.
    m_nContentWidth = rc.Width() + 8;
    m_nContentHeight = m_nLabelHeight + rc.Height() + 12;
    return TRUE;
}

void CTeleViewWnd::TermView()
{
    CFixViewWnd::TermView();
    if (m_pLines != NULL) {
        // The window goes before the object is deleted, so its last messages still reach a
        // complete CTextLineCtrl.
        if (m_pLines->GetSafeHwnd() != NULL)
            m_pLines->DestroyWindow();
        delete m_pLines;
        m_pLines = NULL;
    }
}

// A character page just repaints the text it already holds; reading the bytes again is left to
// ReloadData.
BOOL CTeleViewWnd::Refresh()
{
    if (!m_bTele)
        return CFixViewWnd::Refresh();
    Invalidate();
    if (m_pLines != NULL && m_pLines->GetSafeHwnd() != NULL)
        m_pLines->Invalidate();
    return TRUE;
}

BOOL CTeleViewWnd::ReloadData()
{
    BOOL bResult = TRUE;
    if (!m_bTele) {
        bResult = CFixViewWnd::ReloadData();
    } else {
        if (m_pStockKey == NULL)
            UpdateView();
        // Must come before the bytes are written, because it sets the column count by which
        // WriteChars splits them into rows.
        ShowPage();
        std::vector<BYTE> data;
        const FixPageAttr& attr = GetFixPageAttr();
        // If nothing is read, the lines keep their text and the result is still TRUE.
        if (m_pStockKey != NULL && m_pStockKey->ReadFixPageBytes(GetPageValue(1), 0, attr.nSize, data) > 0)
            PutPageData(data.data(), (int)data.size());
    }
    Invalidate();
    return bResult;
}

void CTeleViewWnd::Draw(CDC* pDC)
{
    if (m_pLines == NULL || m_pLines->GetSafeHwnd() == NULL || !m_pLines->IsWindowVisible())
        return;
    CRect rc;
    m_pLines->GetWindowRect(&rc);
    // GetWindowRect gives screen coordinates, while the frames are drawn in client coordinates
    // just outside the line window.
    ScreenToClient(&rc);
    const COLORREF clr = GetSchemeColor(GetFrameColorSet(this), 70);
    rc.InflateRect(1, 1);
    pDC->Draw3dRect(&rc, clr, clr);
    rc.InflateRect(1, 1);
    pDC->Draw3dRect(&rc, clr, clr);
}

// Shows one of the two windows and hides the other according to m_bTele, so set that flag first.
// Both windows must exist, otherwise nothing changes and FALSE is returned.
BOOL CTeleViewWnd::ShowPage()
{
    if (m_pLines == NULL || m_pLines->GetSafeHwnd() == NULL || GetHtmlCtrl().GetSafeHwnd() == NULL)
        return FALSE;
    m_pLines->ShowWindow(m_bTele ? SW_SHOW : SW_HIDE);
    GetHtmlCtrl().ShowWindow(m_bTele ? SW_HIDE : SW_SHOW);
    if (m_bHorzBar)
        SetScrollPos(SB_HORZ, 0);
    if (m_bVertBar)
        SetScrollPos(SB_VERT, 0);
    if (!m_bTele)
        return TRUE;
    const int nColumns = GetPageValue(3), nRows = GetPageValue(4);
    // Page values 3 and 4 give the columns and rows; unless both are positive, the present grid
    // and layout stay. The window is measured again after SetGrid because LayoutControls centres
    // by the content size.
    if (nRows > 0 && nColumns > 0) {
        m_pLines->SetGrid(nRows, nColumns);
        CRect rc;
        m_pLines->GetWindowRect(&rc);
        m_nContentWidth = rc.Width() + 8;
        m_nContentHeight = m_nLabelHeight + rc.Height() + 12;
        LayoutControls();
    }
    return TRUE;
}

BOOL CTeleViewWnd::PutPageData(const BYTE* pData, int nLength)
{
    return m_bTele ? WriteChars(0, pData, nLength) : FALSE;
}

// Treats the page as one run of characters and writes it row by row. With 40 columns, offset 85
// and 50 bytes, 35 go to row 2 from column 5 and the other 15 to row 3 from column 0.
BOOL CTeleViewWnd::WriteChars(int nOffset, const BYTE* pData, int nLength)
{
    if (m_pLines == NULL)
        return FALSE;
    const int nColumns = m_pLines->GetColumns();
    if (pData == NULL || nLength <= 0 || nColumns <= 0 || nOffset < 0)
        return FALSE;
    int nRow = nOffset / nColumns;
    int nColumn = nOffset % nColumns;
    // Bytes beyond the last row are dropped, and the result is TRUE even then.
    while (nLength > 0 && nRow < m_pLines->GetRows()) {
        const int n = std::min(nLength, nColumns - nColumn);
        m_pLines->SetText(nRow, nColumn, reinterpret_cast<LPCSTR>(pData), n, TRUE);
        pData += n;
        nLength -= n;
        nRow++;
        nColumn = 0;
    }
    return TRUE;
}

BOOL CTeleViewWnd::OnFixPageChange(const CQuoteNotice& notice)
{
    if (!m_bTele)
        return CFixViewWnd::OnFixPageChange(notice);
    const int nPage = GetPageValue(1);
    // The order matters: the stock key has to take in the notice before it can be asked whether
    // this page was updated. FALSE means that nothing was written.
    if (!notice.HasPayload() || m_pStockKey == NULL ||
        !m_pStockKey->KNSDataNotify(notice.Kind(), (LPARAM)notice.Payload()) ||
        !m_pStockKey->IsFixPageUpdated(nPage))
        return FALSE;
    const CString strParam = notice.FixPageOffset();
    const int nPageSize = GetFixPageAttr().nSize;
    std::vector<BYTE> data;
    // A non-empty text lists offset and length pairs, and just those parts are read and written;
    // an empty one means reading the whole page.
    if (!strParam.IsEmpty()) {
        CParamParser parser;
        parser.fnParseParam(strParam);
        for (int i = 0; i < parser.fnGetLength(); i++) {
            // The end of a pair is summed as long long, because an int sum such as 2147483647 + 1
            // would overflow before the comparison.
            int nOffset = 0, nLength = 0;
            if (!parser.fnGetParamPair(i, nOffset, nLength))
                continue;
            // A pair outside the page is dropped.
            if (nOffset < 0 || nLength <= 0 || (long long)nOffset + nLength > (long long)nPageSize)
                continue;
            const int n = m_pStockKey->ReadFixPageBytes(nPage, nOffset, nLength, data);
            if (n > 0)
                WriteChars(nOffset, data.data(), n);
        }
        return TRUE;
    }
    if (m_pStockKey->ReadFixPageBytes(nPage, 0, nPageSize, data) > 0)
        PutPageData(data.data(), (int)data.size());
    return TRUE;
}

LRESULT CTeleViewWnd::OnTeleDataNotify(WPARAM wParam, LPARAM lParam)
{
    const CQuoteNotice notice(wParam, lParam);
    // A group change for this view's type can alter which pages exist, so the tree is rebuilt and
    // the notice ends here. Other notices, group changes of another type included, go to
    // OnDataNotify.
    if (notice.Kind() == KNN_GROUPCHANGE && notice.HasPayload() && notice.GroupType() == m_nGroupType) {
        BuildPageTree();
        return 1;
    }
    return OnDataNotify(wParam, lParam);
}

// Brings the text into the form of the stored keys: with suffix HK, both "12" and "12.hk" become
// "0012.HK". The string is edited in place and may be left half changed on FALSE, so pass a copy.
BOOL CTeleViewWnd::ValidatePage(CString& strPage) const
{
    const int nDot = strPage.ReverseFind('.');
    if (nDot >= 0) {
        CString strSuffix = strPage.Mid(nDot + 1);
        strSuffix.MakeUpper();
        if (strSuffix != m_strSuffix)
            return FALSE;
        strPage = strPage.Left(nDot);
    }
    // Also refuses text that was nothing but a suffix, such as ".HK".
    if (strPage.IsEmpty() || strPage.GetLength() > 4)
        return FALSE;
    for (int i = 0; i < strPage.GetLength(); i++)
        if (strPage[i] < '0' || strPage[i] > '9')
            return FALSE;
    while (strPage.GetLength() < 4)
        strPage = "0" + strPage;
    // Taken before the suffix is added; it lets 9999 through even when the tree is empty or does
    // not list it.
    const BOOL bAlways = strPage == "9999";
    strPage += "." + m_strSuffix;
    return FindPage(m_tree, strPage) || bAlways;
}

BOOL CTeleViewWnd::GoToPage(const CString& strText)
{
    // Compared before ValidatePage adds the suffix, so only the exact text 9999 counts as home.
    const BOOL bHome = strText == "9999";
    CString strPage(strText);
    if (!ValidatePage(strPage)) {
        CString strMessage;
        strMessage.LoadString(kBadPage);
        ShowMessage(this, strMessage);
        return FALSE;
    }
    // Asking for the current page succeeds without releasing or loading anything.
    if (strPage == m_strKey)
        return TRUE;
    m_strKey = strPage;
    ReleaseView();
    // Resetting the values and lines here keeps data of the old page from showing under the new
    // key.
    for (int i = 0; i < 5; i++)
        m_nValues[i] = -1;
    if (m_pLines != NULL)
        m_pLines->ResetLines();
    if (!bHome) {
        UpdateView();
        // Kind 0 selects the HTML window and other kinds the character grid. Without a stock key
        // the previous mode stays, and ShowPage below acts on whichever was chosen.
        if (m_pStockKey != NULL)
            m_bTele = GetFixPageAttr().nKind != 0;
    } else {
        m_bTele = TRUE;
    }
    ShowPage();
    OnInitView();
    return TRUE;
}

void CTeleViewWnd::OnPageEnter()
{
    CString strText;
    m_edit.GetWindowText(strText);
    strText.Trim();
    // Blank text is ignored, so pressing Enter in an empty edit brings up no message.
    if (!strText.IsEmpty())
        GoToPage(strText);
}

// Typed characters are meant for the page edit, to which PreTranslateMessage directs them.
BOOL CTeleViewWnd::AcceptsTypedSymbol()
{
    return FALSE;
}

BOOL CTeleViewWnd::PreTranslateMessage(MSG* pMsg)
{
    if (m_edit.GetSafeHwnd() != NULL) {
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && pMsg->hwnd == m_edit.GetSafeHwnd()) {
            OnPageEnter();
            return TRUE;
        }
        if (pMsg->message == WM_CHAR) {
            // Typing while the focus is elsewhere moves it to the edit and readdresses this
            // message, so the first character is not lost.
            if (::GetFocus() != m_edit.GetSafeHwnd()) {
                m_edit.SetFocus();
                pMsg->hwnd = m_edit.GetSafeHwnd();
            }
            // Typed characters stay in the page edit.
            return pMsg->wParam == '\r' && pMsg->hwnd == m_edit.GetSafeHwnd();
        }
    }
    return CFixViewWnd::PreTranslateMessage(pMsg);
}

// Centres the content and places the other controls relative to the line window. In a client 700
// wide with content of 500, the slack is 200 and x becomes 104. Without slack the fixed margin is
// used, so the left and top edges do not go negative.
void CTeleViewWnd::LayoutControls()
{
    if (m_pLines == NULL || m_pLines->GetSafeHwnd() == NULL)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    const int nSlackX = rcClient.Width() - m_nContentWidth;
    const int x = nSlackX < 1 ? 4 : nSlackX / 2 + 4;
    const int nSlackY = rcClient.Height() - m_nContentHeight;
    const int y = m_nLabelHeight + (nSlackY < 1 ? 0 : nSlackY / 2) + 8;
    CRect rc;
    m_pLines->GetWindowRect(&rc);
    const int cx = rc.Width(), cy = rc.Height();
    m_pLines->SetWindowPos(NULL, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The HTML window gets the same place and size as the lines, so ShowPage can swap the two by
    // visibility alone.
    if (GetHtmlCtrl().GetSafeHwnd() != NULL)
        GetHtmlCtrl().SetWindowPos(NULL, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_edit.GetSafeHwnd() != NULL) {
        CRect rcEdit;
        m_edit.GetWindowRect(&rcEdit);
        // The edit ends level with the right edge of the lines, 4 pixels above them, and the
        // label's position is derived from the edit's.
        const int nTop = y - 4 - rcEdit.Height();
        const int nEditLeft = x + cx - rcEdit.Width();
        m_edit.SetWindowPos(NULL, nEditLeft, nTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (m_label.GetSafeHwnd() != NULL) {
            CRect rcLabel;
            m_label.GetWindowRect(&rcLabel);
            m_label.SetWindowPos(NULL, nEditLeft - 6 - rcLabel.Width(), nTop, 0, 0,
                                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    Invalidate();
}

void CTeleViewWnd::OnSize(UINT nType, int cx, int cy)
{
    // A minimised or tiny window keeps the last layout and scroll bars.
    if (nType == SIZE_MINIMIZED || cx < 5 || cy < 5)
        return;
    CTextViewWnd::OnSize(nType, cx, cy);
    LayoutControls();
    UpdateScrollBars(cx, cy);
}

void CTeleViewWnd::UpdateScrollBars(int cx, int cy)
{
    const int nBarWidth = ::GetSystemMetrics(SM_CXVSCROLL);
    const int nBarHeight = ::GetSystemMetrics(SM_CYHSCROLL);
    // The size without the bars shown now.
    int nWidth = cx + (m_bVertBar ? nBarWidth : 0);
    int nHeight = cy + (m_bHorzBar ? nBarHeight : 0);
    BOOL bVert = nHeight < m_nContentHeight;
    BOOL bHorz = nWidth < m_nContentWidth;
    // One bar takes room from the other direction. With 500 by 300 available, content of 490 by
    // 320 and bars of 17, the vertical bar leaves 483 across, so the horizontal one is needed too.
    if (bVert && !bHorz)
        bHorz = nWidth - nBarWidth < m_nContentWidth;
    else if (bHorz && !bVert)
        bVert = nHeight - nBarHeight < m_nContentHeight;
    // cx and cy already exclude the bars on show, so only a newly added bar is subtracted.
    int nPageWidth = cx, nPageHeight = cy;
    if (bVert && !m_bVertBar)
        nPageWidth -= nBarWidth;
    if (bHorz && !m_bHorzBar)
        nPageHeight -= nBarHeight;
    // Stored before the ShowScrollBar calls, because these change the client area and can send
    // WM_SIZE back into this function, which must then see the new state.
    m_bHorzBar = bHorz;
    m_bVertBar = bVert;
    ShowScrollBar(SB_HORZ, bHorz);
    ShowScrollBar(SB_VERT, bVert);
    SCROLLINFO si = {sizeof(si), SIF_RANGE | SIF_PAGE, 0, m_nContentWidth, (UINT)std::max(0, nPageWidth), 0, 0};
    if (bHorz)
        SetScrollInfo(SB_HORZ, &si, TRUE);
    si.nMax = m_nContentHeight;
    si.nPage = (UINT)std::max(0, nPageHeight);
    if (bVert)
        SetScrollInfo(SB_VERT, &si, TRUE);
    EnableScrollBarCtrl(SB_HORZ, bHorz);
    EnableScrollBarCtrl(SB_VERT, bVert);
}

void CTeleViewWnd::ScrollAxis(int nBar, UINT nSBCode, UINT nPos)
{
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    if (!GetScrollInfo(nBar, &si))
        return;
    const int nLimit = nBar == SB_HORZ ? m_nContentWidth : m_nContentHeight;
    const int nOld = si.nPos;
    int nNew = nOld;
    auto clamp = [nLimit](int n) { return std::max(0, std::min(n, nLimit - 1)); };
    // The horizontal scroll codes have the same values as the vertical ones, so one switch serves
    // both bars.
    switch (nSBCode) {
    case SB_LINEUP: nNew = clamp(nOld - kLineStep); break;
    case SB_LINEDOWN: nNew = clamp(nOld + kLineStep); break;
    // A page step is as long as the whole content, so it ends at one of the limits: from 30 with
    // nLimit 400, paging down asks for 399.
    case SB_PAGEUP: nNew = clamp(nOld - nLimit); break;
    case SB_PAGEDOWN: nNew = clamp(nOld + nLimit); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: nNew = (int)nPos; break;
    case SB_TOP: nNew = 0; break;
    case SB_BOTTOM: nNew = nLimit - 1; break;
    default: break;
    }
    SetScrollPos(nBar, nNew);
    // Windows limits the position by range and page, so it is read back and the window moves by
    // the real change. Going from 20 to 35 scrolls the contents by -15; at the end of the range
    // nothing moves.
    const int nSet = GetScrollPos(nBar);
    if (nSet != nOld) {
        if (nBar == SB_HORZ)
            ScrollWindow(nOld - nSet, 0);
        else
            ScrollWindow(0, nOld - nSet);
    }
}

void CTeleViewWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    ScrollAxis(SB_HORZ, nSBCode, nPos);
    CFixViewWnd::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CTeleViewWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    ScrollAxis(SB_VERT, nSBCode, nPos);
    CFixViewWnd::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CTeleViewWnd::OnSetFocus(CWnd* /*pOldWnd*/)
{
    // Handing the focus on lets the user type a page number as soon as the view is activated.
    if (m_edit.GetSafeHwnd() != NULL)
        m_edit.SetFocus();
}

HBRUSH CTeleViewWnd::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (pWnd != NULL && pWnd->GetSafeHwnd() == m_label.GetSafeHwnd() && nCtlColor == CTLCOLOR_STATIC) {
        CColorSet* pColors = GetFrameColorSet(this);
        pDC->SetTextColor(GetSchemeColor(pColors, 21));
        pDC->SetBkColor(GetSchemeColor(pColors, 20));
        // The brush is a member because Windows uses the returned handle after this call ends. The
        // old one must be deleted before the object can take a new handle, and making it afresh
        // picks up a changed colour scheme.
        if (m_labelBrush.GetSafeHandle() != NULL)
            m_labelBrush.DeleteObject();
        m_labelBrush.CreateSolidBrush(GetSchemeColor(pColors, 20));
        return (HBRUSH)m_labelBrush.GetSafeHandle();
    }
    return CFixViewWnd::OnCtlColor(pDC, pWnd, nCtlColor);
}
