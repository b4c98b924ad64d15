// The toolbar's symbol-list combos: the records behind them, their release and the kinds the
// first combo offers.
#include "SymbolListCombo.h"
#include "SymbolListRef.h"

#include "TestFolder.h"
#include "TestQuoteData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two lists, one holding list, groups of kind 1 ("電子" with two sub-groups, "金融" whose only
// sub-group is not delivered yet) and of kind 3 ("期權").
const char kLists[] =
    "[Lists]\n1=L1;自選一;2330.TW,2317.TW\n2=L2;自選二;1101.TW\n"
    "[Holdings]\n1=H1;庫存;2330.TW\n"
    "[Group1]\n1=電子;半導體;2330.TW\n2=電子;面板;2409.TW\n3=金融;銀行;*\n"
    "[Group3]\n1=期權;台指;TXF.TW\n";
// With no [Holdings] section the manager has no holding list to offer.
const char kListsWithoutHoldings[] =
    "[Lists]\n1=L1;自選一;2330.TW\n"
    "[Group1]\n1=電子;半導體;2330.TW\n";

// Returns the texts in display order, so one comparison checks content, order and count together.
std::vector<std::string> Entries(const CXTPControlComboBox& combo)
{
    std::vector<std::string> out;
    for (int i = 0; i < combo.GetCount(); i++)
        out.push_back((LPCTSTR)combo.GetLBText(i));
    return out;
}

// Tests make their CSymbolListCombo as a local, so it is destroyed before the two combos it points
// to. They also start the quote data themselves, because the list text differs between them.
class SymbolListComboTest : public ::testing::Test
{
protected:
    CTestFolder m_folder{"symcombo"};
    // Declared after the folder it is started with, so it is destroyed first.
    CTestQuoteData m_quotes;
    CXTPControlComboBox m_kinds;
    CXTPControlComboBox m_lists;
};

TEST_F(SymbolListComboTest, ANewObjectHoldsNothing)
{
    CSymbolListCombo combo;
    EXPECT_EQ(combo.GetKindCombo(), nullptr);
    EXPECT_EQ(combo.GetListCombo(), nullptr);
    for (int slot = 0; slot < 2; slot++)
    {
        EXPECT_EQ(combo.GetGroups(slot), nullptr);
        EXPECT_EQ(combo.GetSubGroups(slot), nullptr);
        EXPECT_EQ(combo.GetGroupCount(slot), 0);
        EXPECT_EQ(combo.GetSubGroupCount(slot), 0);
    }
    EXPECT_EQ(combo.GetMyLists(), nullptr);
    EXPECT_EQ(combo.GetHoldingLists(), nullptr);
    EXPECT_EQ(combo.GetMyListCount(), 0);
    EXPECT_EQ(combo.GetHoldingListCount(), 0);
    // -1 stands for no kind shown, since 0 is a valid index.
    EXPECT_EQ(combo.GetShownKindIndex(), -1);
    EXPECT_EQ(combo.GetListType(), 0);
}

TEST_F(SymbolListComboTest, InitWithAnEmptyManagerLoadsNothing)
{
    ASSERT_TRUE(m_quotes.Start(m_folder, ""));
    CSymbolListCombo combo;
    // Init succeeds with nothing to load, so TRUE does not mean that there are records.
    EXPECT_TRUE(combo.Init(&m_kinds, &m_lists));
    EXPECT_EQ(combo.GetKindCombo(), &m_kinds);
    EXPECT_EQ(combo.GetListCombo(), &m_lists);
    EXPECT_EQ(combo.GetGroupCount(0) + combo.GetGroupCount(1) + combo.GetMyListCount() + combo.GetHoldingListCount(), 0);
    EXPECT_EQ(m_kinds.GetCount(), 0);
    EXPECT_EQ(combo.GetListType(), 0);
    // FreeAll must also accept an object whose arrays were never filled.
    combo.FreeAll();
}

TEST_F(SymbolListComboTest, InitLoadsTheManagersRecordsAndLeavesTheKindsEmpty)
{
    ASSERT_TRUE(m_quotes.Start(m_folder, kLists));
    COVSymbolListMgr* pMgr = m_quotes->GetSymbolListMgr();
    CSymbolListCombo combo;
    // A leftover entry, which Init has to clear: the count is expected to be 0 further down.
    m_kinds.AddString("old");
    EXPECT_TRUE(combo.Init(&m_kinds, &m_lists));
    // The manager is asked by kind and the combo by slot: kind 1 is in slot 0, kind 3 in slot 1.
    // The three [Group1] lines give two groups, because two of them share the name 電子.
    EXPECT_EQ(combo.GetGroupCount(0), pMgr->GetGroupCount(1, NULL));
    EXPECT_EQ(combo.GetGroupCount(0), 2);
    EXPECT_EQ(combo.GetGroupCount(1), pMgr->GetGroupCount(3, NULL));
    EXPECT_EQ(combo.GetGroupCount(1), 1);
    EXPECT_EQ(combo.GetMyListCount(), pMgr->GetOVSymbolListCount(1));
    EXPECT_EQ(combo.GetMyListCount(), 2);
    EXPECT_EQ(combo.GetHoldingListCount(), 1);
    EXPECT_STREQ(combo.GetMyLists()[1].szID, "L2");
    EXPECT_STREQ(combo.GetHoldingLists()[0].szName, "庫存");
    // A group record is raw bytes, with its name at offset OVGROUP_NAME.
    EXPECT_STREQ(reinterpret_cast<const char*>(combo.GetGroups(1)[0].data + OVGROUP_NAME), "期權");
    // Init only loads records. The kinds wait for FillKinds, which knows the list type, and
    // sub-groups are loaded when a group is chosen or LoadSubGroups is called.
    EXPECT_EQ(m_kinds.GetCount(), 0);
    EXPECT_EQ(combo.GetSubGroupCount(0) + combo.GetSubGroupCount(1), 0);
    EXPECT_EQ(combo.GetShownKindIndex(), -1);

    // FreeAll twice: records gone, combos, shown kind and list type kept.
    combo.FillKinds(1);
    for (int pass = 0; pass < 2; pass++)
    {
        // The second pass works on arrays already released, so the first must have reset their
        // pointers and counts.
        combo.FreeAll();
        EXPECT_EQ(combo.GetGroups(0), nullptr);
        EXPECT_EQ(combo.GetGroups(1), nullptr);
        EXPECT_EQ(combo.GetMyLists(), nullptr);
        EXPECT_EQ(combo.GetHoldingLists(), nullptr);
        EXPECT_EQ(combo.GetGroupCount(0) + combo.GetGroupCount(1) + combo.GetMyListCount() + combo.GetHoldingListCount(), 0);
        EXPECT_EQ(combo.GetKindCombo(), &m_kinds);
        EXPECT_EQ(combo.GetListCombo(), &m_lists);
        // FillKinds offered entries but chose none, so the index kept here is still -1.
        EXPECT_EQ(combo.GetShownKindIndex(), -1);
        EXPECT_EQ(combo.GetListType(), 1);
    }
}

TEST_F(SymbolListComboTest, FillKindsOffersTheKindsOfAListType)
{
    ASSERT_TRUE(m_quotes.Start(m_folder, kLists));
    CSymbolListCombo combo;
    ASSERT_TRUE(combo.Init(&m_kinds, &m_lists));
    // 金融 was loaded too but is not offered, because its only sub-group is not delivered. That puts
    // 電子 at index 2.
    const std::vector<std::string> usual = {"我的商品組合", "我的庫存股", "電子"};
    // The same combo is filled again for each type, so this also shows that a fill replaces the
    // old entries instead of adding to them.
    for (int nType : {1, 5, 8, 10, 11, 12})
    {
        combo.FillKinds(nType);
        EXPECT_EQ(Entries(m_kinds), usual) << nType;
        EXPECT_EQ(combo.GetListType(), nType);
    }
    combo.FillKinds(1);
    // The item data tells the entries apart: 1 for my lists, 6 for holding lists, and for a group
    // the address of its record. Releasing the groups therefore makes such an entry unusable.
    EXPECT_EQ(m_kinds.GetItemData(0), 1u);
    EXPECT_EQ(m_kinds.GetItemData(1), 6u);
    EXPECT_EQ(m_kinds.GetItemData(2), (DWORD_PTR)&combo.GetGroups(0)[0]);
    // type 4 adds the groups of kind 3 after those of kind 1
    combo.FillKinds(4);
    EXPECT_EQ(Entries(m_kinds), (std::vector<std::string>{"我的商品組合", "我的庫存股", "電子", "期權"}));
    // A type without kinds empties the combo but is still remembered as the list type.
    for (int nType : {0, 2, 3, 6})
    {
        combo.FillKinds(nType);
        EXPECT_EQ(m_kinds.GetCount(), 0) << nType;
        EXPECT_EQ(combo.GetListType(), nType);
    }
    combo.FreeAll();
}

// The holding entry is left out, not shown empty, so 電子 moves from index 2 to 1. A kind's index
// therefore has no fixed meaning; the item data has to be asked.
TEST_F(SymbolListComboTest, WithoutHoldingListsTheGroupsFollowMyLists)
{
    ASSERT_TRUE(m_quotes.Start(m_folder, kListsWithoutHoldings));
    CSymbolListCombo combo;
    ASSERT_TRUE(combo.Init(&m_kinds, &m_lists));
    combo.FillKinds(1);
    EXPECT_EQ(Entries(m_kinds), (std::vector<std::string>{"我的商品組合", "電子"}));
    combo.FreeAll();
}

TEST_F(SymbolListComboTest, ReloadingKeepsTheChosenListAndKind)
{
    ASSERT_TRUE(m_quotes.Start(m_folder, kLists));
    CSymbolListCombo combo;
    ASSERT_TRUE(combo.Init(&m_kinds, &m_lists));
    combo.FillKinds(1);
    ASSERT_TRUE(combo.SelectKind(0));
    // my lists shown, the second chosen: a reload keeps it
    ASSERT_TRUE(combo.LoadMyLists(TRUE));
    EXPECT_EQ(Entries(m_lists), (std::vector<std::string>{"自選一", "自選二"}));
    // The choice is made on the combo itself and not through SelectList, so the reload has to find
    // it there.
    m_lists.SetCurSel(1);
    ASSERT_TRUE(combo.LoadMyLists(TRUE));
    EXPECT_EQ(m_lists.GetCurSel(), 1);
    // A reload replaces the array, so the entries must point into the new records.
    EXPECT_EQ(m_lists.GetItemData(1), (DWORD_PTR)&combo.GetMyLists()[1]);
    // the groups reloaded with refresh: kinds filled again for the list type, kind and
    // sub-group kept
    ASSERT_TRUE(combo.SelectKind(2));
    ASSERT_TRUE(combo.SelectList(1));
    // The argument is the group kind, not the slot: kind 1 refills slot 0. Afterwards 電子 is chosen
    // again at index 2 and 面板 at index 1, both pointing to new records.
    ASSERT_TRUE(combo.LoadGroups(1, TRUE));
    EXPECT_EQ(combo.GetListType(), 1);
    EXPECT_EQ(m_kinds.GetCurSel(), 2);
    EXPECT_EQ(m_kinds.GetItemData(2), (DWORD_PTR)&combo.GetGroups(0)[0]);
    EXPECT_EQ(m_lists.GetCurSel(), 1);
    EXPECT_EQ(m_lists.GetItemData(1), (DWORD_PTR)&combo.GetSubGroups(0)[1]);
    // my lists shown: the reload keeps the chosen list
    ASSERT_TRUE(combo.SelectKind(0));
    ASSERT_TRUE(combo.SelectList(1));
    ASSERT_TRUE(combo.LoadGroups(1, TRUE));
    EXPECT_EQ(m_kinds.GetCurSel(), 0);
    EXPECT_EQ(Entries(m_lists), (std::vector<std::string>{"自選一", "自選二"}));
    EXPECT_EQ(m_lists.GetCurSel(), 1);
    combo.FreeAll();
}

TEST_F(SymbolListComboTest, ReleasingOneArrayLeavesTheOthers)
{
    ASSERT_TRUE(m_quotes.Start(m_folder, kLists));
    CSymbolListCombo combo;
    ASSERT_TRUE(combo.Init(&m_kinds, &m_lists));
    // Here the argument is a slot, so 0 releases the kind-1 groups and leaves the one kind-3 group
    // in slot 1.
    combo.FreeGroups(0);
    EXPECT_EQ(combo.GetGroupCount(0), 0);
    EXPECT_EQ(combo.GetGroupCount(1), 1);
    combo.FreeMyLists();
    EXPECT_EQ(combo.GetMyListCount(), 0);
    EXPECT_EQ(combo.GetHoldingListCount(), 1);
    combo.FreeHoldingLists();
    // Releasing twice in a row must be harmless.
    combo.FreeHoldingLists();
    EXPECT_EQ(combo.GetHoldingLists(), nullptr);
    combo.FreeGroups(5);   // no such slot
    EXPECT_EQ(combo.GetGroupCount(1), 1);
    combo.FreeAll();
}

TEST_F(SymbolListComboTest, ChoosingAKindListsItsEntries)
{
    ASSERT_TRUE(m_quotes.Start(m_folder, kLists));
    CSymbolListCombo combo;
    ASSERT_TRUE(combo.Init(&m_kinds, &m_lists));
    combo.FillKinds(1);
    // Choosing a kind fills the list combo and selects its first entry.
    ASSERT_TRUE(combo.SelectKind(0));
    EXPECT_EQ(Entries(m_lists), (std::vector<std::string>{"自選一", "自選二"}));
    EXPECT_EQ(m_lists.GetCurSel(), 0);
    EXPECT_EQ(combo.GetShownKindIndex(), 0);
    ASSERT_TRUE(combo.SelectKind(1));
    EXPECT_EQ(Entries(m_lists), (std::vector<std::string>{"庫存"}));
    EXPECT_EQ(m_lists.GetItemData(0), (DWORD_PTR)&combo.GetHoldingLists()[0]);
    // Choosing a group loads its sub-groups into the group's slot, which was empty until now.
    ASSERT_TRUE(combo.SelectKind(2));
    EXPECT_EQ(Entries(m_lists), (std::vector<std::string>{"半導體", "面板"}));
    EXPECT_EQ(combo.GetSubGroupCount(0), 2);
    EXPECT_EQ(m_lists.GetItemData(1), (DWORD_PTR)&combo.GetSubGroups(0)[1]);
    EXPECT_EQ(combo.GetShownKindIndex(), 2);
    // Three kinds are offered, so 0 to 2 are valid. An index outside that range is refused and the
    // chosen kind stays at 2; SelectList(2) fails likewise, as there are only two sub-groups.
    EXPECT_FALSE(combo.SelectKind(3));
    EXPECT_FALSE(combo.SelectKind(-1));
    EXPECT_FALSE(combo.SelectList(2));
    EXPECT_EQ(m_kinds.GetCurSel(), 2);

    // the same kind again: the chosen sub-group stays unless forced; the list combo is ignored
    ASSERT_TRUE(combo.SelectList(1));
    EXPECT_TRUE(combo.OnKindChanged(&m_kinds, FALSE));
    EXPECT_EQ(m_lists.GetCurSel(), 1);
    EXPECT_TRUE(combo.OnKindChanged(&m_lists, TRUE));
    EXPECT_EQ(m_lists.GetCurSel(), 1);
    // Forcing fills the list combo again, and a fill selects the first entry, so the choice goes
    // from 1 back to 0.
    EXPECT_TRUE(combo.OnKindChanged(&m_kinds, TRUE));
    EXPECT_EQ(m_lists.GetCurSel(), 0);
    // no kind chosen: the list combo is empty
    m_kinds.SetCurSel(-1);
    // The shown kind is still 2 while the combo now says -1, so the change is acted on even
    // without force.
    EXPECT_TRUE(combo.OnKindChanged(&m_kinds, FALSE));
    EXPECT_EQ(m_lists.GetCount(), 0);
    EXPECT_EQ(combo.GetShownKindIndex(), -1);
    combo.FreeAll();
}

TEST_F(SymbolListComboTest, TheCurrentReferenceNamesWhatIsShown)
{
    ASSERT_TRUE(m_quotes.Start(m_folder, kLists));
    CSymbolListCombo combo;
    ASSERT_TRUE(combo.Init(&m_kinds, &m_lists));
    // List type 4 is used because it also offers the kind-3 groups: index 0 is my lists, 1 the
    // holding lists, 2 電子 and 3 期權.
    combo.FillKinds(4);
    // The reference type is 1 for my lists, 6 for holding lists, 2 for a kind-1 group and 3 for a
    // kind-3 group. A group's ID joins group and sub-group with a comma. In the last row nothing
    // is chosen in the list combo, which gives type 1 and an empty ID although a group is shown.
    struct Case
    {
        int nKind;
        int nList;
        int nType;
        const char* pszID;
    } cases[] = {
        {0, 1, 1, "L2"}, {1, 0, 6, "H1"}, {2, 1, 2, "電子,面板"}, {3, 0, 3, "期權,台指"}, {2, -1, 1, ""},
    };
    for (const Case& c : cases)
    {
        ASSERT_TRUE(combo.SelectKind(c.nKind));
        m_lists.SetCurSel(c.nList);
        CSymbolListRef ref;
        // Old values are put in first, so a call that left the reference untouched would fail,
        // above all in the row expecting an empty ID.
        ref.Set(9, "old");
        combo.GetCurrentRef(ref);
        EXPECT_EQ(ref.m_nType, c.nType) << c.nKind << "/" << c.nList;
        EXPECT_STREQ((LPCTSTR)ref.m_strID, c.pszID) << c.nKind << "/" << c.nList;
    }
    combo.FreeAll();
}

TEST_F(SymbolListComboTest, SelectingAReferenceChoosesKindAndList)
{
    // The added [Default] section names L2, which is what a reference of type 0 resolves to: kind
    // 0, list index 1.
    ASSERT_TRUE(m_quotes.Start(m_folder, (std::string(kLists) + "[Default]\nID=L2\n").c_str()));
    CSymbolListCombo combo;
    ASSERT_TRUE(combo.Init(&m_kinds, &m_lists));
    // In the expected indexes -1 means nothing chosen. For the ID "gone" the kind is still chosen
    // and only the list is not. The result is 0 there as well, so it does not tell whether the
    // reference was found.
    struct Case
    {
        int nListType;
        int nType;
        const char* pszID;
        int nResult;
        int nKind;
        int nList;
    } cases[] = {
        {1, 0, "", 0, 0, 1},            // the default list
        {1, 1, "l2", 0, 0, 1},          // IDs compared ignoring case
        {1, 4, "L1", 0, 0, 0},
        {1, 1, "gone", 0, 0, -1},
        {1, 6, "h1", 0, 1, 0},
        {1, 2, "電子,面板", 0, 2, 1},
        {4, 3, "期權,台指", 0, 3, 0},
        {1, 2, "金融,銀行", 0, -1, -1},  // not offered: no kind
        {1, 3, "期權,台指", 0, -1, -1},  // kind-3 groups only for list type 4
    };
    for (const Case& c : cases)
    {
        CSymbolListRef ref;
        ref.Set(c.nType, c.pszID);
        // Emptied so that a choice left by the previous row cannot satisfy this one.
        m_lists.ResetContent();
        EXPECT_EQ(combo.SelectRef(c.nListType, &ref), c.nResult) << c.nType << " " << c.pszID;
        EXPECT_EQ(combo.GetListType(), c.nListType);
        EXPECT_EQ(m_kinds.GetCurSel(), c.nKind) << c.nType << " " << c.pszID;
        if (c.nKind >= 0)
        {
            EXPECT_EQ(m_lists.GetCurSel(), c.nList) << c.nType << " " << c.pszID;
        }
    }
    // no reference: nothing chosen; unknown types answer the type minus 6 and choose nothing
    ASSERT_TRUE(combo.SelectKind(0));
    EXPECT_EQ(combo.SelectRef(1, nullptr), 0);
    EXPECT_EQ(m_kinds.GetCurSel(), -1);
    EXPECT_EQ(m_lists.GetCurSel(), -1);
    for (int nType : {5, 9})
    {
        CSymbolListRef ref;
        ref.Set(nType, "x");
        // Type 5 answers -1 and type 9 answers 3, so a caller has to compare with 0 and not test
        // the sign.
        EXPECT_EQ(combo.SelectRef(1, &ref), nType - 6);
        EXPECT_EQ(m_kinds.GetCurSel(), -1);
    }
    combo.FreeAll();
}

TEST_F(SymbolListComboTest, SubGroupsReloadKeepingTheChosenOne)
{
    ASSERT_TRUE(m_quotes.Start(m_folder, kLists));
    CSymbolListCombo combo;
    ASSERT_TRUE(combo.Init(&m_kinds, &m_lists));
    // a group whose sub-group is not delivered yet, or an unknown one, has no handle
    EXPECT_FALSE(combo.LoadSubGroups(1, "金融", FALSE));
    EXPECT_FALSE(combo.LoadSubGroups(1, "無此", FALSE));
    // This works before any kind is offered or chosen; kind 3 goes to slot 1.
    EXPECT_TRUE(combo.LoadSubGroups(3, "期權", FALSE));
    EXPECT_EQ(combo.GetSubGroupCount(1), 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(combo.GetSubGroups(1)[0].data + OVGROUP_NAME), "台指");

    CSymbolListRef ref;
    ref.Set(2, "電子,面板");
    ASSERT_EQ(combo.SelectRef(1, &ref), 0);
    ASSERT_EQ(m_lists.GetCurSel(), 1);
    // With TRUE the sub-group is selected again after the reload. The entry at index 1 then points
    // into the new array, not the released one.
    EXPECT_TRUE(combo.LoadSubGroups(1, "電子", TRUE));
    EXPECT_EQ(m_kinds.GetCurSel(), 2);
    EXPECT_EQ(m_lists.GetCurSel(), 1);
    EXPECT_EQ(m_lists.GetItemData(1), (DWORD_PTR)&combo.GetSubGroups(0)[1]);
    // without reselect the list combo no longer points at the released sub-groups
    EXPECT_TRUE(combo.LoadSubGroups(1, "電子", FALSE));
    EXPECT_EQ(m_lists.GetCount(), 0);
    // my lists shown: reloading a group's sub-groups leaves them alone
    ASSERT_TRUE(combo.SelectKind(0));
    ASSERT_TRUE(combo.SelectList(1));
    // The list combo shows my lists, which do not depend on the reloaded records, so asking for
    // reselection must not disturb it.
    EXPECT_TRUE(combo.LoadSubGroups(1, "電子", TRUE));
    EXPECT_EQ(m_kinds.GetCurSel(), 0);
    EXPECT_EQ(m_lists.GetCurSel(), 1);
    combo.FreeAll();
}

TEST_F(SymbolListComboTest, GroupsReloadedWithoutRefreshLeaveNoKindOnReleasedRecords)
{
    ASSERT_TRUE(m_quotes.Start(m_folder, kLists));
    CSymbolListCombo combo;
    ASSERT_TRUE(combo.Init(&m_kinds, &m_lists));
    combo.FillKinds(1);
    ASSERT_TRUE(combo.SelectKind(0));
    // the kind-3 groups are not offered for list type 1: the combos stay
    ASSERT_TRUE(combo.LoadGroups(3, FALSE));
    EXPECT_EQ(m_kinds.GetCount(), 3);
    EXPECT_EQ(m_lists.GetCount(), 2);
    // The 電子 entry held the address of a record that this call releases. Without a refresh both
    // combos are emptied and the shown kind goes back to -1.
    ASSERT_TRUE(combo.LoadGroups(1, FALSE));
    EXPECT_EQ(m_kinds.GetCount(), 0);
    EXPECT_EQ(m_lists.GetCount(), 0);
    EXPECT_EQ(combo.GetShownKindIndex(), -1);
    combo.FreeAll();
}

} // namespace
