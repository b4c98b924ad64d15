// A sheet over its own working copy: one modal hook per sheet class, the copy taken back only
// on OK, default-value buttons that do nothing over data of no mode, and a real modal run in
// which OK keeps the sheet open while a page refuses its values.
#include "ModeSheetTestPages.h"

#include "ModalScript.h"
#include "ovCommon.h"

#include <gtest/gtest.h>

namespace {

struct CCount
{
    int n = 0;
    void CopyFrom(const CCount& src) { n = src.n; }
};

class CSheetA : public CModeSheetOf<CSheetA, CCount>
{
public:
    explicit CSheetA(CWnd* pParent) : CModeSheetOf("", pParent, 4), m_page("一般(&G)", "商品組合:") { AddPage(&m_page); }
    CTestModePage m_page;
};

class CSheetB : public CModeSheetOf<CSheetB, CCount>
{
public:
    explicit CSheetB(CWnd* pParent) : CModeSheetOf("", pParent, 4), m_page("欄位(&F)", "欄數:") { AddPage(&m_page); }
    CTestModePage m_page;
};

int g_aRuns = 0, g_bRuns = 0;
INT_PTR AnswerA(CSheetA& sheet)
{
    ++g_aRuns;
    sheet.GetData().n += 10;
    return IDOK;
}
INT_PTR CancelA(CSheetA& sheet)
{
    ++g_aRuns;
    sheet.GetData().n = -1;
    return IDCANCEL;
}
INT_PTR AnswerB(CSheetB& sheet)
{
    ++g_bRuns;
    sheet.GetData().n += 100;
    return IDOK;
}

class ModeSheetOf : public testing::Test
{
protected:
    void SetUp() override
    {
        g_aRuns = g_bRuns = 0;
        ovClearMessageLog();
    }
    void TearDown() override
    {
        CSheetA::SetModalHook(NULL);
        CSheetB::SetModalHook(NULL);
    }
};

} // namespace

TEST_F(ModeSheetOf, EachSheetClassHasItsOwnHookAndOnlyOKTakesTheCopyBack)
{
    EXPECT_EQ(NULL, CSheetA::SetModalHook(AnswerA));
    EXPECT_EQ(NULL, CSheetB::SetModalHook(AnswerB)) << "B's hook is not A's";
    CCount copy;
    copy.n = 1;
    EXPECT_TRUE((RunModeSheetOnCopy<CSheetA>(NULL, copy)));
    EXPECT_EQ(11, copy.n);
    EXPECT_TRUE((RunModeSheetOnCopy<CSheetB>(NULL, copy)));
    EXPECT_EQ(111, copy.n);
    EXPECT_EQ(1, g_aRuns);
    EXPECT_EQ(1, g_bRuns);

    EXPECT_EQ(&AnswerA, CSheetA::SetModalHook(CancelA));
    EXPECT_FALSE((RunModeSheetOnCopy<CSheetA>(NULL, copy)));
    EXPECT_EQ(111, copy.n) << "Cancel leaves the copy";
    EXPECT_EQ(2, g_aRuns);
    EXPECT_EQ(1, g_bRuns);
}

// Over data that is not a mode's settings the default-value buttons do nothing.
TEST_F(ModeSheetOf, OverDataOfNoModeTheDefaultButtonsDoNothing)
{
    CSheetA sheet(NULL);
    sheet.GetData().n = 5;
    EXPECT_FALSE(sheet.OnUseDefaults());
    EXPECT_FALSE(sheet.OnStoreDefaults());
    EXPECT_EQ(5, sheet.GetData().n);
    EXPECT_EQ(0, ovGetMessageCount()) << "nothing asked";
}

// Without a hook the sheet runs modally: OK with a page that refuses its values keeps it open
// (the fault: it closed as accepted); once the page accepts, OK ends it with IDOK.
TEST_F(ModeSheetOf, WithoutAHookOKKeepsTheSheetOpenWhileAPageRefusesItsValues)
{
    CSheetA sheet(NULL);
    sheet.m_page.m_bValid = FALSE;
    int nStep = 0, nRefused = 0;
    CModalScript script(
        [&]() {
            if (sheet.GetSafeHwnd() == NULL || !::IsWindowVisible(sheet.GetSafeHwnd()))
                return false;
            switch (nStep++)
            {
            case 0:
                sheet.PressButton(PSBTN_OK);
                return false;
            case 1:
                nRefused = sheet.m_page.m_nValidated;
                return false;
            case 2:
                // still open: the page refused
                sheet.m_page.m_bValid = TRUE;
                sheet.PressButton(PSBTN_OK);
                return true;
            default:
                return true;
            }
        },
        [&]() { sheet.PressButton(PSBTN_CANCEL); });
    const INT_PTR nResult = sheet.DoModal();
    EXPECT_FALSE(script.TimedOut());
    EXPECT_GE(nRefused, 1) << "OK asked the page";
    EXPECT_EQ(3, nStep) << "the sheet stayed open after the refused OK";
    EXPECT_EQ(IDOK, nResult);
    EXPECT_EQ(1, sheet.m_page.m_nOK) << "the values were stored once, on the accepted OK";
}
