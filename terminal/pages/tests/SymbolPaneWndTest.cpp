// The base of the panes that show one symbol with a watch list: the lock rule, the symbol and list
// messages of the sync group, the step commands' state and the reload of an outdated list, on a
// pane window whose settings and symbol work are recorded.
#include "PageCells.h"
#include "PageTestHost.h"
#include "StockList.h"
#include "SymbolPaneWnd.h"
#include "TestPump.h"
#include "TickModeData.h"
#include "ovStock.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A list whose freshness and resolved reference the test sets.
class CTestStockList : public CStockList
{
public:
    // Fills the list with nSymbols default entries; 0 gives a list that exists but is empty, which
    // the step commands treat like no list. The resolved ID is what the reload test varies to make
    // two lists differ.
    explicit CTestStockList(int nSymbols, const char* pszResolvedID = "")
    {
        std::vector<SymbolInfo> infos((size_t)nSymbols);
        FillFromSymbolInfos(infos.data(), nSymbols);
        m_resolvedRef.Set(CSymbolListRef::kAll, pszResolvedID);
    }
    BOOL IsUpToDate() override { return upToDate; }

    BOOL upToDate = TRUE;
};

// The strings are copies, so a record stays readable after the message that carried the symbol has
// returned.
struct AppliedSymbol
{
    std::string symbol, active;
    BOOL bForce;
};

// Replaces the virtual steps of the base class with recorders and settable answers, so the tests
// see which step the base reaches and what it does with the result.
class CRecordingSymbolPane : public CSymbolPaneWnd
{
public:
    // Ownership of pNextList moves to the pane and the old list is released, so pointers to the
    // old list must not be used afterwards. pNextList is cleared, so a further load without a new
    // one leaves the pane with no list and returns FALSE.
    BOOL LoadSymbolList() override
    {
        ++loads;
        if (m_pList != NULL)
            m_pList->Release();
        m_pList = pNextList;
        pNextList = NULL;
        return m_pList != NULL;
    }
    void MarkPageModified(int nLevel) override { modified.push_back(nLevel); }

    CStockList* List() const { return m_pList; }
    // Takes the list over without releasing the one held before; a caller replacing a list has to
    // release the old one first.
    void HoldList(CStockList* pList) { m_pList = pList; }
    void HoldKey(CStockKey* pKey) { m_pKey = pKey; }
    void ReloadList() { ReloadOutdatedList(); }

    // Mutable because the const GetSymbolSettings hands out a non-const pointer to it.
    mutable CTickModeData settings;
    BOOL bSettings = TRUE;
    BOOL applyResult = TRUE;
    LRESULT takeListResult = 1;
    std::vector<AppliedSymbol> applied;
    // The references the settings took ("-" for none), in order.
    std::vector<std::string> stored;
    std::vector<WPARAM> takenLists;
    std::vector<int> modified;
    CStockList* pNextList = NULL;
    int loads = 0;

protected:
    CModeData* GetSymbolSettings() const override { return bSettings ? &settings : NULL; }
    // The lock counts only while there are settings, so a pane without them is free even if its
    // lock value is set.
    BOOL IsSymbolLocked() const override { return bSettings && settings.GetLockSymbol() != 0; }
    BOOL ApplySymbol(const CString& strSymbol, const CString& strActive, BOOL bForce) override
    {
        applied.push_back({(LPCSTR)strSymbol, (LPCSTR)strActive, bForce});
        return applyResult;
    }
    void StoreWatchList(const CSymbolListRef* pRef) override
    {
        // The text returned by Format lives until the end of this statement, long enough for
        // push_back to copy it.
        stored.push_back(pRef != NULL ? (LPCSTR)pRef->Format() : "-");
    }
    LRESULT OnTakeList(WPARAM wParam) override
    {
        takenLists.push_back(wParam);
        return takeListResult;
    }
};

class SymbolPaneWndTest : public ::testing::Test
{
protected:
    CWnd host;
    // Allocated with new because the pane deletes itself with its window; the fixture must not
    // delete it.
    CRecordingSymbolPane* pPane = NULL;

    void SetUp() override
    {
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), NULL, 0));
        pPane = new CRecordingSymbolPane;
        ASSERT_TRUE(pPane->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &host, 1));
        // This is the symbol a locked pane still accepts, and the active symbol that ApplySymbol
        // is expected to receive.
        pPane->settings.SetActiveSymbol("2330.TW", TRUE, TRUE);
    }
    void TearDown() override
    {
        // The pane deletes itself with its window.
        if (host.m_hWnd != NULL)
            host.DestroyWindow();
        PumpMessages();
    }
    void Lock(BOOL bLock) { pPane->settings.SetLockSymbol(bLock ? 1 : 0); }
};

TEST_F(SymbolPaneWndTest, TheWindowClipsItsChildren)
{
    // SetUp creates the pane with WS_CHILD and WS_VISIBLE only, so the clip style has to come from
    // the pane class itself.
    EXPECT_NE(0u, pPane->GetStyle() & WS_CLIPCHILDREN);
}

TEST_F(SymbolPaneWndTest, ALockedPaneAcceptsOnlyItsOwnSymbol)
{
    // The comparison ignores case ("2330.tw" passes). NULL is accepted by a free pane but refused
    // by a locked one, and the last row shows that a lock without settings does not count.
    const struct
    {
        BOOL bSettings, bLock;
        const char* pszSymbol;
        LRESULT expected;
    } cases[] = {
        {TRUE, FALSE, "2317.TW", 1}, {TRUE, FALSE, NULL, 1},      {TRUE, TRUE, "2330.TW", 1},
        {TRUE, TRUE, "2330.tw", 1},  {TRUE, TRUE, "2317.TW", 0},  {TRUE, TRUE, NULL, 0},
        {TRUE, TRUE, "", 0},         {FALSE, TRUE, "2317.TW", 1},
    };
    for (const auto& c : cases)
    {
        pPane->bSettings = c.bSettings;
        Lock(c.bLock);
        EXPECT_EQ(c.expected, pPane->AcceptSymbol(c.pszSymbol))
            << "settings " << c.bSettings << ", lock " << c.bLock << ", " << (c.pszSymbol ? c.pszSymbol : "(null)");
    }
}

TEST_F(SymbolPaneWndTest, TheSyncGroupsSymbolReachesThePaneUnlessEmptyWithoutSettingsOrLocked)
{
    // Forcing gets past the lock, but not past an empty symbol or missing settings.
    const struct
    {
        UINT nMsg;
        BOOL bSettings, bLock;
        const char* pszSymbol;
        BOOL bApplied;
    } cases[] = {
        {WM_OVK_SHOWSYMBOL, TRUE, FALSE, "2317.TW", TRUE},  {WM_OVK_SHOWSYMBOL, TRUE, TRUE, "2317.TW", FALSE},
        {WM_OVK_SHOWSYMBOL, TRUE, FALSE, "", FALSE},        {WM_OVK_SHOWSYMBOL, TRUE, FALSE, NULL, FALSE},
        {WM_OVK_SHOWSYMBOL, FALSE, FALSE, "2317.TW", FALSE}, {WM_OVK_FORCESYMBOL, TRUE, TRUE, "2317.TW", TRUE},
        {WM_OVK_FORCESYMBOL, TRUE, FALSE, "2317.TW", TRUE}, {WM_OVK_FORCESYMBOL, TRUE, TRUE, "", FALSE},
        {WM_OVK_FORCESYMBOL, FALSE, FALSE, "2317.TW", FALSE},
    };
    for (const auto& c : cases)
    {
        // Cleared per case so that the size check below counts this message alone.
        pPane->applied.clear();
        pPane->bSettings = c.bSettings;
        Lock(c.bLock);
        const LRESULT lResult = pPane->SendMessage(c.nMsg, (WPARAM)c.pszSymbol, 0);
        const std::string what = std::to_string(c.nMsg) + (c.bSettings ? " settings" : " none") +
                                 (c.bLock ? " locked " : " free ") + (c.pszSymbol ? c.pszSymbol : "(null)");
        if (!c.bApplied)
        {
            EXPECT_EQ(0, lResult) << what;
            EXPECT_TRUE(pPane->applied.empty()) << what;
            continue;
        }
        ASSERT_EQ(1u, pPane->applied.size()) << what;
        EXPECT_EQ(c.pszSymbol, pPane->applied[0].symbol) << what;
        // The recording ApplySymbol leaves the settings as they are, so the active symbol remains
        // the one from SetUp in every case.
        EXPECT_EQ("2330.TW", pPane->applied[0].active) << what;
        EXPECT_EQ(c.nMsg == WM_OVK_FORCESYMBOL, pPane->applied[0].bForce != 0) << what;
        EXPECT_EQ(1, lResult) << what;
    }
}

TEST_F(SymbolPaneWndTest, ThePanesOwnAnswerIsTheResultOfShowingTheSymbol)
{
    // A refusing pane is still asked: the three calls in this test give three records, whatever
    // the answer was.
    pPane->applyResult = FALSE;
    EXPECT_EQ(0, pPane->SendMessage(WM_OVK_SHOWSYMBOL, (WPARAM) "2317.TW", 0));
    EXPECT_FALSE(pPane->SetSymbol("2317.TW", TRUE));
    pPane->applyResult = TRUE;
    EXPECT_TRUE(pPane->SetSymbol("2317.TW", FALSE));
    EXPECT_EQ(3u, pPane->applied.size());
}

TEST_F(SymbolPaneWndTest, AForcedSymbolResolvesTheListNameAfterwardsEvenWhenRefused)
{
    Lock(TRUE);
    EXPECT_EQ(1, pPane->SendMessage(WM_OVK_FORCESYMBOL, (WPARAM) "2317.TW", 0));
    // "-" stands for StoreWatchList called with NULL. The empty symbol below is answered with 0
    // and still adds a second "-", so this step does not depend on the symbol being shown.
    EXPECT_EQ(std::vector<std::string>{"-"}, pPane->stored);
    EXPECT_EQ(0, pPane->SendMessage(WM_OVK_FORCESYMBOL, (WPARAM) "", 0));
    EXPECT_EQ((std::vector<std::string>{"-", "-"}), pPane->stored);
    // The plain symbol message leaves the list alone.
    Lock(FALSE);
    pPane->SendMessage(WM_OVK_SHOWSYMBOL, (WPARAM) "1101.TW", 0);
    EXPECT_EQ(2u, pPane->stored.size());
}

TEST_F(SymbolPaneWndTest, TheSyncGroupsListGoesToThePaneWithItsAnswer)
{
    CSymbolListRef ref;
    ref.Set(CSymbolListRef::kAll, "");
    // 7 is neither 0 nor 1, so an answer turned into a plain yes or no on the way would be
    // noticed.
    pPane->takeListResult = 7;
    EXPECT_EQ(7, pPane->SendMessage(WM_OVK_TAKESYMBOLLIST, (WPARAM)&ref, 0));
    EXPECT_EQ(std::vector<WPARAM>{(WPARAM)&ref}, pPane->takenLists);
}

TEST_F(SymbolPaneWndTest, TheSymbolAndListAreTheKeysAndTheHeldOnes)
{
    // The text checks that GetSymbol does not touch its output when the pane has no key.
    CString strSymbol = "unchanged";
    EXPECT_FALSE(pPane->GetSymbol(strSymbol));
    EXPECT_EQ(CString("unchanged"), strSymbol);
    EXPECT_EQ(NULL, pPane->GetSymbolList());

    CStockKey* pKey = new CStockKey;
    ASSERT_TRUE(pKey->Setup("2317.TW", 1, NULL, "test"));
    pPane->HoldKey(pKey);
    EXPECT_TRUE(pPane->GetSymbol(strSymbol));
    EXPECT_EQ(CString("2317.TW"), strSymbol);
    CTestStockList* pList = new CTestStockList(2);
    pPane->HoldList(pList);
    EXPECT_EQ(pList, pPane->GetSymbolList());
    // Both go with the pane.
}

TEST_F(SymbolPaneWndTest, StepCommandsNeedAFreeSymbolAndAListWithSymbols)
{
    // Without settings the handler does not set the state at all (-1), which differs from
    // disabling the command (0).
    const struct
    {
        BOOL bSettings, bLock;
        int nSymbols; // -1: no list
        int expected; // -1: left alone
    } cases[] = {
        {TRUE, FALSE, 2, 1}, {TRUE, TRUE, 2, 0}, {TRUE, FALSE, 0, 0}, {TRUE, FALSE, -1, 0}, {FALSE, FALSE, 2, -1},
    };
    for (const auto& c : cases)
    {
        pPane->bSettings = c.bSettings;
        Lock(c.bLock);
        // HoldList only overwrites the pointer, so the list of the previous case is released here.
        if (CStockList* pOld = pPane->List())
            pOld->Release();
        pPane->HoldList(c.nSymbols >= 0 ? new CTestStockList(c.nSymbols) : NULL);
        for (UINT nID : {6204u, 6205u})
            EXPECT_EQ(c.expected, Probe(pPane, nID).enabled)
                << nID << ": settings " << c.bSettings << ", lock " << c.bLock << ", symbols " << c.nSymbols;
    }
}

TEST_F(SymbolPaneWndTest, AnOutdatedListIsLoadedAgainAndAnotherResolvedListIsStored)
{
    // Up to date or missing: nothing is loaded.
    pPane->ReloadList();
    CTestStockList* pOld = new CTestStockList(2, "A");
    pPane->HoldList(pOld);
    pPane->ReloadList();
    EXPECT_EQ(0, pPane->loads);

    // Outdated, resolving to the same list: loaded, nothing stored.
    pOld->upToDate = FALSE;
    // The reload releases pOld, so from here on the current list is reached through List().
    pPane->pNextList = new CTestStockList(2, "A");
    pPane->ReloadList();
    EXPECT_EQ(1, pPane->loads);
    EXPECT_TRUE(pPane->stored.empty());
    EXPECT_TRUE(pPane->modified.empty());

    // Outdated, resolving to another list: the settings take it and the page is modified.
    static_cast<CTestStockList*>(pPane->List())->upToDate = FALSE;
    CTestStockList* pNew = new CTestStockList(2, "B");
    pPane->pNextList = pNew;
    pPane->ReloadList();
    EXPECT_EQ(2, pPane->loads);
    // The settings get the reference of the new list, "B". pNew can still be read because the pane
    // holds it until the next load.
    EXPECT_EQ(std::vector<std::string>{(LPCSTR)pNew->GetResolvedRef().Format()}, pPane->stored);
    EXPECT_EQ(std::vector<int>{1}, pPane->modified);

    // The load failing or no settings: nothing stored.
    pNew->upToDate = FALSE;
    // pNextList is NULL since the last load, so this one releases pNew and fails, leaving the pane
    // without a list.
    pPane->ReloadList();
    EXPECT_EQ(3, pPane->loads);
    EXPECT_EQ(NULL, pPane->List());
    pPane->HoldList(new CTestStockList(1, "C"));
    static_cast<CTestStockList*>(pPane->List())->upToDate = FALSE;
    pPane->pNextList = new CTestStockList(1, "D");
    // "C" and "D" resolve differently, which would normally be stored. Without settings the list
    // is still loaded, making four loads, but the one stored reference and the one page change
    // from before remain the only ones.
    pPane->bSettings = FALSE;
    pPane->ReloadList();
    EXPECT_EQ(4, pPane->loads);
    EXPECT_EQ(1u, pPane->stored.size());
    EXPECT_EQ(1u, pPane->modified.size());
}

} // namespace
