// The toolbars' list selectors in a main frame: they stay usable through the idle pass, a kind
// or a list chosen on one bar is chosen on every bar, and the apply button hands the chosen list
// to the active view.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <XTPCommandBars.h>
#include <XTPControlComboBox.h>

#include "MainFrame.h"
#include "OVToolBar.h"
#include "PageCells.h"
#include "SymbolListCombo.h"
#include "TestFolder.h"
#include "TradeWindowStage.h"

#include <vector>

namespace {

const char kTradeView[] = "<TradeView><GroupDocs InitDoc=\"500\"><GroupDoc ID=\"500\" Description=\"A\"/></GroupDocs>"
                          "<TradeMenu/></TradeView>";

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

} // namespace
