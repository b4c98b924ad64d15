/*
 * Drives two linked combo boxes: the first holds kinds of symbol list, the second the lists or
 * sub-groups of the chosen kind. Records are copied from the list manager into blocks owned here,
 * and the item data of combo entries points straight into those blocks, so releasing a block and
 * refilling the combo belong together. SelectRef fills the kinds and restores a saved choice,
 * OnKindChanged fills the second combo, and GetCurrentRef turns the choice back into a
 * CSymbolListRef. m_nShownKindIndex tells which kind the second combo was filled for, with -1 for
 * none.
 */
#include "SymbolListCombo.h"

#include "QuoteDataMgr.h"
#include "SymbolListRef.h"

#include <cstring>
#include <new>

namespace {
const UINT kMyListsText = 46001;    // "我的商品組合"
const UINT kHoldingsText = 46004;   // "我的庫存股"
// These two markers share the kind combo's item data with GroupInfo pointers, so code must test
// for them before it casts the data to a record.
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
    // The records have to be plain data, because their bytes are overwritten as a whole.
    memset(p, 0, sizeof(T) * (size_t)n);
    return p;
}

short GroupKind(const GroupInfo& group)
{
    short nKind = 0;
    // The kind sits in the first two bytes of the raw record; memcpy reads it without relying on
    // the alignment of data.
    memcpy(&nKind, group.data, sizeof(nKind));
    return nKind;
}

// The NUL-terminated text of a record from byte nFrom, read no further than byte nEnd.
CString GroupText(const GroupInfo& group, int nFrom, int nEnd)
{
    const char* p = reinterpret_cast<const char*>(group.data + nFrom);
    return CString(p, (int)strnlen(p, (size_t)(nEnd - nFrom)));
}

// The ID field ends where the name field begins, so OVGROUP_NAME is its bound.
CString GroupID(const GroupInfo& group) { return GroupText(group, OVGROUP_ID, OVGROUP_NAME); }

CString ListID(const OVSymbolListInfo& info) { return CString(info.szID, (int)strnlen(info.szID, sizeof(info.szID))); }

// "group,sub-group" apart; no comma: the group alone.
void SplitGroupRef(const CString& strText, CString& strGroup, CString& strSub)
{
    // Only the first comma divides: "A,B" gives "A" and "B", and "A" gives "A" with an empty
    // sub-group.
    const int nComma = strText.Find(',');
    strGroup = nComma >= 0 ? strText.Left(nComma) : strText;
    strSub = nComma >= 0 ? strText.Mid(nComma + 1) : CString();
}

// The group records under hParent (null: the top groups) of a group kind into a new block.
// FALSE when the block cannot be had.
BOOL ReadGroups(COVSymbolListMgr* pMgr, int nGroupKind, void* hParent, GroupInfo*& pGroups, int& nCount)
{
    // The caller must have released the old block first, since pGroups is simply overwritten. A
    // count of zero leaves it null with nCount 0 and still succeeds.
    const int n = pMgr->GetGroupCount(nGroupKind, hParent);
    try
    {
        pGroups = NewRecords<GroupInfo>(n);
    }
    catch (const std::bad_alloc&)
    {
        return FALSE;
    }
    for (int i = 0; i < n; i++)
        pMgr->GetGroupInfo(nGroupKind, hParent, i, &pGroups[i]);
    nCount = pGroups != nullptr ? n : 0;
    return TRUE;
}

template <class T> void FreeBlock(T*& p, int& nCount)
{
    if (p == nullptr)
        return;
    delete[] p;
    // Pointer and count are cleared together, so a loop over the count never touches a released
    // block and a second call does nothing.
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

// The result can be null when there is no quote data manager, so callers test it before use.
COVSymbolListMgr* CSymbolListCombo::GetListMgr()
{
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    return pQuotes != nullptr ? pQuotes->GetSymbolListMgr() : nullptr;
}

// Loads the records and leaves the kind combo empty, because FillKinds adds no entries for list
// type 0. The entries appear once SelectRef is called with a real list type. Both combo pointers
// are kept, not owned.
BOOL CSymbolListCombo::Init(CXTPControlComboBox* pKindCombo, CXTPControlComboBox* pListCombo)
{
    m_pKindCombo = pKindCombo;
    m_pListCombo = pListCombo;
    LoadGroups(1, FALSE);
    LoadGroups(3, FALSE);
    LoadMyLists(FALSE);
    LoadHoldingLists(FALSE);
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

// Reloads the top groups of one kind: kind 1 lives in slot 0, any other in slot 1. With bRefresh
// the current choice is carried over the reload; without it the combos are emptied only if they
// still show the released records.
BOOL CSymbolListCombo::LoadGroups(int nGroupKind, BOOL bRefresh)
{
    const int nSlot = nGroupKind == 1 ? 0 : 1;
    CSymbolListRef ref;
    // The choice must be read before FreeGroups, because GetCurrentRef follows item data into the
    // records about to go.
    if (bRefresh)
        GetCurrentRef(ref);
    // The old block is remembered only as an address range for the comparison below; its records
    // are not read again.
    const GroupInfo* pOld = m_pGroups[nSlot];
    const GroupInfo* pOldEnd = pOld != nullptr ? pOld + m_nGroupCount[nSlot] : nullptr;
    FreeGroups(nSlot);
    COVSymbolListMgr* pMgr = GetListMgr();
    if (pMgr != nullptr && !ReadGroups(pMgr, nGroupKind, NULL, m_pGroups[nSlot], m_nGroupCount[nSlot]))
        return FALSE;
    if (bRefresh && m_pKindCombo != nullptr)
    {
        // the records the combos pointed at are gone: both are filled anew
        const int nListType = m_nListType;
        // SelectRef sets the list type again through FillKinds; without a list manager it stays 0.
        m_nListType = 0;
        m_pKindCombo->ResetContent();
        if (m_pListCombo != nullptr)
            m_pListCombo->ResetContent();
        m_nShownKindIndex = -1;
        SelectRef(nListType, &ref);
    }
    else if (m_pKindCombo != nullptr && pOld != nullptr)
    {
        // kind entries pointing at the released records are not kept
        bool bStale = false;
        for (int i = 0; i < m_pKindCombo->GetCount() && !bStale; i++)
        {
            // Only the address is compared. The markers 1 and 6, read as pointers, fall outside
            // the block's range.
            const GroupInfo* p = reinterpret_cast<const GroupInfo*>(m_pKindCombo->GetItemData(i));
            bStale = p >= pOld && p < pOldEnd;
        }
        if (bStale)
        {
            m_pKindCombo->ResetContent();
            if (m_pListCombo != nullptr)
                m_pListCombo->ResetContent();
            m_nShownKindIndex = -1;
        }
    }
    return TRUE;
}

// Replaces the sub-groups of one slot by those of the given group. If there is no manager or the
// group has no handle, it returns before anything is released, so the old records and the list
// combo stay as they were.
BOOL CSymbolListCombo::LoadSubGroups(int nGroupKind, const CString& strGroupID, BOOL bReselect)
{
    const int nSlot = nGroupKind == 1 ? 0 : 1;
    COVSymbolListMgr* pMgr = GetListMgr();
    if (pMgr == nullptr)
        return FALSE;
    void* hGroup = NULL;
    if (!pMgr->GetGroupHandle(nGroupKind, strGroupID, &hGroup, 0) || hGroup == NULL)
        return FALSE;
    CSymbolListRef ref;
    // Has to come before the release below, since the sub-group's ID is read from the old record.
    if (bReselect)
        GetCurrentRef(ref);
    // list entries of this slot's sub-groups must not outlive the records
    bool bListed = false;
    if (m_pKindCombo != nullptr && m_nShownKindIndex >= 0 && m_nShownKindIndex < m_pKindCombo->GetCount())
    {
        // The second combo is affected only if the kind it shows is a group of the same slot; own
        // lists, holdings and groups of the other slot keep their entries.
        const DWORD_PTR data = m_pKindCombo->GetItemData(m_nShownKindIndex);
        bListed = data != kMyListsData && data != kHoldingsData &&
                  (GroupKind(*reinterpret_cast<const GroupInfo*>(data)) == 1 ? 0 : 1) == nSlot;
    }
    FreeSubGroups(nSlot);
    if (bListed && m_pListCombo != nullptr)
    {
        m_pListCombo->ResetContent();
        m_nShownKindIndex = -1;
    }
    if (!ReadGroups(pMgr, nGroupKind, hGroup, m_pSubGroups[nSlot], m_nSubGroupCount[nSlot]))
        return FALSE;

    // Reference type 2 belongs to group kind 1 and type 3 to the other. The choice is restored
    // only if it lay in the group just reloaded. SelectGroupRef comes back here through
    // OnKindChanged, but with bReselect FALSE, which ends the recursion.
    if (bReselect && ref.m_nType == (nGroupKind == 1 ? 2 : 3))
    {
        CString strGroup, strSub;
        SplitGroupRef(ref.m_strID, strGroup, strSub);
        if (strGroup.CompareNoCase(strGroupID) == 0)
            SelectGroupRef(nGroupKind, ref.m_strID);
    }
    return TRUE;
}

// Fills the list combo for the kind now selected. A call for another combo box is ignored, and the
// result is TRUE on every path. With no kind selected the list combo just ends up empty.
BOOL CSymbolListCombo::OnKindChanged(CXTPControlComboBox* pCombo, BOOL bForce)
{
    if (pCombo == nullptr || pCombo != m_pKindCombo || m_pListCombo == nullptr)
        return TRUE;
    const int nSel = m_pKindCombo->GetCurSel();
    // An unchanged kind is not loaded again unless forced, but an empty list combo is always tried
    // anew.
    if (nSel == m_nShownKindIndex && m_pListCombo->GetCount() != 0 && !bForce)
        return TRUE;
    m_pListCombo->ResetContent();
    if (nSel >= 0)
    {
        const DWORD_PTR data = m_pKindCombo->GetItemData(nSel);
        // Position and marker are both checked: FillKinds puts my lists at entry 0 and holdings,
        // if there are any, at entry 1.
        if (nSel == 0 && data == kMyListsData)
            FillLists(m_pMyLists, m_nMyListCount, CString());
        else if (nSel == 1 && data == kHoldingsData)
            FillLists(m_pHoldingLists, m_nHoldingListCount, CString());
        else if (data != 0 && data != kMyListsData && data != kHoldingsData)
        {
            const GroupInfo& group = *reinterpret_cast<const GroupInfo*>(data);
            const int nKind = GroupKind(group);
            const int nSlot = nKind == 1 ? 0 : 1;
            // The list combo is already empty here, so LoadSubGroups must not take it for one that
            // still shows this slot's records.
            m_nShownKindIndex = -1;
            if (LoadSubGroups(nKind, GroupID(group), FALSE))
                for (int i = 0; i < m_nSubGroupCount[nSlot]; i++)
                {
                    GroupInfo& sub = m_pSubGroups[nSlot][i];
                    // AddString returns where the entry really went, which in a sorted combo need
                    // not be the end, so that index is used to attach the record.
                    const int n = m_pListCombo->AddString(GroupText(sub, OVGROUP_NAME, OVGROUP_HASSUBS));
                    m_pListCombo->SetItemData(n, (DWORD_PTR)&sub);
                }
        }
    }
    // The first entry becomes the default, also after FillLists, which got an empty ID to keep and
    // so selected nothing.
    m_pListCombo->SetCurSel(m_pListCombo->GetCount() > 0 ? 0 : -1);
    m_nShownKindIndex = nSel;
    return TRUE;
}

// Describes the current choice as a type and an ID. With nothing chosen in the list combo it
// yields kUser with an empty ID; for a group kind other than 1 and 3 it leaves ref untouched.
void CSymbolListCombo::GetCurrentRef(CSymbolListRef& ref)
{
    const int nListSel = m_pListCombo != nullptr ? m_pListCombo->GetCurSel() : -1;
    DWORD_PTR kind = 0;
    // The kind is taken from m_nShownKindIndex rather than from the combo's selection, because it
    // decides whether the list entries are read as OVSymbolListInfo or as GroupInfo.
    if (m_pKindCombo != nullptr && m_nShownKindIndex >= 0 && m_nShownKindIndex < m_pKindCombo->GetCount())
        kind = m_pKindCombo->GetItemData(m_nShownKindIndex);
    if ((m_nShownKindIndex == 0 && kind == kMyListsData) || nListSel < 0)
    {
        ref.Set(CSymbolListRef::kUser, GetChosenListID());
        return;
    }
    if (kind == kHoldingsData)
    {
        ref.Set(CSymbolListRef::kHolding, GetChosenListID());
        return;
    }
    if (kind == 0 || kind == kMyListsData)
        return;
    const GroupInfo& group = *reinterpret_cast<const GroupInfo*>(kind);
    const int nKind = GroupKind(group);
    if (nKind != 1 && nKind != 3)
        return;
    const GroupInfo* pSub = reinterpret_cast<const GroupInfo*>(m_pListCombo->GetItemData(nListSel));
    CString strText;
    // Group "A" with sub-group "B" becomes "A,B", the form SplitGroupRef takes apart again.
    strText.Format("%s,%s", (LPCTSTR)GroupID(group),
                   pSub != nullptr ? (LPCTSTR)GroupID(*pSub) : "");
    ref.Set(nKind == 1 ? 2 : 3, strText);
}

BOOL CSymbolListCombo::SelectKind(int nIndex)
{
    if (m_pKindCombo == nullptr || nIndex < 0 || nIndex >= m_pKindCombo->GetCount())
        return FALSE;
    m_pKindCombo->SetCurSel(nIndex);
    // SetCurSel sends no selection notification, so the list combo has to be filled by a direct
    // call.
    OnKindChanged(m_pKindCombo, FALSE);
    return TRUE;
}

BOOL CSymbolListCombo::SelectList(int nIndex)
{
    if (m_pListCombo == nullptr || nIndex < 0 || nIndex >= m_pListCombo->GetCount())
        return FALSE;
    m_pListCombo->SetCurSel(nIndex);
    return TRUE;
}

// Compares IDs without regard to case and takes the first match; without a match the list combo
// has no selection. The entries must be OVSymbolListInfo records, so a kind with such lists has to
// be shown first.
void CSymbolListCombo::ChooseListByID(const CString& strID)
{
    if (m_pListCombo == nullptr)
        return;
    int nFound = -1;
    for (int i = 0; i < m_pListCombo->GetCount() && nFound < 0; i++)
    {
        const OVSymbolListInfo* pInfo = reinterpret_cast<const OVSymbolListInfo*>(m_pListCombo->GetItemData(i));
        if (pInfo != nullptr && ListID(*pInfo).CompareNoCase(strID) == 0)
            nFound = i;
    }
    m_pListCombo->SetCurSel(nFound);
}

void CSymbolListCombo::SelectGroupRef(int nGroupKind, const CString& strText)
{
    if (m_pKindCombo == nullptr || m_pListCombo == nullptr)
        return;
    CString strGroup, strSub;
    SplitGroupRef(strText, strGroup, strSub);
    // Entry 0 is skipped, as FillKinds puts my lists there.
    for (int i = 1; i < m_pKindCombo->GetCount(); i++)
    {
        const DWORD_PTR data = m_pKindCombo->GetItemData(i);
        if (data == 0 || data == kMyListsData || data == kHoldingsData)
            continue;
        const GroupInfo& group = *reinterpret_cast<const GroupInfo*>(data);
        if (GroupKind(group) != nGroupKind || GroupID(group).CompareNoCase(strGroup) != 0)
            continue;
        m_pKindCombo->SetCurSel(i);
        // Forced, so the sub-groups are read afresh even if this group is already shown. Only the
        // sub-group block is replaced; the kind entries remain valid.
        OnKindChanged(m_pKindCombo, TRUE);
        int nFound = -1;
        for (int j = 0; j < m_pListCombo->GetCount() && nFound < 0; j++)
        {
            const GroupInfo* pSub = reinterpret_cast<const GroupInfo*>(m_pListCombo->GetItemData(j));
            if (pSub != nullptr && GroupID(*pSub).CompareNoCase(strSub) == 0)
                nFound = j;
        }
        m_pListCombo->SetCurSel(nFound);
        return;
    }
    m_pKindCombo->SetCurSel(-1);
}

// Rebuilds the kind combo for a list type and then selects what pRef names. A null pRef clears
// both selections. The result is 0 for the types handled here; another type selects nothing and
// returns its value less 6.
int CSymbolListCombo::SelectRef(int nListType, const CSymbolListRef* pRef)
{
    FillKinds(nListType);
    // the kind entries are new: the next choice fills the list combo again
    m_nShownKindIndex = -1;
    if (pRef == nullptr)
    {
        if (m_pKindCombo != nullptr)
            m_pKindCombo->SetCurSel(-1);
        if (m_pListCombo != nullptr)
            m_pListCombo->SetCurSel(-1);
        return 0;
    }
    switch (pRef->m_nType)
    {
    case CSymbolListRef::kNone:
    {
        SelectKind(0);
        COVSymbolListMgr* pMgr = GetListMgr();
        const int nDefault = pMgr != nullptr ? pMgr->GetDefaultListIdx() : -1;
        // An index outside the list combo, such as the -1 used without a manager, makes SelectList
        // fail, and the selection is cleared.
        if (!SelectList(nDefault) && m_pListCombo != nullptr)
            m_pListCombo->SetCurSel(-1);
        return 0;
    }
    case CSymbolListRef::kUser:
    case CSymbolListRef::kAll:
        SelectKind(0);
        ChooseListByID(pRef->m_strID);
        return 0;
    case 2:
    case 3:
        SelectGroupRef(pRef->m_nType == 2 ? 1 : 3, pRef->m_strID);
        return 0;
    case CSymbolListRef::kHolding:
        SelectKind(1);
        ChooseListByID(pRef->m_strID);
        return 0;
    default:
        return pRef->m_nType - 6;
    }
}

CString CSymbolListCombo::GetChosenListID() const
{
    if (m_pListCombo == nullptr || m_pListCombo->GetCurSel() < 0)
        return CString();
    const OVSymbolListInfo* pInfo =
        reinterpret_cast<const OVSymbolListInfo*>(m_pListCombo->GetItemData(m_pListCombo->GetCurSel()));
    return pInfo != nullptr ? ListID(*pInfo) : CString();
}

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
        // The entry points into pLists, so that block must live as long as the entry does.
        m_pListCombo->SetItemData(n, (DWORD_PTR)&pLists[i]);
        if (!strKeepID.IsEmpty() && ListID(pLists[i]).CompareNoCase(strKeepID) == 0)
            nKeep = n;
    }
    m_pListCombo->SetCurSel(nKeep);
}

// Reads the lists of kind 1 or 6 into a new block. pLists and nCount refer to the very members
// that FreeMyLists or FreeHoldingLists clears, so without a manager they end as null and 0.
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
    // The chosen ID is copied out before the release, since it is read from a record in the old
    // block.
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
    // Refills the list combo with pointers to the new records. If the kept ID is no longer among
    // them, nothing is selected.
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

// The usual list types offer my lists, holdings and the groups of slot 0; type 4 adds the groups
// of slot 1. For any other type the combo stays empty. The list combo is not touched, so SelectRef
// resets m_nShownKindIndex afterwards.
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
        if (pMgr->GetOVSymbolListCount(6) != 0)
            m_pKindCombo->SetItemData(m_pKindCombo->AddString(LoadText(kHoldingsText)), kHoldingsData);
        const int nSlots = nListType == 4 ? 2 : 1;
        for (int nSlot = 0; nSlot < nSlots; nSlot++)
            for (int i = 0; i < m_nGroupCount[nSlot]; i++)
            {
                GroupInfo& group = m_pGroups[nSlot][i];
                const CString strID = GroupID(group);
                void* hGroup = NULL;
                // Groups without a handle or without sub-groups are left out, so an entry's index
                // does not match its index in m_pGroups; the item data is the only link.
                if (!pMgr->GetGroupHandle(GroupKind(group), strID, &hGroup, 0) || hGroup == NULL ||
                    pMgr->GetGroupCount(GroupKind(group), hGroup) == 0)
                    continue;
                const CString strName = GroupText(group, OVGROUP_NAME, OVGROUP_HASSUBS);
                m_pKindCombo->SetItemData(m_pKindCombo->AddString(strName), (DWORD_PTR)&group);
            }
    }
    // Kept so that LoadGroups can rebuild the same set of kinds after a refresh.
    m_nListType = nListType;
}
