#pragma once
// CSymbolListCombo: the symbol-list picker of the toolbars. It drives two kit combo boxes: the
// kind combo ("我的商品組合", "我的庫存股" when holding lists exist, the groups that have
// sub-groups) and the list combo, and owns the records of the symbol-list manager that their
// entries point at. Its owner calls FreeAll before deleting it.
#include <XTPControls.h>
#include <ovSymbol.h>

class COVSymbolListMgr;
class CSymbolListRef;

class CSymbolListCombo
{
public:
    CSymbolListCombo();

    // Binds the combos and loads every record set; the kind combo is left empty. TRUE.
    BOOL Init(CXTPControlComboBox* pKindCombo, CXTPControlComboBox* pListCombo);
    // Releases the six record arrays; the combos, shown kind and list type stay.
    void FreeAll();
    void FreeGroups(int nSlot);
    void FreeSubGroups(int nSlot);
    void FreeMyLists();
    void FreeHoldingLists();

    // The groups of a group kind into slot 0 (kind 1) or 1; with bRefresh the combos are
    // refilled for the list type and the kind shown before is chosen again.
    BOOL LoadGroups(int nGroupKind, BOOL bRefresh);
    // The headers of the user's lists (kind 1) or holding lists (kind 6); with bKeepSelection
    // and that kind shown, the list combo is refilled keeping the chosen list.
    BOOL LoadMyLists(BOOL bKeepSelection);
    BOOL LoadHoldingLists(BOOL bKeepSelection);
    // Empties the kind combo and, for list types 1, 5, 8, 10, 11, 12 (and 4), adds the kinds.
    void FillKinds(int nListType);
    // The sub-groups of one group (group kind 1 into slot 0, else slot 1). With bReselect and
    // the current reference naming this group, its kind and sub-group are chosen again.
    // FALSE when the group has no handle (not delivered yet) or reading fails.
    BOOL LoadSubGroups(int nGroupKind, const CString& strGroupID, BOOL bReselect);

    // The kind combo's choice changed: the list combo lists my lists, the holding lists or the
    // chosen group's sub-groups and its first entry is chosen. Unchanged choice: nothing
    // unless bForce. Other combos are ignored. TRUE.
    BOOL OnKindChanged(CXTPControlComboBox* pCombo, BOOL bForce);
    // The reference of what the combos show: 1 (my list), 6 (holding list), 2 or 3 (group of
    // kind 1 or 3, "group,sub-group"). Left as it is for a group of another kind.
    void GetCurrentRef(CSymbolListRef& ref);
    // Fills the kinds for a list type and chooses the entries of a reference (null: none).
    // 0; for an unknown reference type the type minus 6, nothing chosen.
    int SelectRef(int nListType, const CSymbolListRef* pRef);
    // Choose an entry by index; FALSE when the combo has no such entry.
    BOOL SelectKind(int nIndex);
    BOOL SelectList(int nIndex);

    CXTPControlComboBox* GetKindCombo() const { return m_pKindCombo; }
    CXTPControlComboBox* GetListCombo() const { return m_pListCombo; }
    const GroupInfo* GetGroups(int nSlot) const { return m_pGroups[nSlot]; }
    int GetGroupCount(int nSlot) const { return m_nGroupCount[nSlot]; }
    const GroupInfo* GetSubGroups(int nSlot) const { return m_pSubGroups[nSlot]; }
    int GetSubGroupCount(int nSlot) const { return m_nSubGroupCount[nSlot]; }
    const OVSymbolListInfo* GetMyLists() const { return m_pMyLists; }
    int GetMyListCount() const { return m_nMyListCount; }
    const OVSymbolListInfo* GetHoldingLists() const { return m_pHoldingLists; }
    int GetHoldingListCount() const { return m_nHoldingListCount; }
    int GetShownKindIndex() const { return m_nShownKindIndex; }
    int GetListType() const { return m_nListType; }

private:
    static COVSymbolListMgr* GetListMgr();
    // Fills the list combo with the headers of one kind, choosing the one with strKeepID.
    void FillLists(const OVSymbolListInfo* pLists, int nCount, const CString& strKeepID);
    // The ID of the list chosen in the list combo; empty when none.
    CString GetChosenListID() const;
    // Chooses the list whose ID is strID in the list combo; none when no ID matches.
    void ChooseListByID(const CString& strID);
    // Chooses the group "group,sub-group" of a group kind and its sub-group.
    void SelectGroupRef(int nGroupKind, const CString& strText);
    BOOL LoadLists(int nListKind, BOOL bKeepSelection, OVSymbolListInfo*& pLists, int& nCount);

    CXTPControlComboBox* m_pKindCombo;
    CXTPControlComboBox* m_pListCombo;
    GroupInfo* m_pGroups[2];
    GroupInfo* m_pSubGroups[2];
    OVSymbolListInfo* m_pMyLists;
    OVSymbolListInfo* m_pHoldingLists;
    int m_nGroupCount[2];
    int m_nSubGroupCount[2];
    int m_nMyListCount;
    int m_nHoldingListCount;
    int m_nShownKindIndex;
    int m_nListType;
};
