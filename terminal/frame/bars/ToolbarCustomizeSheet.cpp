/*
 * Lets the user choose and order the buttons of two toolbars, one property page per bar, with both
 * pages drawing on the same catalogue of command ids. A page fills its two lists from the
 * catalogue and m_barIds when it is initialised, its handlers then move entries between the lists,
 * and the save pass of DoDataExchange writes the bar list back to m_barIds. A separator is 0 in
 * the catalogue and in m_barIds but TOOLBAR_SEPARATOR_ID inside the lists, so ids are converted
 * whenever they cross that border. The sheet hosts the pages and switches between them on Alt+A
 * and Alt+B.
 */
#include "ToolbarCustomizeSheet.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CToolbarButtonList, CListBox)
IMPLEMENT_DYNAMIC(CToolbarCustomizePage, CPropertyPage)
IMPLEMENT_DYNAMIC(CToolbarCustomizeSheet, CPropertySheet)

namespace {
const UINT kPageTemplate = 330;
const UINT kSheetCaption = 36071;   // "自訂工具列"
const UINT kSeparatorText = 36072;  // "分隔"
const UINT kFirstTabText = 6997;    // "自訂一(&A)", "自訂二(&B)"
const UINT kAdd = 1101, kRemove = 1102, kUp = 1103, kDown = 1104;
const UINT kPageA = 1105, kPageB = 1106;
const UINT kNoText = 1161;
const UINT kAvailable = 1201, kBar = 1202;
const UINT kArrowBitmap = 55;

// Turns the catalogue's 0 into the lists' separator id, which leaves 0 free for GetEntryId to mean
// "no such entry".
UINT ListId(UINT nId)
{
    return nId == 0 ? TOOLBAR_SEPARATOR_ID : nId;
}

// Image nIndex (16 x 16) of the bitmap strip with its light grey shown as the button face.
HBITMAP StripImage(UINT nBitmap, int nIndex)
{
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(nBitmap), RT_BITMAP);
    HBITMAP hStrip = (HBITMAP)::LoadImage(hInst, MAKEINTRESOURCE(nBitmap), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    if (hStrip == NULL)
        return NULL;
    HDC hScreen = ::GetDC(NULL);
    HDC hSrc = ::CreateCompatibleDC(hScreen);
    HDC hDst = ::CreateCompatibleDC(hScreen);
    // Made compatible with the screen, not with hDst: a new memory DC holds a monochrome bitmap,
    // so a bitmap compatible with it would lose its colours.
    HBITMAP hImage = ::CreateCompatibleBitmap(hScreen, 16, 16);
    HGDIOBJ hOldSrc = ::SelectObject(hSrc, hStrip);
    HGDIOBJ hOldDst = ::SelectObject(hDst, hImage);
    RECT rc = {0, 0, 16, 16};
    ::FillRect(hDst, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
    ::GdiTransparentBlt(hDst, 0, 0, 16, 16, hSrc, nIndex * 16, 0, 16, 16, RGB(192, 192, 192));
    ::SelectObject(hSrc, hOldSrc);
    ::SelectObject(hDst, hOldDst);
    ::DeleteDC(hSrc);
    ::DeleteDC(hDst);
    ::ReleaseDC(NULL, hScreen);
    ::DeleteObject(hStrip);
    // The caller owns the bitmap. Both bitmaps were selected out of their DCs first, as GDI does
    // not delete a bitmap that is still selected.
    return hImage;
}
}

/////////////////////////////////////////////////////////////////////////////
// CToolbarButtonList

CString PASCAL CToolbarButtonList::GetEntryText(UINT nId)
{
    CString str;
    if (nId == 0 || nId == TOOLBAR_SEPARATOR_ID)
    {
        str.LoadString(kSeparatorText);
        return str;
    }
    if (!str.LoadString(nId))
        return CString();
    // Command strings follow the MFC form "prompt\ntip", and the part after the first line break
    // is the entry's text: "Open a file\nOpen" gives "Open". A string without a break gives an
    // empty text.
    int nBreak = str.Find('\n');
    return nBreak >= 0 ? str.Mid(nBreak + 1) : CString();
}

int CToolbarButtonList::AddEntry(UINT nId)
{
    return InsertEntry(-1, nId);
}

// Puts an entry before nIndex, or at the end for -1, and returns its index or a negative list box
// error. The id travels as item data, which the other methods read back through GetEntryId.
// InsertString does not sort, so the given position holds.
int CToolbarButtonList::InsertEntry(int nIndex, UINT nId)
{
    nId = ListId(nId);
    int n = InsertString(nIndex, GetEntryText(nId));
    if (n >= 0)
        SetItemData(n, nId);
    return n;
}

BOOL CToolbarButtonList::DeleteEntry(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    return DeleteString((UINT)nIndex) != LB_ERR;
}

// Moves by deleting and inserting again, so the id is read before the deletion drops it. With A B
// C, MoveUp(2) removes C and inserts it at 1, giving A C B with C still selected. An index of -1,
// which GetCurSel returns without a selection, is refused.
BOOL CToolbarButtonList::MoveUp(int nIndex)
{
    if (nIndex <= 0 || nIndex >= GetCount())
        return FALSE;
    UINT nId = GetEntryId(nIndex);
    DeleteString((UINT)nIndex);
    InsertEntry(nIndex - 1, nId);
    SetCurSel(nIndex - 1);
    return TRUE;
}

BOOL CToolbarButtonList::MoveDown(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetCount() - 1)
        return FALSE;
    UINT nId = GetEntryId(nIndex);
    DeleteString((UINT)nIndex);
    // The deletion has shifted the next entry down to nIndex, so nIndex + 1 lies just behind it:
    // with A B C, MoveDown(0) leaves B C and inserts A at 1, giving B A C.
    InsertEntry(nIndex + 1, nId);
    SetCurSel(nIndex + 1);
    return TRUE;
}

UINT CToolbarButtonList::GetEntryId(int nIndex) const
{
    if (m_hWnd == NULL || nIndex < 0 || nIndex >= GetCount())
        return 0;
    return (UINT)GetItemData(nIndex);
}

void CToolbarButtonList::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    lpMIS->itemHeight = (UINT)XTPPaintManager()->GetListBoxItemHeight();
}

// Paints one row in order: background, selection frame, icon or separator line, then text. It
// takes the rectangle as given, which lets DrawItem pass one that starts at 0, 0 in its buffer.
void CToolbarButtonList::DrawEntry(HDC hDC, const CRect& rc, int nIndex, BOOL bSelected) const
{
    CXTPPaintManager* pPaint = XTPPaintManager();
    ::FillRect(hDC, &rc, ::GetSysColorBrush(COLOR_WINDOW));
    // An empty list that has the focus is drawn with item id -1. Such a row gets the plain
    // background and nothing else.
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    UINT nId = GetEntryId(nIndex);
    CRect rcFace = rc;
    rcFace.DeflateRect(1, 1);
    if (bSelected)
        pPaint->DrawRectangle(CDC::FromHandle(hDC), rcFace, TRUE, TRUE, TRUE, FALSE, FALSE, xtpBarTypePopup, xtpBarPopup);
    // the caption as a bar shows it: a control's tool-tip text, else the entry text
    CString strText = GetEntryText(nId);
    UINT nIcon = nId;
    if (m_pBars != nullptr && nId != TOOLBAR_SEPARATOR_ID)
    {
        CXTPControl* pControl = m_pBars->FindControl(xtpControlError, nId, FALSE, TRUE);
        if (pControl != nullptr && !pControl->GetTooltip().IsEmpty())
            strText = pControl->GetTooltip();
    }
    HGDIOBJ hOld = ::SelectObject(hDC, pPaint->GetRegularFont()->m_hObject);
    ::SetBkMode(hDC, TRANSPARENT);
    ::SetTextColor(hDC, pPaint->GetTextColor(TRUE));
    int x = rc.left + 4;
    if (nId == TOOLBAR_SEPARATOR_ID)
    {
        // The separator's etched line takes the 16 pixels where a command's icon would be, so the
        // texts of all rows line up.
        int y = rc.top + rc.Height() / 2;
        CRect rcLine(x, y, x + 16, y + 2);
        ::DrawEdge(hDC, &rcLine, EDGE_ETCHED, BF_TOP);
    }
    else if (m_pBars != nullptr)
    {
        m_pBars->GetImageManager()->Draw(hDC, nIcon, CPoint(x, rc.top + (rc.Height() - 16) / 2));
    }
    CRect rcText = rc;
    // The icon covers 4 to 20 pixels from the left edge and the text starts at 26, which leaves a
    // gap of 6.
    rcText.left = x + 22;
    ::DrawText(hDC, strText, strText.GetLength(), &rcText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    ::SelectObject(hDC, hOld);
}

void CToolbarButtonList::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CRect rc(lpDIS->rcItem);
    if (rc.IsRectEmpty())
        return;
    // through an off-screen buffer
    HDC hMem = ::CreateCompatibleDC(lpDIS->hDC);
    HBITMAP hBmp = ::CreateCompatibleBitmap(lpDIS->hDC, rc.Width(), rc.Height());
    HGDIOBJ hOld = ::SelectObject(hMem, hBmp);
    DrawEntry(hMem, CRect(0, 0, rc.Width(), rc.Height()), (int)lpDIS->itemID, (lpDIS->itemState & ODS_SELECTED) != 0);
    ::BitBlt(lpDIS->hDC, rc.left, rc.top, rc.Width(), rc.Height(), hMem, 0, 0, SRCCOPY);
    ::SelectObject(hMem, hOld);
    ::DeleteObject(hBmp);
    ::DeleteDC(hMem);
}

/////////////////////////////////////////////////////////////////////////////
// CToolbarCustomizePage

BEGIN_MESSAGE_MAP(CToolbarCustomizePage, CPropertyPage)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CToolbarCustomizePage::CToolbarCustomizePage() : CPropertyPage(kPageTemplate)
{
}

// Attaches the list classes to the template's controls before any entry is added, because AddEntry
// needs the window. The bar list takes m_barIds in order, and the available list takes what
// remains of the catalogue.
BOOL CToolbarCustomizePage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_available.SubclassDlgItem(kAvailable, this);
    m_bar.SubclassDlgItem(kBar, this);
    m_available.SetCommandBars(m_pBars);
    m_bar.SetCommandBars(m_pBars);
    const int cyItem = XTPPaintManager()->GetListBoxItemHeight();
    // The template created the lists before they were subclassed, so MeasureItem was not there to
    // answer their first size request. In a list with fixed row height, index 0 sets the height of
    // every row.
    m_available.SetItemHeight(0, (UINT)cyItem);
    m_bar.SetItemHeight(0, (UINT)cyItem);
    for (INT_PTR i = 0; i < m_barIds.GetSize(); ++i)
        m_bar.AddEntry(m_barIds[i]);
    for (int i = 0; i < m_nCatalogue; ++i)
    {
        UINT nId = m_pCatalogue[i];
        BOOL bOnBar = FALSE;
        // A command already on the bar is left out of the available list. Separators (0) skip this
        // test and are offered even when the bar has some.
        for (INT_PTR k = 0; k < m_barIds.GetSize() && nId != 0 && !bOnBar; ++k)
            bOnBar = m_barIds[k] == nId;
        if (!bOnBar)
            m_available.AddEntry(nId);
    }
    if (m_available.GetCount() > 0)
        m_available.SetCurSel(0);
    if (m_bar.GetCount() > 0)
        m_bar.SetCurSel(0);
    // Images 3 and 4 begin at x = 48 and x = 64 in the strip.
    m_hUp = StripImage(kArrowBitmap, 3);
    m_hDown = StripImage(kArrowBitmap, 4);
    for (UINT nId : {kUp, kDown})
    {
        CWnd* pButton = GetDlgItem((int)nId);
        if (pButton == nullptr)
            continue;
        pButton->ModifyStyle(0, BS_BITMAP);
        pButton->SendMessage(BM_SETIMAGE, IMAGE_BITMAP, (LPARAM)(nId == kUp ? m_hUp : m_hDown));
    }
    UpdateButtons();
    return TRUE;
}

void CToolbarCustomizePage::OnDestroy()
{
    // BM_SETIMAGE does not hand the bitmaps over to the buttons, so the page frees them here.
    // Clearing the handles keeps a second pass from deleting them again.
    CPropertyPage::OnDestroy();
    if (m_hUp != NULL)
        ::DeleteObject(m_hUp);
    if (m_hDown != NULL)
        ::DeleteObject(m_hDown);
    m_hUp = m_hDown = NULL;
}

void CToolbarCustomizePage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    // m_nTextOption is the zero-based place of the checked button in the radio group that starts
    // at kNoText, or -1 when none is checked.
    DDX_Radio(pDX, kNoText, m_nTextOption);
    if (pDX->m_bSaveAndValidate && m_bar.GetSafeHwnd() != NULL)
    {
        // Rebuilt from the list as it stands, with separators returned to 0: entries 5, separator,
        // 7 are stored as 5, 0, 7.
        m_barIds.RemoveAll();
        for (int i = 0; i < m_bar.GetCount(); ++i)
        {
            UINT nId = m_bar.GetEntryId(i);
            m_barIds.Add(nId == TOOLBAR_SEPARATOR_ID ? 0 : nId);
        }
    }
}

// Finds the first catalogue position at or after nFrom that holds nId, or -1. The start position
// matters for separators, which can occur more than once; a negative nFrom counts as 0.
int CToolbarCustomizePage::CataloguePosition(UINT nId, int nFrom) const
{
    if (nId == TOOLBAR_SEPARATOR_ID)
        nId = 0;
    for (int j = std::max(0, nFrom); j < m_nCatalogue; ++j)
        if (m_pCatalogue[j] == nId)
            return j;
    return -1;
}

// Must run after every change of a list or its selection, since the enabled state of all four
// buttons is worked out from the lists here.
void CToolbarCustomizePage::UpdateButtons()
{
    CWnd* pAdd = GetDlgItem(kAdd);
    CWnd* pRemove = GetDlgItem(kRemove);
    if (pAdd == nullptr || pRemove == nullptr)
        return;
    const int nBarSel = m_bar.GetCurSel();
    BOOL bAdd = m_available.GetCount() > 0 && m_available.GetCurSel() >= 0;
    BOOL bRemove = m_bar.GetCount() > 0 && nBarSel >= 0;
    // Focus is passed on before the button is disabled, because a disabled window that keeps the
    // focus leaves the keyboard without a target.
    HWND hFocus = ::GetFocus();
    if (!bAdd && hFocus == pAdd->m_hWnd)
        pRemove->SetFocus();
    else if (!bRemove && hFocus == pRemove->m_hWnd)
        pAdd->SetFocus();
    pAdd->EnableWindow(bAdd);
    pRemove->EnableWindow(bRemove);
    // With three entries, selection 0 allows only Down, 1 allows both, 2 allows only Up, and -1
    // allows neither.
    GetDlgItem(kUp)->EnableWindow(nBarSel > 0);
    GetDlgItem(kDown)->EnableWindow(nBarSel >= 0 && nBarSel < m_bar.GetCount() - 1);
}

// Inserts the chosen entry behind the bar's selection and selects it, so repeated adds keep their
// order. With entries but no selection on the bar, it is appended and left unselected.
void CToolbarCustomizePage::OnAdd()
{
    int nSel = m_available.GetCurSel();
    if (nSel < 0)
        return;
    UINT nId = m_available.GetEntryId(nSel);
    int nBarSel = m_bar.GetCurSel();
    if (m_bar.GetCount() == 0)
        m_bar.SetCurSel(m_bar.AddEntry(nId));
    else if (nBarSel >= 0)
        m_bar.SetCurSel(m_bar.InsertEntry(nBarSel + 1, nId));
    else
        m_bar.AddEntry(nId);
    // A separator stays available and can be added any number of times; a command leaves the list,
    // so it cannot be added twice.
    if (nId != TOOLBAR_SEPARATOR_ID)
    {
        m_available.DeleteEntry(nSel);
        // Selects the entry that moved into the gap, or the new last one: deleting index 4 of 5
        // selects 3. Deleting the only entry gives -1, which clears the selection.
        m_available.SetCurSel(std::min(nSel, m_available.GetCount() - 1));
    }
    UpdateButtons();
}

// Takes the selected entry off the bar and returns a command to its catalogue place among the
// available ones. A separator is simply dropped, as is an id that the catalogue does not hold.
void CToolbarCustomizePage::OnRemove()
{
    int nSel = m_bar.GetCurSel();
    if (nSel < 0)
        return;
    UINT nId = m_bar.GetEntryId(nSel);
    m_bar.DeleteEntry(nSel);
    m_bar.SetCurSel(std::min(nSel, m_bar.GetCount() - 1));
    if (nId != TOOLBAR_SEPARATOR_ID)
    {
        int i = CataloguePosition(nId, 0);
        if (i >= 0)
        {
            int nPos = 0;
            // Inserts before the first available entry whose catalogue position is not below i, or
            // at the end if there is none. With catalogue 10, 20, 0, 30 and available 10,
            // separator, 30, removing 20 gives i = 1; the entries map to 0 and 2, so 20 goes in at
            // index 1.
            int nInsert = m_available.GetCount();
            for (int k = 0; k < m_available.GetCount(); ++k)
            {
                nPos = CataloguePosition(m_available.GetEntryId(k), nPos);
                if (nPos < 0)
                {
                    nInsert = -1;   // the list is out of the catalogue's order: not put back
                    break;
                }
                if (nPos >= i)
                {
                    nInsert = k;
                    break;
                }
            }
            if (nInsert >= 0)
                m_available.InsertEntry(nInsert, nId);
        }
    }
    UpdateButtons();
}

void CToolbarCustomizePage::OnMoveUp()
{
    m_bar.MoveUp(m_bar.GetCurSel());
    UpdateButtons();
}

void CToolbarCustomizePage::OnMoveDown()
{
    m_bar.MoveDown(m_bar.GetCurSel());
    UpdateButtons();
}

// Handles the page's own controls here instead of in the message map. Their other notifications
// are also answered with TRUE and do not reach the base class.
BOOL CToolbarCustomizePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nId = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    switch (nId)
    {
    case kAdd:
        if (nCode == BN_CLICKED)
            OnAdd();
        return TRUE;
    case kRemove:
        if (nCode == BN_CLICKED)
            OnRemove();
        return TRUE;
    case kUp:
        if (nCode == BN_CLICKED)
            OnMoveUp();
        return TRUE;
    case kDown:
        if (nCode == BN_CLICKED)
            OnMoveDown();
        return TRUE;
    case kAvailable:
        if (nCode == LBN_DBLCLK)
            OnAdd();
        else if (nCode == LBN_SELCHANGE)
            UpdateButtons();
        return TRUE;
    case kBar:
        if (nCode == LBN_SELCHANGE)
            UpdateButtons();
        return TRUE;
    default:
        return CPropertyPage::OnCommand(wParam, lParam);
    }
}

/////////////////////////////////////////////////////////////////////////////
// CToolbarCustomizeSheet

CToolbarCustomizeSheet::CToolbarCustomizeSheet(CWnd* pParent, const UINT* pCatalogue, int nCount,
                                               CXTPCommandBars* pBars)
    : CPropertySheet(kSheetCaption, pParent)
{
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    m_psh.dwFlags &= ~PSH_HASHELP;
    // m_pages is this class's array of page objects, not the base's pointer list of the same name.
    // The pages are members, so the sheet must outlive any use of a pointer from GetPage.
    for (CToolbarCustomizePage& page : m_pages)
    {
        page.SetCatalogue(pCatalogue, nCount);
        page.SetCommandBars(pBars);
        page.m_psp.dwFlags &= ~PSP_HASHELP;
        AddPage(&page);
    }
}

CToolbarCustomizePage* CToolbarCustomizeSheet::GetPage(int nIndex)
{
    return nIndex == 0 || nIndex == 1 ? &m_pages[nIndex] : nullptr;
}

BOOL CToolbarCustomizeSheet::OnInitDialog()
{
    BOOL bResult = CPropertySheet::OnInitDialog();
    CTabCtrl* pTab = GetTabControl();
    for (int i = 0; i < 2 && pTab != nullptr; ++i)
    {
        CString str;
        // Both pages come from one template and would show the same title, so each tab gets its
        // own string, 6997 or 6998.
        str.LoadString(kFirstTabText + (UINT)i);
        TCITEM item = {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<LPTSTR>((LPCTSTR)str);
        ::SendMessage(pTab->m_hWnd, TCM_SETITEM, (WPARAM)i, (LPARAM)&item);
    }
    for (UINT nId : {(UINT)IDOK, (UINT)IDCANCEL})
    {
        CWnd* pButton = GetDlgItem((int)nId);
        if (pButton == nullptr)
            continue;
        CString str;
        pButton->GetWindowText(str);
        // Appends an access key to whatever caption the button has: "OK" becomes "OK(&K)".
        pButton->SetWindowText(str + (nId == IDOK ? "(&K)" : "(&C)"));
    }
    // Zero size keeps these buttons out of sight, yet they are real children whose clicks reach
    // OnCommand as kPageA and kPageB.
    m_pageButtons[0].Create("(&A)", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this, kPageA);
    m_pageButtons[1].Create("(&B)", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this, kPageB);
    return bResult;
}

BOOL CToolbarCustomizeSheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nId = LOWORD(wParam);
    if (nId == kPageA || nId == kPageB)
    {
        // Relies on kPageA and kPageB being consecutive: 1105 gives page 0 and 1106 gives page 1.
        SetActivePage((int)(nId - kPageA));
        return TRUE;
    }
    return CPropertySheet::OnCommand(wParam, lParam);
}

BOOL CToolbarCustomizeSheet::PreTranslateMessage(MSG* pMsg)
{
    // Bit 29 of lParam is set while Alt is held down. The key is taken before the base class can
    // match it to a control's access key on the page.
    if (pMsg != NULL && pMsg->message == WM_SYSCHAR && (pMsg->lParam & (1 << 29)) != 0 && m_hWnd != NULL &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)))
    {
        // Setting bit 0x20 folds capitals into small letters, 'A' (0x41) to 'a' (0x61), so Caps
        // Lock and Shift make no difference.
        const int nChar = (int)(pMsg->wParam | 0x20);
        if (nChar == 'a' || nChar == 'b')
        {
            SendMessage(WM_COMMAND, MAKEWPARAM(nChar == 'a' ? kPageA : kPageB, BN_CLICKED),
                        (LPARAM)m_pageButtons[nChar - 'a'].GetSafeHwnd());
            return TRUE;
        }
    }
    return CPropertySheet::PreTranslateMessage(pMsg);
}
