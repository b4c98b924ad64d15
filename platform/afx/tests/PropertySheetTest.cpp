// CPropertySheet and CPropertyPage on the system's property sheet: modal runs driven to
// Apply, OK and Cancel, data exchange on page changes, modeless sheets, wizards.
#include "afxwin.h"
#include "afxcmn.h"
#include "afxdlgs.h"
#include "DialogTestResources.h"
#include "DialogTestSupport.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

namespace {

// Private message that CScriptedSheet posts to itself to run its next step.
const UINT WM_APP_STEP = WM_APP + 2;

// One log shared by the pages, in the order their handlers run. It is a static that outlives a
// single test, so SetUp has to clear it.
std::vector<std::string>& Events()
{
    static std::vector<std::string> events;
    return events;
}

class CGeneralPage : public CPropertyPage
{
public:
    CGeneralPage() : CPropertyPage(IDD_DLG_PAGE_GENERAL) {}
    CString m_strName = "商品盤勢";
    int m_nShow = 1;
    int m_nApplies = 0;

    // Serves both directions: pDX decides whether the members fill the controls or the controls
    // are read back into the members.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_PAGE_NAME, m_strName);
        DDX_Check(pDX, IDC_PAGE_SHOW, m_nShow);
    }
    BOOL OnSetActive() override
    {
        Events().push_back("general active");
        return CPropertyPage::OnSetActive();
    }
    // The base call does the saving: it runs the exchange from controls to members and returns
    // FALSE if that fails, which keeps the sheet on this page. The log entry comes first, so a
    // refused leave is logged as well.
    BOOL OnKillActive() override
    {
        Events().push_back("general leave");
        return CPropertyPage::OnKillActive();
    }
    BOOL OnApply() override
    {
        ++m_nApplies;
        Events().push_back("general apply");
        return CPropertyPage::OnApply();
    }
    void OnReset() override { Events().push_back("general reset"); }
};

class CAdvancedPage : public CPropertyPage
{
public:
    // The second id replaces the tab caption from the dialog template with a string resource.
    CAdvancedPage() : CPropertyPage(IDD_DLG_PAGE_ADVANCED, IDS_DLG_PAGE_CAPTION) {}
    int m_nLimit = 100;
    int m_nApplies = 0;
    BOOL m_bRefuseCancel = FALSE;

    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_PAGE_LIMIT, m_nLimit);
        // The range check must directly follow the DDX call for the same control, because a failed
        // check puts the focus on the control exchanged last. 1 and 999 themselves are accepted.
        DDV_MinMaxInt(pDX, m_nLimit, 1, 999);
    }
    BOOL OnApply() override
    {
        ++m_nApplies;
        Events().push_back("advanced apply");
        return CPropertyPage::OnApply();
    }
    // Returning FALSE keeps the sheet open when Cancel is pressed.
    BOOL OnQueryCancel() override { return !m_bRefuseCancel; }
};

// A sheet whose test script runs in steps, each posted after the previous one so that
// the sheet's own posted work (button presses) happens in between.
class CScriptedSheet : public CPropertySheet
{
public:
    CScriptedSheet() : CPropertySheet("選項設定") {}
    std::vector<std::function<void(CScriptedSheet*)>> m_steps;
    size_t m_nNextStep = 0;
    int m_nInitDialog = 0;

    // The first step is posted, not called, so it runs from the message loop after the sheet has
    // finished initializing and its first page exists.
    BOOL OnInitDialog() override
    {
        BOOL bResult = CPropertySheet::OnInitDialog();
        ++m_nInitDialog;
        PostMessage(WM_APP_STEP);
        return bResult;
    }

protected:
    afx_msg LRESULT OnStep(WPARAM, LPARAM)
    {
        if (m_nNextStep < m_steps.size())
        {
            // The index moves on before the step's body runs, so a step message handled while the
            // step is still busy would take the next one. The following message is posted after
            // the step returns and therefore queues behind whatever the step posted, such as a
            // button press. After the last step one more message arrives, finds nothing left and
            // ends the chain.
            m_steps[m_nNextStep++](this);
            PostMessage(WM_APP_STEP);
        }
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CScriptedSheet, CPropertySheet)
    ON_MESSAGE(WM_APP_STEP, OnStep)
END_MESSAGE_MAP()

class DlgPropertySheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Events().clear();
        m_sheet.AddPage(&m_general);
        m_sheet.AddPage(&m_advanced);
    }

    // The sheet is given the addresses of these pages. Members are destroyed in reverse order, so
    // declaring the pages first makes them outlive the sheet.
    CGeneralPage m_general;
    CAdvancedPage m_advanced;
    CScriptedSheet m_sheet;
    DlgMessageBoxCapture m_boxes;
};

} // namespace

TEST_F(DlgPropertySheetTest, ApplyAndOKRunThePagesExchangeAndApply)
{
    // Filled in by the steps while the windows exist and checked after DoModal, when the sheet and
    // its pages have no windows left to ask.
    struct Seen
    {
        CString strCaption, strTab1;
        int nPagesShown = -1, nActiveAfterSwitch = -1;
        CPropertyPage* pActive = NULL;
        int nAppliesAfterApply = -1;
        BOOL bApplyEnabledAfterChange = FALSE;
    } seen;

    m_sheet.m_steps = {
        [&](CScriptedSheet* p) {
            p->GetWindowText(seen.strCaption);
            char buf[32] = {};
            TCITEM item = {};
            item.mask = TCIF_TEXT;
            item.pszText = buf;
            item.cchTextMax = sizeof(buf);
            p->GetTabControl()->GetItem(1, &item);
            seen.strTab1 = buf;
            seen.nPagesShown = p->GetPageCount();
            // The user edits the first page, then turns to the second.
            m_general.SetDlgItemText(IDC_PAGE_NAME, "多圖比較");
            m_general.CheckDlgButton(IDC_PAGE_SHOW, BST_UNCHECKED);
            // Setting control text from code does not mark the page as changed by itself;
            // SetModified is what enables Apply, which the next step looks at.
            m_general.SetModified();
            // Turning the page makes the first one save its controls and creates the window of the
            // second. The controls of m_advanced can be used only from here on.
            p->SetActivePage(1);
            seen.nActiveAfterSwitch = p->GetActiveIndex();
            seen.pActive = p->GetActivePage();
        },
        [&](CScriptedSheet* p) {
            seen.bApplyEnabledAfterChange = ::IsWindowEnabled(::GetDlgItem(p->m_hWnd, ID_APPLY_NOW));
            m_advanced.SetDlgItemText(IDC_PAGE_LIMIT, "250");
            // The press is carried out after this step returns, so its effect is read in the next
            // step.
            p->PressButton(PSBTN_APPLYNOW);
        },
        [&](CScriptedSheet* p) {
            // One apply from each of the two pages gives 2. The OK below applies both again, so
            // each counter ends at 2.
            seen.nAppliesAfterApply = m_general.m_nApplies + m_advanced.m_nApplies;
            m_advanced.SetDlgItemText(IDC_PAGE_LIMIT, "300");
            p->PressButton(PSBTN_OK);
        },
    };
    ASSERT_EQ(IDOK, m_sheet.DoModal());

    EXPECT_EQ(1, m_sheet.m_nInitDialog);
    EXPECT_STREQ("選項設定", seen.strCaption);
    EXPECT_STREQ("選項", seen.strTab1);   // the page's caption from the string table
    EXPECT_EQ(2, seen.nPagesShown);
    EXPECT_EQ(1, seen.nActiveAfterSwitch);
    EXPECT_EQ(&m_advanced, seen.pActive);
    EXPECT_TRUE(seen.bApplyEnabledAfterChange);
    EXPECT_EQ(2, seen.nAppliesAfterApply);

    // Leaving the first page saved it; OK saved the second.
    EXPECT_STREQ("多圖比較", m_general.m_strName);
    EXPECT_EQ(0, m_general.m_nShow);
    EXPECT_EQ(300, m_advanced.m_nLimit);
    EXPECT_EQ(2, m_general.m_nApplies);
    EXPECT_EQ(2, m_advanced.m_nApplies);
    EXPECT_EQ(NULL, m_sheet.m_hWnd);
    EXPECT_EQ(NULL, m_general.m_hWnd);

    // Only the start of the log is compared; what Apply and OK add after it is left open.
    std::vector<std::string> expectedStart = { "general active", "general leave" };
    ASSERT_GE(Events().size(), 2u);
    EXPECT_EQ(expectedStart, std::vector<std::string>(Events().begin(), Events().begin() + 2));
}

TEST_F(DlgPropertySheetTest, InvalidPageKeepsTheUserOnIt)
{
    struct Seen
    {
        int nActiveAfterBadSwitch = -1;
        HWND hFocus = NULL;
        HWND hLimitEdit = NULL;
    } seen;
    // Chosen before the sheet has a window, this sets the page it opens on, so the first page's
    // window is not created in this run.
    m_sheet.SetActivePage(1);
    m_sheet.m_steps = {
        [&](CScriptedSheet* p) {
            m_advanced.SetDlgItemText(IDC_PAGE_LIMIT, "5000");
            p->SetActivePage(0);   // refused: the page's exchange fails
            seen.nActiveAfterBadSwitch = p->GetActiveIndex();
            seen.hFocus = ::GetFocus();
            seen.hLimitEdit = ::GetDlgItem(m_advanced.m_hWnd, IDC_PAGE_LIMIT);
        },
        [&](CScriptedSheet* p) { p->PressButton(PSBTN_OK); },   // refused as well
        [&](CScriptedSheet* p) {
            m_advanced.SetDlgItemText(IDC_PAGE_LIMIT, "12");
            p->PressButton(PSBTN_OK);
        },
    };
    ASSERT_EQ(IDOK, m_sheet.DoModal());
    EXPECT_EQ(1, seen.nActiveAfterBadSwitch);
    EXPECT_EQ(seen.hLimitEdit, seen.hFocus);
    // One box for the refused page change and one for the refused OK, since 5000 was still in the
    // field both times.
    ASSERT_EQ(2u, DlgMessageBoxCapture::Texts().size());
    EXPECT_EQ("請輸入一個介於 1 和 999 之間的整數。", DlgMessageBoxCapture::Texts()[0]);
    EXPECT_EQ(12, m_advanced.m_nLimit);
    // The first page was never shown: only the created page applies.
    EXPECT_EQ(0, m_general.m_nApplies);
    // The refused OK failed in the exchange and did not get as far as OnApply, so only the OK with
    // 12 counts.
    EXPECT_EQ(1, m_advanced.m_nApplies);
    EXPECT_STREQ("商品盤勢", m_general.m_strName);
}

TEST_F(DlgPropertySheetTest, CancelLeavesTheMembers)
{
    m_sheet.m_steps = {
        [&](CScriptedSheet*) { m_general.SetDlgItemText(IDC_PAGE_NAME, "不要"); },
        [&](CScriptedSheet* p) {
            // The flag is changed between two presses: the first Cancel is turned down and leaves
            // the sheet running, which lets the next step allow it.
            m_advanced.m_bRefuseCancel = TRUE;
            p->PressButton(PSBTN_CANCEL);   // refused by the page
        },
        [&](CScriptedSheet* p) {
            m_advanced.m_bRefuseCancel = FALSE;
            p->PressButton(PSBTN_CANCEL);
        },
    };
    EXPECT_EQ(IDCANCEL, m_sheet.DoModal());
    EXPECT_STREQ("商品盤勢", m_general.m_strName);
    EXPECT_EQ(0, m_general.m_nApplies);
    EXPECT_NE(Events().end(), std::find(Events().begin(), Events().end(), "general reset"));
}

TEST_F(DlgPropertySheetTest, EndDialogEndsTheRunWithItsResult)
{
    m_sheet.m_steps = {
        [&](CScriptedSheet* p) { p->EndDialog(4321); },
    };
    EXPECT_EQ(4321, m_sheet.DoModal());
    EXPECT_EQ(NULL, m_sheet.m_hWnd);
}

TEST_F(DlgPropertySheetTest, SheetRunsAgainAfterClosing)
{
    m_sheet.m_steps = { [&](CScriptedSheet* p) { p->PressButton(PSBTN_OK); } };
    EXPECT_EQ(IDOK, m_sheet.DoModal());
    // The index still stands at 1, past the end of the one-step script. Without the reset the
    // second script would not run and nothing would close the sheet.
    m_sheet.m_nNextStep = 0;
    m_sheet.m_steps = { [&](CScriptedSheet* p) {
        m_general.SetDlgItemText(IDC_PAGE_NAME, "第二次");
        p->PressButton(PSBTN_OK);
    } };
    EXPECT_EQ(IDOK, m_sheet.DoModal());
    EXPECT_STREQ("第二次", m_general.m_strName);
    EXPECT_EQ(2, m_sheet.m_nInitDialog);
}

TEST_F(DlgPropertySheetTest, ModelessSheetAddsAndRemovesPages)
{
    ASSERT_TRUE(m_sheet.Create());
    ASSERT_TRUE(::IsWindow(m_sheet.m_hWnd));
    EXPECT_EQ(&m_sheet, CWnd::FromHandlePermanent(m_sheet.m_hWnd));
    // No script is set here, so the step message does nothing; the loop pumps messages until the
    // sheet is initialized and the first page has its window.
    EXPECT_TRUE(DlgPumpUntil([&] { return m_sheet.m_nInitDialog == 1 && m_general.m_hWnd != NULL; }));
    EXPECT_EQ(&m_general, m_sheet.GetActivePage());
    EXPECT_STREQ("商品盤勢", DlgItemText(&m_general, IDC_PAGE_NAME));

    CGeneralPage third;
    m_sheet.AddPage(&third);
    EXPECT_EQ(3, m_sheet.GetPageCount());
    EXPECT_TRUE(m_sheet.SetActivePage(&third));
    EXPECT_EQ(2, m_sheet.GetActiveIndex());
    EXPECT_EQ(&third, m_sheet.GetActivePage());
    m_sheet.SetTitle("新標題");
    CString caption;
    m_sheet.GetWindowText(caption);
    EXPECT_NE(-1, caption.Find("新標題"));

    // The third page is left before it is removed, and removed before the local object goes out of
    // scope, so the sheet keeps no pointer to it.
    m_sheet.SetActivePage(0);
    m_sheet.RemovePage(&third);
    EXPECT_EQ(2, m_sheet.GetPageCount());
    EXPECT_EQ(-1, m_sheet.GetPageIndex(&third));

    // Kept aside because m_sheet no longer holds the handle once the window is destroyed.
    HWND hWnd = m_sheet.m_hWnd;
    m_sheet.DestroyWindow();
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(NULL, m_general.m_hWnd);
}

TEST_F(DlgPropertySheetTest, WizardFinishes)
{
    m_sheet.SetWizardMode();
    EXPECT_TRUE(m_sheet.IsWizard());
    struct Seen
    {
        BOOL bBackEnabled = TRUE;
        CString strFinish;
        int nActiveAfterNext = -1;
    } seen;
    m_sheet.m_steps = {
        [&](CScriptedSheet* p) {
            // The flags are the full set of enabled buttons: naming Next alone disables Back.
            p->SetWizardButtons(PSWIZB_NEXT);
            seen.bBackEnabled = ::IsWindowEnabled(::GetDlgItem(p->m_hWnd, ID_WIZBACK));
            p->PressButton(PSBTN_NEXT);
        },
        [&](CScriptedSheet* p) {
            seen.nActiveAfterNext = p->GetActiveIndex();
            p->SetFinishText("完成");
            seen.strFinish = DlgItemText(p, ID_WIZFINISH);
            p->PressButton(PSBTN_FINISH);
        },
    };
    // A finished wizard reports ID_WIZFINISH where an ordinary sheet reports IDOK.
    EXPECT_EQ(ID_WIZFINISH, m_sheet.DoModal());
    EXPECT_FALSE(seen.bBackEnabled);
    EXPECT_EQ(1, seen.nActiveAfterNext);
    EXPECT_STREQ("完成", seen.strFinish);
}

namespace {

// A one-page wizard whose page may refuse Finish.
class CFinishPage : public CPropertyPage
{
public:
    CFinishPage() : CPropertyPage(IDD_DLG_PAGE_GENERAL) {}
    BOOL m_bAllow = TRUE;
    int m_nAsked = 0;
    // Counts refused requests too; FALSE leaves the wizard open for another try.
    BOOL OnWizardFinish() override
    {
        ++m_nAsked;
        return m_bAllow;
    }
};

} // namespace

TEST(DlgWizardSheetTest, OnePageWizardReportsFinishAndCancel)
{
    // In the second row Finish is refused once and then accepted, so the page is asked twice. In
    // the third the refusal is followed by Cancel, which does not ask, leaving 1.
    struct Case
    {
        bool refuseFirst;   // the page refuses the first Finish
        int lastButton;     // PSBTN_FINISH or PSBTN_CANCEL
        INT_PTR result;
        int asked;
    } cases[] = {
        {false, PSBTN_FINISH, ID_WIZFINISH, 1},
        {true, PSBTN_FINISH, ID_WIZFINISH, 2},
        {true, PSBTN_CANCEL, IDCANCEL, 1},
        {false, PSBTN_CANCEL, IDCANCEL, 0},
    };
    for (const Case& c : cases)
    {
        // A new page and sheet for each row start the counter and step index from zero. The steps
        // capture by reference, which holds because DoModal returns before these locals end.
        CFinishPage page;
        CScriptedSheet sheet;
        sheet.AddPage(&page);
        sheet.SetWizardMode();
        sheet.m_steps.push_back([&](CScriptedSheet* p) { p->SetWizardButtons(PSWIZB_FINISH); });
        if (c.refuseFirst)
            sheet.m_steps.push_back([&](CScriptedSheet* p) {
                page.m_bAllow = FALSE;
                p->PressButton(PSBTN_FINISH);
            });
        sheet.m_steps.push_back([&](CScriptedSheet* p) {
            // Lifts an earlier refusal, so that the last button can end the run.
            page.m_bAllow = TRUE;
            p->PressButton(c.lastButton);
        });
        EXPECT_EQ(c.result, sheet.DoModal()) << c.refuseFirst << c.lastButton;
        EXPECT_EQ(c.asked, page.m_nAsked) << c.refuseFirst << c.lastButton;
        EXPECT_EQ(NULL, sheet.m_hWnd);
    }
}
