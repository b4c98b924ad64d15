// The multi-chart kind's pages, opened from a pane frame's menu (8487) over the default pane
// record's multi-chart settings (changed by the test and restored) and the K-line tests' symbol
// input, driven as the user does.
#include "WizardFixture.h"

#include "KnownSymbolInput.h"
#include "MultiChartModeData.h"
#include "MultiChartPages.h"

#include <memory>

namespace {

const UINT kMultiChartCommand = ID_PANE_WIZARD_FIRST + 11;

class MultiChartPagesTest : public WizardFixture
{
protected:
    CKnownSymbolInput input;
    std::unique_ptr<CMultiChartModeData> saved;

    void SetUp() override
    {
        WizardFixture::SetUp();
        saved.reset(new CMultiChartModeData);
        saved->CopyFrom(*Defaults());
        SetSymbolInputResolver(&input);
    }
    void TearDown() override
    {
        SetSymbolInputResolver(NULL);
        Defaults()->CopyFrom(*saved);
        WizardFixture::TearDown();
    }
    static CMultiChartModeData* Defaults()
    {
        return dynamic_cast<CMultiChartModeData*>(GetDefaultPaneRecord().GetModeData(12));
    }
    CMultiChartModeData* Frame() { return dynamic_cast<CMultiChartModeData*>(page.m_pPanes[0]->GetModeData(12)); }
};

// The search button over the symbol shown searches with an empty text; the comparison on with an
// empty field is refused with 43519; off, the stored symbol is kept; a stored line width outside
// 1-5 selects nothing and is saved back as it was.
TEST_F(MultiChartPagesTest, AnEmptyComparisonIsRefusedOnlyWhileOnAndTheStoredOneIsKeptWhenOff)
{
    Defaults()->SetMark(0);
    Defaults()->SetMarkID("2330.TW");
    Defaults()->SetLineWidth(9);
    input.searchAnswer = "TSE.TW";
    Lay({0});
    CString shown, afterSearch;
    int widthSelection = 0;
    std::vector<CString> refusal;
    int activeAfterRefusal = -1;
    CWizardDriver driver({
        [&](HWND hSheet) { Press(hSheet, PSBTN_NEXT); },
        [&](HWND hSheet) {
            HWND hPage = PageWnd(hSheet);
            ASSERT_NE(Page<CMultiChartDisplayPage>(hSheet), nullptr);
            shown = Text(hPage, IDC_WIZ_MULTI_MARKID);
            widthSelection = (int)::SendDlgItemMessage(hPage, IDC_WIZ_MULTI_LINEWIDTH, CB_GETCURSEL, 0, 0);
            input.texts.clear();
            Click(hPage, IDC_WIZ_MULTI_SEARCH);
            afterSearch = Text(hPage, IDC_WIZ_MULTI_MARKID);
            ::CheckDlgButton(hPage, IDC_WIZ_MULTI_MARK, BST_CHECKED);
            Click(hPage, IDC_WIZ_MULTI_MARK);
            ::SetDlgItemTextA(hPage, IDC_WIZ_MULTI_MARKID, "");
            Press(hSheet, PSBTN_FINISH);
        },
        [&](HWND hSheet) {
            refusal = Messages();
            activeAfterRefusal = Sheet(hSheet)->GetActiveIndex();
            HWND hPage = PageWnd(hSheet);
            ::CheckDlgButton(hPage, IDC_WIZ_MULTI_MARK, BST_UNCHECKED);
            Click(hPage, IDC_WIZ_MULTI_MARK);
            Press(hSheet, PSBTN_FINISH);
        },
    });
    view.Frame(0)->SendMessage(WM_COMMAND, kMultiChartCommand, 0);
    EXPECT_FALSE(driver.cancelledByDriver);
    EXPECT_EQ(shown, "2330 台積電");
    EXPECT_EQ(widthSelection, CB_ERR);
    EXPECT_EQ(input.texts, std::vector<std::string>{""});
    EXPECT_EQ(afterSearch, "TSE 加權指數");
    EXPECT_EQ(refusal, std::vector<CString>{LoadResText(43519)});
    EXPECT_EQ(activeAfterRefusal, 2);
    ASSERT_EQ(page.m_pPanes[0]->m_nMode, 12);
    EXPECT_EQ(Frame()->GetMark(), 0);
    EXPECT_EQ(Frame()->GetMarkID(), "2330.TW");
    EXPECT_EQ(Frame()->GetLineWidth(), 9);
}

} // namespace
