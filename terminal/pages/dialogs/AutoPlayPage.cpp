/*
 * Edits one auto-play list by moving pages from a source tree into an ordered list box. Two index
 * rules hold it together: entry i of the list box has its address at m_arrUrls[i], and a tree
 * leaf's item data is its position in m_leafUrls plus one, with 0 marking a folder. Refilling the
 * tree leaves out pages already chosen, so the chosen addresses must be up to date before FillTree
 * runs. OnKillActive checks the input and copies it into members, which the owner reads through
 * the getters after the sheet has closed.
 */
#include "AutoPlayPage.h"

#include <CheckFileName.h>

#include "AppConfig.h"
#include "AppGlobals.h"
#include "AppMessages.h"
#include "AppFolders.h"
#include "AutoPlayList.h"
#include "DialogSeparator.h"
#include "MenuNode.h"
#include "PlainFileName.h"
#include "QuoteDataMgr.h"
#include "ToolTipTools.h"

#include <ovSymbol.h>

namespace {
const UINT kSourceFirst = 47390;
const UINT kEmptyName = 47441;
const UINT kBadName = 35071;
const UINT kNameTaken = 35079;
const UINT kFinish = 36041;
const UINT kCancel = 36042;
const UINT kUpTip = 43615;
const UINT kDownTip = 43616;
const UINT kUpDownBitmap = 55;
const COLORREF kMask = RGB(192, 192, 192);
const int kApplyNow = 0x3021;
const int kMaxNameLength = 259;

// Images of the tree: folders and pages.
BOOL HasPageExtension(const CString& strName)
{
    const int nDot = strName.ReverseFind('.');
    if (nDot < 0)
        return FALSE;
    // Only the part after the last dot counts and the comparison is case-sensitive: "a.b.ovp"
    // passes, "a.OVP" does not.
    const CString strExt = strName.Mid(nDot + 1);
    return strExt == "ovp" || strExt == "ovl";
}
}

IMPLEMENT_DYNAMIC(CAutoPlayPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CAutoPlayPage, CPropertyPage)
    ON_CBN_SELCHANGE(IDC_SOURCE, OnSourceChange)
    ON_BN_CLICKED(IDC_ADD, OnAdd)
    ON_BN_CLICKED(IDC_REMOVE, OnRemove)
    ON_BN_CLICKED(IDC_UP, OnUp)
    ON_BN_CLICKED(IDC_DOWN, OnDown)
    ON_LBN_SELCHANGE(IDC_SELECTED, OnSelectedChange)
    ON_NOTIFY(TVN_SELCHANGED, IDC_TREE, OnTreeSelChanged)
    ON_NOTIFY(NM_DBLCLK, IDC_TREE, OnTreeDblClk)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CAutoPlayPage::CAutoPlayPage(CWnd* pOwner, int nMode, const CAutoPlayList* pList, const CAutoPlayCollection* pLists)
    : CPropertyPage(IDD), m_pOwner(pOwner), m_nMode(nMode), m_pList(pList), m_pLists(pLists), m_nSource(0),
      m_hToolTip(NULL), m_nTime(MinTime)
{
}

CAutoPlayPage::~CAutoPlayPage()
{
    if (m_hToolTip != NULL)
        ::DestroyWindow(m_hToolTip);
}

BOOL CAutoPlayPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_tree.SubclassDlgItem(IDC_TREE, this);
    m_selected.SubclassDlgItem(IDC_SELECTED, this);
    m_spin.SubclassDlgItem(IDC_TIME_SPIN, this);
    m_spin.SetRange(MinTime, MaxTime);
    // The line's placeholder stays hidden, or it would paint over the line.
    if (CWnd* pLine = GetDlgItem(IDC_SEPARATOR))
        pLine->ShowWindow(SW_HIDE);

    m_hToolTip = ::CreateWindowExA(0, TOOLTIPS_CLASSA, NULL, TTS_ALWAYSTIP, 0, 0, 0, 0, m_hWnd, NULL,
                                   AfxGetInstanceHandle(), NULL);
    struct
    {
        COVIconButton* pButton;
        UINT nID;
        int nImage;
        UINT nTip;
    } buttons[] = {{&m_btnUp, IDC_UP, 3, kUpTip}, {&m_btnDown, IDC_DOWN, 4, kDownTip}};
    for (auto& b : buttons)
    {
        // A button that can't be attached is skipped along with its picture and tooltip.
        if (!b.pButton->SubclassDlgItem(b.nID, this))
            continue;
        b.pButton->SetStyle(COVIconButton::StyleHover);
        b.pButton->SetBitmap(kUpDownBitmap, 16, 16, b.nImage, kMask);
        if (m_hToolTip != NULL)
            AddWindowTool(m_hToolTip, b.pButton->m_hWnd, MAKEINTRESOURCEA(b.nTip));
    }

    CComboBox* pSource = (CComboBox*)GetDlgItem(IDC_SOURCE);
    // The source names are consecutive strings, so five rows load 47390 to 47394. Their order must
    // match the source numbers tested in FillTree.
    for (int i = 0; i < SourceCount; i++)
        pSource->AddString(LoadAppString(kSourceFirst + i));
    pSource->SetCurSel(0);
    m_nSource = 0;

    int nTime = MinTime;
    if (m_nMode == ModeChange && m_pList != NULL)
    {
        SetDlgItemText(IDC_NAME, m_pList->GetName());
        // A change keeps the list's name, so the field is only shown here.
        GetDlgItem(IDC_NAME)->EnableWindow(FALSE);
        for (int i = 0; i < m_pList->GetItemCount(); i++)
        {
            CAutoPlayItem item;
            if (!m_pList->GetItem(i, item))
                continue;
            // Name and address are added as a pair. This relies on an unsorted list box, since a
            // sorted one would place the name elsewhere and break the match with m_arrUrls.
            m_selected.AddString(item.Name);
            m_arrUrls.Add(item.Url);
            // The time of the last readable item wins; the owning dialog writes the same time into
            // each item of a list it builds.
            nTime = item.Time;
        }
        if (m_selected.GetCount() > 0)
            m_selected.SetCurSel(m_selected.GetCount() - 1);
    }
    // A stored time outside the range is pulled to the nearest limit: 3 becomes 5 and 200 becomes
    // 120.
    m_spin.SetPos(nTime < MinTime ? MinTime : nTime > MaxTime ? MaxTime : nTime);
    // Has to follow the loading of m_arrUrls, or pages already in the list would appear in the
    // tree too.
    FillTree();
    UpdateButtons();
    return TRUE;
}

BOOL CAutoPlayPage::OnSetActive()
{
    if (!CPropertyPage::OnSetActive())
        return FALSE;
    // The sheet shows "完成" and "取消" where Cancel and Apply stood, and no Apply.
    CWnd* pSheet = GetParent();
    CWnd* pApply = pSheet != NULL ? pSheet->GetDlgItem(kApplyNow) : NULL;
    CWnd* pOk = pSheet != NULL ? pSheet->GetDlgItem(IDOK) : NULL;
    CWnd* pCancel = pSheet != NULL ? pSheet->GetDlgItem(IDCANCEL) : NULL;
    // OK takes the place of Cancel, and Cancel that of Apply. Hiding Apply makes this test fail on
    // a later activation, so the buttons aren't moved a second time.
    if (pApply != NULL && pOk != NULL && pCancel != NULL && pApply->IsWindowVisible())
    {
        CRect rcApply, rcCancel;
        pApply->GetWindowRect(&rcApply);
        pCancel->GetWindowRect(&rcCancel);
        // Window rectangles come in screen coordinates, while MoveWindow on a child expects those
        // of its parent.
        pSheet->ScreenToClient(&rcApply);
        pSheet->ScreenToClient(&rcCancel);
        pApply->ShowWindow(SW_HIDE);
        pCancel->MoveWindow(&rcApply);
        pOk->MoveWindow(&rcCancel);
    }
    if (pOk != NULL)
        pOk->SetWindowText(LoadAppString(kFinish));
    if (pCancel != NULL)
        pCancel->SetWindowText(LoadAppString(kCancel));
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// The source tree

const CMenuNode* CAutoPlayPage::GetSourceMenu(int nSource)
{
    return GetAppConfig().GetTopMenu(nSource - 2);
}

// Appends to both arrays in step, so a code and its name share an index. A member whose record
// can't be read is left out of both, and an existing group without members still returns TRUE.
BOOL CAutoPlayPage::GetGroupMembers(LPCTSTR pszGroup, CStringArray& arrCodes, CStringArray& arrNames)
{
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    COVSymbolListMgr* pMgr = pQuotes != NULL ? pQuotes->GetSymbolListMgr() : NULL;
    void* hGroup = NULL;
    if (pMgr == NULL || pszGroup == NULL || *pszGroup == 0 || !pMgr->GetGroupHandle(1, pszGroup, &hGroup, 0) ||
        hGroup == NULL)
        return FALSE;
    const int nCount = pMgr->GetGroupSymbolCount(hGroup);
    for (int i = 0; i < nCount; i++)
    {
        SymbolInfo info = {};
        if (!pMgr->GetGroupSymbolInfo(hGroup, i, &info))
            continue;
        // The name field: 48 bytes from offset 34 of the record.
        const char* pName = reinterpret_cast<const char*>(&info) + 34;
        // The fields have a fixed size and may be filled to the last byte without a terminator, so
        // the length is bounded by the field.
        arrCodes.Add(CString(info.szID, (int)strnlen(info.szID, sizeof(info.szID))));
        arrNames.Add(CString(pName, (int)strnlen(pName, 48)));
    }
    return TRUE;
}

HTREEITEM CAutoPlayPage::AddLeaf(HTREEITEM hParent, const CString& strLabel, const CString& strUrl)
{
    // Pages already chosen stay out of the tree.
    for (int i = 0; i < m_arrUrls.GetSize(); i++)
        if (m_arrUrls[i] == strUrl)
            return NULL;
    HTREEITEM hItem = m_tree.InsertItem(strLabel, hParent);
    if (hItem == NULL)
        return NULL;
    // The address goes in first, so the new size is the one-based key: the first leaf gets 1 and
    // its address sits at index 0. That keeps 0 free for folders.
    m_leafUrls.push_back(strUrl);
    m_tree.SetItemData(hItem, (DWORD_PTR)m_leafUrls.size());
    return hItem;
}

void CAutoPlayPage::FillFolder(HTREEITEM hParent, const CString& strFolder)
{
    WIN32_FIND_DATAA fd;
    HANDLE h = ::FindFirstFileA(strFolder + "\\*", &fd);
    if (h == INVALID_HANDLE_VALUE)
        return;
    // Names are collected before any node is made, so the search handle is closed before the
    // recursion starts and subfolders come ahead of the files.
    std::vector<CString> folders, files;
    do
    {
        const CString strName = fd.cFileName;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        {
            if (strName != "." && strName != "..")
                folders.push_back(strName);
        }
        else if (HasPageExtension(strName))
            files.push_back(strName);
    } while (::FindNextFileA(h, &fd));
    ::FindClose(h);
    for (const CString& strName : folders)
    {
        HTREEITEM hNode = m_tree.InsertItem(strName, hParent);
        FillFolder(hNode, strFolder + "\\" + strName);
        // The recursion has already pruned the levels below, so a branch holding no selectable
        // page disappears entirely.
        if (m_tree.GetChildItem(hNode) == NULL)
            m_tree.DeleteItem(hNode);
    }
    // The label loses its last extension while the address keeps the full path: "a.b.ovp" is shown
    // as "a.b".
    for (const CString& strName : files)
        AddLeaf(hParent, strName.Left(strName.ReverseFind('.')), strFolder + "\\" + strName);
}

BOOL CAutoPlayPage::FillMenu(HTREEITEM hParent, const CMenuNode* pNode)
{
    for (int i = 0; pNode != NULL && i < pNode->GetChildCount(); i++)
    {
        const CMenuNode* pChild = pNode->GetChild(i);
        CString strText, strUrl, strDesc, strParam;
        if (pChild == NULL || !pChild->GetText(strText))
            continue;
        if (pChild->IsPopup())
        {
            HTREEITEM hNode = m_tree.InsertItem(strText, hParent);
            // The result is ignored on purpose of scope: a missing group ends the submenu it
            // occurs in, and this level carries on with its next entry.
            FillMenu(hNode, pChild);
            if (m_tree.GetChildItem(hNode) == NULL)
                m_tree.DeleteItem(hNode);
            continue;
        }
        if (strText.IsEmpty() || !pChild->GetUrl(strUrl) || strUrl.IsEmpty())
            continue;
        pChild->GetDesc(strDesc);
        int nExtType = 0;
        // An entry of type 1 stands for a whole symbol group and is replaced by one leaf for each
        // member, labelled with the member's name.
        if (pChild->GetExtType(nExtType) && nExtType == 1)
        {
            pChild->GetExtParam(strParam);
            CStringArray arrCodes, arrNames;
            if (!GetGroupMembers(strParam, arrCodes, arrNames))
                return FALSE;
            for (int k = 0; k < arrCodes.GetSize(); k++)
            {
                // The address pattern takes "%d,%s,%s": 2, the group and the member's code.
                CString strFirst = strUrl;
                // The pattern is 8 characters long, hence the Mid offset below. With group G and
                // code C, "p?%d,%s,%s&x" becomes "p?2,G,C&x". The pieces are passed as arguments,
                // so other percent signs in the address aren't taken as format codes.
                const int nAt = strFirst.Find("%d,%s,%s");
                CString strLink;
                if (nAt >= 0)
                    strLink.Format("%s2,%s,%s%s", (LPCTSTR)strFirst.Left(nAt), (LPCTSTR)strParam,
                                   (LPCTSTR)arrCodes[k], (LPCTSTR)strFirst.Mid(nAt + 8));
                else
                    strLink = strUrl;
                AddLeaf(hParent, arrNames[k], strLink);
            }
            continue;
        }
        // a leaf without a description shows its menu text
        AddLeaf(hParent, strDesc.IsEmpty() ? strText : strDesc, strUrl);
    }
    return TRUE;
}

void CAutoPlayPage::FillTree()
{
    // Items and addresses are cleared together because the item data would otherwise point into
    // the wrong set of addresses.
    m_tree.DeleteAllItems();
    m_leafUrls.clear();
    if (m_nSource == 0)
        FillFolder(TVI_ROOT, GetAppFolders().GetUserPageDir());
    else if (m_nSource == 1)
        FillFolder(TVI_ROOT, GetAppFolders().GetUserFavoriteDir());
    else
        FillMenu(TVI_ROOT, GetSourceMenu(m_nSource));
    UpdateButtons();
}

void CAutoPlayPage::DeleteWithEmptyAncestors(HTREEITEM hItem)
{
    while (hItem != NULL)
    {
        // The parent is read before the deletion, as the handle is invalid afterwards. If A holds
        // only B and B only the deleted leaf, all three go; the climb stops at the first ancestor
        // that still has a child.
        HTREEITEM hParent = m_tree.GetParentItem(hItem);
        m_tree.DeleteItem(hItem);
        if (hParent == NULL || m_tree.GetChildItem(hParent) != NULL)
            break;
        hItem = hParent;
    }
}

void CAutoPlayPage::OnSourceChange()
{
    const int nSel = ((CComboBox*)GetDlgItem(IDC_SOURCE))->GetCurSel();
    // GetCurSel gives -1 when no row is selected, and the current tree then stays.
    if (nSel < 0 || nSel >= SourceCount)
        return;
    m_nSource = nSel;
    FillTree();
}

// ---------------------------------------------------------------------------------------------
// The chosen pages

void CAutoPlayPage::UpdateButtons()
{
    // The controls can only be queried once the page has a window.
    if (GetSafeHwnd() == NULL)
        return;
    HTREEITEM hSel = m_tree.GetSelectedItem();
    // Folders carry item data 0, so Add is enabled for leaves only.
    const BOOL bLeaf = hSel != NULL && m_tree.GetItemData(hSel) != 0;
    const int nSel = m_selected.GetCurSel();
    const int nCount = m_selected.GetCount();
    const struct
    {
        int nID;
        BOOL bEnable;
    } states[] = {{IDC_ADD, bLeaf},
                  {IDC_REMOVE, nSel != LB_ERR},
                  {IDC_UP, nSel != LB_ERR && nSel > 0},
                  {IDC_DOWN, nSel != LB_ERR && nSel < nCount - 1}};
    // A control that cannot be found is passed over, never dereferenced.
    for (const auto& state : states)
        ::EnableWindow(::GetDlgItem(m_hWnd, state.nID), state.bEnable);
}

void CAutoPlayPage::OnAdd()
{
    HTREEITEM hSel = m_tree.GetSelectedItem();
    const DWORD_PTR nData = hSel != NULL ? m_tree.GetItemData(hSel) : 0;
    // A double-click on a folder also ends up here and adds nothing.
    if (nData == 0 || nData > m_leafUrls.size())
        return;
    const CString strLabel = m_tree.GetItemText(hSel);
    const CString strUrl = m_leafUrls[nData - 1];
    const int nSel = m_selected.GetCurSel();
    // The page goes right behind the selected entry, or to the end if there is none: with three
    // entries and entry 0 selected it becomes entry 1.
    const int nAt = nSel == LB_ERR ? m_selected.GetCount() : nSel + 1;
    m_selected.InsertString(nAt, strLabel);
    m_arrUrls.InsertAt(nAt, strUrl);
    m_selected.SetCurSel(nAt);
    // Label and address were copied above because the item goes away here. Its slot in m_leafUrls
    // stays, since erasing it would shift the keys of the leaves after it.
    DeleteWithEmptyAncestors(hSel);
    UpdateButtons();
}

void CAutoPlayPage::OnRemove()
{
    const int nSel = m_selected.GetCurSel();
    if (nSel == LB_ERR)
        return;
    CString strLabel;
    m_selected.GetText(nSel, strLabel);
    m_selected.DeleteString(nSel);
    // Must come before FillTree, which would otherwise still treat the page as chosen and leave it
    // out.
    m_arrUrls.RemoveAt(nSel);
    const int nCount = m_selected.GetCount();
    // The entry that moved up is selected, or the new last one: removing entry 2 of three leaves
    // two, so entry 1 is selected.
    if (nCount > 0)
        m_selected.SetCurSel(nSel < nCount ? nSel : nCount - 1);
    FillTree();
    // The page is back in the tree: select it.
    for (HTREEITEM h = m_tree.GetFirstVisibleItem(); h != NULL; h = m_tree.GetNextVisibleItem(h))
    {
        // The match is by label among the rows currently shown, and the first hit wins. A page in
        // a collapsed folder or from another source isn't found here.
        if (m_tree.GetItemText(h) == strLabel)
        {
            m_tree.SelectItem(h);
            break;
        }
    }
    UpdateButtons();
}

// A list box can't change an entry's text, so each one is deleted and reinserted at its index.
// Both texts are read beforehand. The deletion drops the selection, which is why OnUp and OnDown
// set it again.
void CAutoPlayPage::Swap(int nFirst, int nSecond)
{
    CString strFirst, strSecond;
    m_selected.GetText(nFirst, strFirst);
    m_selected.GetText(nSecond, strSecond);
    m_selected.DeleteString(nFirst);
    m_selected.InsertString(nFirst, strSecond);
    m_selected.DeleteString(nSecond);
    m_selected.InsertString(nSecond, strFirst);
    const CString strUrl = m_arrUrls[nFirst];
    m_arrUrls[nFirst] = m_arrUrls[nSecond];
    m_arrUrls[nSecond] = strUrl;
}

void CAutoPlayPage::OnUp()
{
    const int nSel = m_selected.GetCurSel();
    if (nSel == LB_ERR || nSel == 0)
        return;
    Swap(nSel - 1, nSel);
    m_selected.SetCurSel(nSel - 1);
    UpdateButtons();
}

void CAutoPlayPage::OnDown()
{
    const int nSel = m_selected.GetCurSel();
    // The last entry has nothing below it to trade places with.
    if (nSel == LB_ERR || nSel >= m_selected.GetCount() - 1)
        return;
    Swap(nSel, nSel + 1);
    m_selected.SetCurSel(nSel + 1);
    UpdateButtons();
}

void CAutoPlayPage::OnSelectedChange()
{
    UpdateButtons();
}

void CAutoPlayPage::OnTreeSelChanged(NMHDR*, LRESULT* pResult)
{
    UpdateButtons();
    *pResult = 0;
}

void CAutoPlayPage::OnTreeDblClk(NMHDR*, LRESULT* pResult)
{
    OnAdd();
    *pResult = 0;
}

// ---------------------------------------------------------------------------------------------
// Leaving the page

CString CAutoPlayPage::ReadName() const
{
    CString str;
    GetDlgItemText(IDC_NAME, str);
    return str;
}

UINT CAutoPlayPage::CheckName(const CString& strName) const
{
    if (strName.IsEmpty())
        return kEmptyName;
    if (strName.GetLength() > kMaxNameLength || !IsPlainFileName(strName) || strName.Find(' ') >= 0 ||
        CCheckFileName::Check(strName, 0) != CCheckFileName::NameValid)
        return kBadName;
    // Tested for new lists only; in change mode the list would find its own name.
    if (m_nMode == ModeNew && m_pLists != NULL && m_pLists->IndexOfName(strName) >= 0)
        return kNameTaken;
    return 0;
}

// Returning FALSE keeps the page active and thus the sheet open. The members are filled only after
// both checks pass, because the controls no longer exist when the getters are called.
BOOL CAutoPlayPage::OnKillActive()
{
    const CString strName = ReadName();
    const UINT nMessage = CheckName(strName);
    if (nMessage != 0)
    {
        ShowMessageId(this, nMessage, MB_OK | MB_ICONEXCLAMATION);
        GetDlgItem(IDC_NAME)->SetFocus();
        return FALSE;
    }
    // The results are paired by index, so lists of unequal length can't be handed on.
    if (m_selected.GetCount() != m_arrUrls.GetSize())
    {
        ShowMessage(this, "Url not match Name", MB_OK);
        return FALSE;
    }
    m_strName = strName;
    m_arrNames.RemoveAll();
    for (int i = 0; i < m_selected.GetCount(); i++)
    {
        CString str;
        m_selected.GetText(i, str);
        m_arrNames.Add(str);
    }
    const int nPos = (int)LOWORD(m_spin.GetPos());
    // The high word of the spin control's answer is an error flag; the low word holds the
    // position, which is limited to the allowed range.
    m_nTime = nPos < MinTime ? MinTime : nPos > MaxTime ? MaxTime : nPos;
    return CPropertyPage::OnKillActive();
}

void CAutoPlayPage::OnPaint()
{
    // Constructing the paint context validates the window; without it WM_PAINT would keep coming.
    CPaintDC dc(this);
    // The etched line under the name.
    DrawDialogSeparator(&dc, this, IDC_SEPARATOR);
}
