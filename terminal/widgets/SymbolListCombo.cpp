/*
 * Fills two linked combo boxes, one with kinds of symbol list and one with the lists of a kind.
 * Init loads groups and lists from the symbol list manager into heap blocks owned here, and
 * FillKinds and FillLists build the combo entries from them. Many entries carry a pointer into
 * those blocks as item data, so whenever a block is freed, the entries that point into it must be
 * rebuilt before they are used again.
 */
#include "SymbolListCombo.h"

#include "QuoteDataMgr.h"

#include <cstring>
#include <new>

namespace {
const UINT kMyListsText = 46001;    // "我的商品組合"
const UINT kHoldingsText = 46004;   // "我的庫存股"
// Item data of the two fixed kinds, the same numbers that LoadLists takes as list kinds. Group
// entries carry a GroupInfo pointer in the same place.
const int kMyListsData = 1;
const int kHoldingsData = 6;

CString LoadText(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

// A zero-filled block of n records; null for none. Throws on exhaustion.
template <class T> T* NewRecords(int n)
{
    if (n <= 0)
        return nullptr;
    T* p = new T[(size_t)n];
    // T must be a plain struct, since the raw fill would overwrite the state of any member with a
    // constructor.
    memset(p, 0, sizeof(T) * (size_t)n);
    return p;
}

short GroupKind(const GroupInfo& group)
{
    short nKind = 0;
    // Copied byte by byte because the buffer need not be aligned for a short.
    memcpy(&nKind, group.data, sizeof(nKind));
    return nKind;
}

BOOL GroupHasSubGroups(const GroupInfo& group)
{
    int n = 0;
    memcpy(&n, group.data + OVGROUP_HASSUBS, sizeof(n));
    return n != 0;
}

// The NUL-terminated text of a record from byte nFrom, read no further than byte nEnd.
CString GroupText(const GroupInfo& group, int nFrom, int nEnd)
{
    const char* p = reinterpret_cast<const char*>(group.data + nFrom);
    return CString(p, (int)strnlen(p, (size_t)(nEnd - nFrom)));
}

// Takes pointer and count by reference and clears both, so a second call does nothing.
template <class T> void FreeBlock(T*& p, int& nCount)
{
    if (p == nullptr)
        return;
    delete[] p;
    p = nullptr;
    nCount = 0;
}
}

CSymbolListCombo::CSymbolListCombo()
    : m_pKindCombo(nullptr), m_pListCombo(nullptr), m_pMyLists(nullptr), m_pHoldingLists(nullptr),
      m_nMyListCount(0), m_nHoldingListCount(0), m_nShownKindIndex(-1), m_nListType(0)
{
    for (int i = 0; i < 2; i++)
    {
        m_pGroups[i] = nullptr;
        m_pSubGroups[i] = nullptr;
        m_nGroupCount[i] = 0;
        m_nSubGroupCount[i] = 0;
    }
}

// Null when there is no quote manager; callers check before use.
COVSymbolListMgr* CSymbolListCombo::GetListMgr()
{
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    return pQuotes != nullptr ? pQuotes->GetSymbolListMgr() : nullptr;
}

BOOL CSymbolListCombo::Init(CXTPControlComboBox* pKindCombo, CXTPControlComboBox* pListCombo)
{
    m_pKindCombo = pKindCombo;
    m_pListCombo = pListCombo;
    // Groups must be loaded before FillKinds, which reads m_pGroups and the counts.
    LoadGroups(1, FALSE);
    LoadGroups(3, FALSE);
    LoadMyLists(FALSE);
    LoadHoldingLists(FALSE);
    // Type 0 is none of the types FillKinds knows, so this leaves the kind combo empty.
    FillKinds(0);
    return TRUE;
}

void CSymbolListCombo::FreeGroups(int nSlot)
{
    if (nSlot == 0 || nSlot == 1)
        FreeBlock(m_pGroups[nSlot], m_nGroupCount[nSlot]);
}

void CSymbolListCombo::FreeSubGroups(int nSlot)
{
    if (nSlot == 0 || nSlot == 1)
        FreeBlock(m_pSubGroups[nSlot], m_nSubGroupCount[nSlot]);
}

void CSymbolListCombo::FreeMyLists()
{
    FreeBlock(m_pMyLists, m_nMyListCount);
}

void CSymbolListCombo::FreeHoldingLists()
{
    FreeBlock(m_pHoldingLists, m_nHoldingListCount);
}

void CSymbolListCombo::FreeAll()
{
    FreeGroups(0);
    FreeSubGroups(0);
    FreeGroups(1);
    FreeSubGroups(1);
    FreeMyLists();
    FreeHoldingLists();
}

BOOL CSymbolListCombo::LoadGroups(int nGroupKind, BOOL bRefresh)
{
    // Group kind 1 goes to slot 0 and any other kind, such as 3, to slot 1.
    const int nSlot = nGroupKind == 1 ? 0 : 1;
    CString strShownKind;
    // The selected kind is remembered by its text, because its index and record pointer may not
    // survive the reload.
    if (bRefresh && m_pKindCombo != nullptr && m_pKindCombo->GetCurSel() >= 0)
        m_pKindCombo->GetLBText(m_pKindCombo->GetCurSel(), strShownKind);
    FreeGroups(nSlot);
    COVSymbolListMgr* pMgr = GetListMgr();
    if (pMgr != nullptr)
    {
        const int nCount = pMgr->GetGroupCount(nGroupKind, NULL);
        try
        {
            m_pGroups[nSlot] = NewRecords<GroupInfo>(nCount);
        }
        catch (const std::bad_alloc&)
        {
            return FALSE;
        }
        for (int i = 0; i < nCount; i++)
            pMgr->GetGroupInfo(nGroupKind, NULL, i, &m_pGroups[nSlot][i]);
        // The count is set only once the records are filled, and a count of zero or less from the
        // manager is stored as 0 beside a null block.
        m_nGroupCount[nSlot] = m_pGroups[nSlot] != nullptr ? nCount : 0;
    }
    if (bRefresh && m_pKindCombo != nullptr)
    {
        // the records the combos pointed at are gone: both are filled anew
        const int nListType = m_nListType;
        // FillKinds returns before setting the type when there is no manager; clearing it here
        // makes the type 0 match the empty combo in that case.
        m_nListType = 0;
        m_pKindCombo->ResetContent();
        if (m_pListCombo != nullptr)
            m_pListCombo->ResetContent();
        m_nShownKindIndex = -1;
        FillKinds(nListType);
        // With no kind selected before, -1 leaves the combo without a selection.
        const int nIndex = strShownKind.IsEmpty() ? -1 : m_pKindCombo->FindStringExact(-1, strShownKind);
        m_pKindCombo->SetCurSel(nIndex);
    }
    return TRUE;
}

// Reads the record behind the selected item, so it must run while that block is still allocated.
// The ID length is bounded because the field may be full, without a terminator.
CString CSymbolListCombo::GetChosenListID() const
{
    if (m_pListCombo == nullptr || m_pListCombo->GetCurSel() < 0)
        return CString();
    const OVSymbolListInfo* pInfo =
        reinterpret_cast<const OVSymbolListInfo*>(m_pListCombo->GetItemData(m_pListCombo->GetCurSel()));
    return pInfo != nullptr ? CString(pInfo->szID, (int)strnlen(pInfo->szID, sizeof(pInfo->szID))) : CString();
}

// Entries point at the caller's records instead of copying them, so pLists must outlive them. The
// entry whose ID equals strKeepID, ignoring case, is selected again; with no match the selection
// is cleared.
void CSymbolListCombo::FillLists(const OVSymbolListInfo* pLists, int nCount, const CString& strKeepID)
{
    if (m_pListCombo == nullptr)
        return;
    m_pListCombo->ResetContent();
    int nKeep = -1;
    for (int i = 0; i < nCount; i++)
    {
        const CString strName(pLists[i].szName, (int)strnlen(pLists[i].szName, sizeof(pLists[i].szName)));
        const int n = m_pListCombo->AddString(strName);
        m_pListCombo->SetItemData(n, (DWORD_PTR)&pLists[i]);
        const CString strID(pLists[i].szID, (int)strnlen(pLists[i].szID, sizeof(pLists[i].szID)));
        if (!strKeepID.IsEmpty() && strID.CompareNoCase(strKeepID) == 0)
            nKeep = n;
    }
    m_pListCombo->SetCurSel(nKeep);
}

BOOL CSymbolListCombo::LoadLists(int nListKind, BOOL bKeepSelection, OVSymbolListInfo*& pLists, int& nCount)
{
    // the kind entry that lists these: entry 0 for my lists, the one with data 6 for holdings
    auto kindShown = [&]() {
        if (m_pKindCombo == nullptr || m_pKindCombo->GetCurSel() < 0)
            return false;
        const int nSel = m_pKindCombo->GetCurSel();
        return nListKind == 1 ? nSel == 0 : (int)m_pKindCombo->GetItemData(nSel) == kHoldingsData;
    };
    const bool bShown = kindShown();
    // Must come before the free below, since the selected item's data points into the block about
    // to go.
    const CString strKeepID = bKeepSelection && bShown ? GetChosenListID() : CString();
    if (nListKind == 1)
        FreeMyLists();
    else
        FreeHoldingLists();
    COVSymbolListMgr* pMgr = GetListMgr();
    if (pMgr != nullptr)
    {
        const int n = pMgr->GetOVSymbolListCount(nListKind);
        try
        {
            pLists = NewRecords<OVSymbolListInfo>(n);
        }
        catch (const std::bad_alloc&)
        {
            return FALSE;
        }
        for (int i = 0; i < n; i++)
            pMgr->GetOVSymbolListInfo(i, &pLists[i], nListKind);
        nCount = pLists != nullptr ? n : 0;
    }
    // pLists and nCount refer to the members themselves. Without a manager they are null and 0
    // here, so FillLists just empties the combo.
    if (bKeepSelection && bShown)
        FillLists(pLists, nCount, strKeepID);
    return TRUE;
}

BOOL CSymbolListCombo::LoadMyLists(BOOL bKeepSelection)
{
    return LoadLists(1, bKeepSelection, m_pMyLists, m_nMyListCount);
}

BOOL CSymbolListCombo::LoadHoldingLists(BOOL bKeepSelection)
{
    return LoadLists(6, bKeepSelection, m_pHoldingLists, m_nHoldingListCount);
}

// Rebuilds the kind entries for a list type. A type not tested below gives an empty combo but is
// still recorded in m_nListType.
void CSymbolListCombo::FillKinds(int nListType)
{
    if (m_pKindCombo == nullptr)
        return;
    m_pKindCombo->ResetContent();
    COVSymbolListMgr* pMgr = GetListMgr();
    if (pMgr == nullptr)
        return;
    const bool bUsual = nListType == 1 || nListType == 5 || nListType == 8 || nListType == 10 ||
                        nListType == 11 || nListType == 12;
    if (bUsual || nListType == 4)
    {
        m_pKindCombo->SetItemData(m_pKindCombo->AddString(LoadText(kMyListsText)), kMyListsData);
        // The holdings entry appears only when the manager reports at least one such list.
        if (pMgr->GetOVSymbolListCount(6) != 0)
            m_pKindCombo->SetItemData(m_pKindCombo->AddString(LoadText(kHoldingsText)), kHoldingsData);
        // Type 4 also offers the groups of slot 1, loaded as group kind 3; the other types stop at
        // slot 0.
        const int nSlots = nListType == 4 ? 2 : 1;
        for (int nSlot = 0; nSlot < nSlots; nSlot++)
            for (int i = 0; i < m_nGroupCount[nSlot]; i++)
            {
                GroupInfo& group = m_pGroups[nSlot][i];
                const CString strID = GroupText(group, OVGROUP_ID, OVGROUP_NAME);
                void* hGroup = NULL;
                // A group is listed only if the manager finds a handle for it and its record says
                // it has subgroups.
                if (!pMgr->GetGroupHandle(GroupKind(group), strID, &hGroup, 0) || hGroup == NULL ||
                    !GroupHasSubGroups(group))
                    continue;
                const CString strName = GroupText(group, OVGROUP_NAME, OVGROUP_HASSUBS);
                // The entry keeps the address of the record in m_pGroups, which is why a refresh
                // in LoadGroups refills this combo.
                m_pKindCombo->SetItemData(m_pKindCombo->AddString(strName), (DWORD_PTR)&group);
            }
    }
    m_nListType = nListType;
}
