// The toolbars' list selectors in a main frame: they stay usable through the idle pass, a kind
// or a list chosen on one bar is chosen on every bar, the apply button hands the chosen list
// to the active view, and changed lists and groups reach every bar's selector.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <XTPCommandBars.h>
#include <XTPControlComboBox.h>

#include "MainFrame.h"
#include "OVToolBar.h"
#include "PageCells.h"
#include "SymbolListCombo.h"
#include "TestFolder.h"
#include "TestQuoteData.h"
#include "MainFrameRouting.h"
#include "TradeWindowStage.h"

#include <string>
#include <vector>

namespace {

const char kTradeView[] = "<KWConfig><GroupDocs InitDoc=\"500\"><GroupDoc ID=\"500\" Description=\"A\"/></GroupDocs>"
                          "<TradeMenu/></KWConfig>";

// The windows that received WM_OVK_TAKESYMBOLLIST with a reference, while recording.
std::vector<HWND> g_listTargets;
LRESULT CALLBACK RecordListMessages(int nCode, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* p = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (nCode >= 0 && p->message == WM_OVK_TAKESYMBOLLIST && p->wParam != 0)
        g_listTargets.push_back(p->hwnd);
    return ::CallNextHookEx(NULL, nCode, wParam, lParam);
}

class SymbolListBarsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = m_stage.MakeFrame();
        ASSERT_NE(nullptr, m_pFrame);
        CXTPCommandBars* pBars = m_pFrame->GetCommandBars();
        m_pFirst = dynamic_cast<COVToolBar*>(pBars->GetToolBar(6993));
        ASSERT_NE(nullptr, m_pFirst);
        ASSERT_NE(nullptr, m_pFirst->GetSymbolListPicker());
        // A second bar with a selector of its own.
        m_pSecond = static_cast<COVToolBar*>(pBars->Add("second", xtpBarTop, RUNTIME_CLASS(COVToolBar)));
        ASSERT_NE(nullptr, m_pSecond);
        m_pSecond->SetBarID(6997);
        ASSERT_TRUE(m_pSecond->LoadToolBar(6993, FALSE));
        m_pSecond->RemoveGroupPlaceholders();
        ASSERT_NE(nullptr, m_pSecond->GetSymbolListPicker());
    }
    static CXTPControlComboBox* Combo(COVToolBar* pBar, int nID)
    {
        return dynamic_cast<CXTPControlComboBox*>(pBar->GetControls()->FindControl(nID));
    }
    CTestAppRegistry m_registry;
    CTradeWindowStage m_stage{kTradeView};
    CMainFrame* m_pFrame = nullptr;
    COVToolBar* m_pFirst = nullptr;
    COVToolBar* m_pSecond = nullptr;
};

TEST_F(SymbolListBarsTest, TheSelectorsStayUsableThroughTheIdlePass)
{
    for (int pass = 0; pass < 2; ++pass)
    {
        m_pFirst->OnUpdateCmdUI(m_pFrame);
        for (int nID : {ID_SYMBOLLIST_KIND, ID_SYMBOLLIST_LIST, ID_SYMBOLLIST_APPLY})
            EXPECT_TRUE(m_pFirst->GetControls()->FindControl(nID)->GetEnabled()) << nID << " pass " << pass;
    }
}

TEST_F(SymbolListBarsTest, AKindOrAListChosenOnOneBarIsChosenOnEveryBar)
{
    CXTPControlComboBox* pKinds = Combo(m_pFirst, ID_SYMBOLLIST_KIND);
    CXTPControlComboBox* pOtherKinds = Combo(m_pSecond, ID_SYMBOLLIST_KIND);
    ASSERT_NE(nullptr, pKinds);
    ASSERT_NE(nullptr, pOtherKinds);
    // Two kinds on both bars (no list service here).
    for (CXTPControlComboBox* pCombo : {pKinds, pOtherKinds})
    {
        pCombo->ResetContent();
        pCombo->AddString("甲");
        pCombo->AddString("乙");
        pCombo->SetCurSel(0);
    }
    pKinds->SetCurSel(1);
    pKinds->NotifyExecute(CBN_XTP_EXECUTE);
    EXPECT_EQ(1, pKinds->GetCurSel());
    EXPECT_EQ(1, pOtherKinds->GetCurSel());

    CXTPControlComboBox* pLists = Combo(m_pFirst, ID_SYMBOLLIST_LIST);
    CXTPControlComboBox* pOtherLists = Combo(m_pSecond, ID_SYMBOLLIST_LIST);
    for (CXTPControlComboBox* pCombo : {pLists, pOtherLists})
    {
        pCombo->ResetContent();
        pCombo->AddString("a");
        pCombo->AddString("b");
        pCombo->SetCurSel(0);
    }
    pOtherLists->SetCurSel(1);
    pOtherLists->NotifyExecute(CBN_XTP_EXECUTE);
    EXPECT_EQ(1, pLists->GetCurSel());
    EXPECT_EQ(1, pOtherLists->GetCurSel());
}

TEST_F(SymbolListBarsTest, TheApplyButtonHandsTheChosenListToTheActiveView)
{
    CView* pView = m_pFrame->GetActivePageView();
    ASSERT_NE(nullptr, pView);
    CXTPControl* pApply = m_pFirst->GetControls()->FindControl(ID_SYMBOLLIST_APPLY);
    ASSERT_NE(nullptr, pApply);
    g_listTargets.clear();
    HHOOK hHook = ::SetWindowsHookEx(WH_CALLWNDPROC, RecordListMessages, NULL, ::GetCurrentThreadId());
    ASSERT_NE((HHOOK)NULL, hHook);
    pApply->OnExecute();
    m_pSecond->GetControls()->FindControl(ID_SYMBOLLIST_APPLY)->OnExecute();
    ::UnhookWindowsHookEx(hHook);
    ASSERT_EQ(2u, g_listTargets.size());
    EXPECT_EQ(pView->GetSafeHwnd(), g_listTargets[0]);
    EXPECT_EQ(pView->GetSafeHwnd(), g_listTargets[1]);
    // A toolbar the frame does not hold hands nothing on.
    EXPECT_EQ(0, m_pFrame->SendMessage(WM_OVK_APPLYSYMBOLLIST, 0, 0));
}

// A frame whose bars' selectors read a symbol-list manager: my lists and the groups of kind 1.
class SymbolListPickersTest : public testing::Test
{
protected:
    typedef std::vector<std::string> Texts;
    void SetUp() override
    {
        ASSERT_TRUE(m_quotes.Start(m_folder, "[Lists]\n1=L1;自選一;2330.TW\n2=L2;自選二;1101.TW\n"
                                             "[Group1]\n1=電子;半導體;2330.TW\n"));
        m_pFrame = m_stage.MakeFrame();
        ASSERT_NE(nullptr, m_pFrame);
        CXTPCommandBars* pBars = m_pFrame->GetCommandBars();
        m_bars[0] = dynamic_cast<COVToolBar*>(pBars->GetToolBar(6993));
        ASSERT_NE(nullptr, m_bars[0]);
        m_bars[1] = static_cast<COVToolBar*>(pBars->Add("second", xtpBarTop, RUNTIME_CLASS(COVToolBar)));
        ASSERT_NE(nullptr, m_bars[1]);
        m_bars[1]->SetBarID(6997);
        ASSERT_TRUE(m_bars[1]->LoadToolBar(6993, FALSE));
        m_bars[1]->RemoveGroupPlaceholders();
        // Both show my lists, the second one chosen.
        for (COVToolBar* pBar : m_bars)
        {
            CSymbolListCombo* pPicker = pBar->GetSymbolListPicker();
            ASSERT_NE(nullptr, pPicker);
            pPicker->FillKinds(1);
            ASSERT_TRUE(pPicker->SelectKind(0));
            ASSERT_TRUE(pPicker->SelectList(1));
            ASSERT_EQ((Texts{"我的商品組合", "電子"}), Entries(pPicker->GetKindCombo()));
            ASSERT_EQ((Texts{"自選一", "自選二"}), Entries(pPicker->GetListCombo()));
        }
    }
    static Texts Entries(CXTPControlComboBox* pCombo)
    {
        Texts out;
        for (int i = 0; i < pCombo->GetCount(); i++)
            out.push_back((LPCTSTR)pCombo->GetLBText(i));
        return out;
    }
    // The symbol-list file changes as the service delivers new lists.
    void Deliver(const char* pszLists)
    {
        ASSERT_TRUE(m_folder.Write("SymbolList.ini", pszLists));
        m_quotes->GetSymbolListMgr()->UpdateOVSymbolList();
        m_quotes->GetSymbolListMgr()->UpdateGroup(1, "");
    }
    CTestFolder m_folder{"barpickers"};
    CTestQuoteData m_quotes;
    CTestAppRegistry m_registry;
    CTradeWindowStage m_stage{kTradeView};
    CMainFrame* m_pFrame = nullptr;
    COVToolBar* m_bars[2] = {};
};

// The login service's type 4: every bar lists the new lists, keeping the chosen one.
TEST_F(SymbolListPickersTest, NewListsReachEveryBarKeepingTheChosenList)
{
    Deliver("[Lists]\n1=L0;自選零;2317.TW\n2=L1;自選一;2330.TW\n3=L2;自選二;1101.TW\n"
            "[Group1]\n1=電子;半導體;2330.TW\n");
    std::vector<BYTE> rec(CMainFrame::LoginNotifySize, 0);
    const INT32 nType = 4;
    memcpy(&rec[CMainFrame::LoginNotifyTypeOffset], &nType, 4);
    m_pFrame->SendMessage(WM_OVK_LOGINNOTIFY, LOGIN_NOTIFY_APP, (LPARAM)rec.data());
    for (COVToolBar* pBar : m_bars)
    {
        CSymbolListCombo* pPicker = pBar->GetSymbolListPicker();
        EXPECT_EQ((Texts{"自選零", "自選一", "自選二"}), Entries(pPicker->GetListCombo()));
        EXPECT_EQ(2, pPicker->GetListCombo()->GetCurSel());
    }
}

// The market data's codes 13 and 14 of list kinds 1 and 3: every bar lists the new groups and
// the holding lists, keeping what it shows; other kinds leave the bars as they are.
TEST_F(SymbolListPickersTest, ChangedGroupsReachEveryBarKeepingWhatItShows)
{
    const char kNew[] = "[Lists]\n1=L1;自選一;2330.TW\n2=L2;自選二;1101.TW\n[Holdings]\n1=H1;庫存;2330.TW\n"
                        "[Group1]\n1=電子;半導體;2330.TW\n2=金融;銀行;2881.TW\n";
    Deliver(kNew);
    BYTE rec[80] = {};
    const INT16 nOther = 2;
    memcpy(rec, &nOther, 2);
    m_pFrame->SendMessage(KN_NOTIFY_MESSAGE, 13, (LPARAM)rec);
    for (COVToolBar* pBar : m_bars)
        EXPECT_EQ((Texts{"我的商品組合", "電子"}), Entries(pBar->GetSymbolListPicker()->GetKindCombo()));
    for (WPARAM nCode : {13, 14})
    {
        for (INT16 nKind : {1, 3})
        {
            SCOPED_TRACE(testing::Message() << nCode << " " << nKind);
            memcpy(rec, &nKind, 2);
            strcpy((char*)rec + 2, "金融,銀行");
            m_pFrame->SendMessage(KN_NOTIFY_MESSAGE, nCode, (LPARAM)rec);
            for (COVToolBar* pBar : m_bars)
            {
                CSymbolListCombo* pPicker = pBar->GetSymbolListPicker();
                EXPECT_EQ((Texts{"我的商品組合", "我的庫存股", "電子", "金融"}), Entries(pPicker->GetKindCombo()));
                EXPECT_EQ(0, pPicker->GetKindCombo()->GetCurSel());
                EXPECT_EQ((Texts{"自選一", "自選二"}), Entries(pPicker->GetListCombo()));
                EXPECT_EQ(1, pPicker->GetListCombo()->GetCurSel());
            }
            // Taken back for the next case.
            Deliver("[Lists]\n1=L1;自選一;2330.TW\n2=L2;自選二;1101.TW\n[Group1]\n1=電子;半導體;2330.TW\n");
            for (COVToolBar* pBar : m_bars)
                pBar->GetSymbolListPicker()->LoadGroups(1, TRUE);
            Deliver(kNew);
        }
    }
}

} // namespace
