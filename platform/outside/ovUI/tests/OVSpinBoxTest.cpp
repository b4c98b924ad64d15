// The spin box: a numeric edit with the standard up-down control beside it, its scaled values,
// its range, and its data exchange.
#include "ControlTestSupport.h"
#include "OVSpinBox.h"

#include <gtest/gtest.h>

#include <afxdlg.h>
#include <commctrl.h>
#include <ovCommon.h>

namespace {

// Builds a parent with an edit (1122) and an up-down control (1221) for each test. The box is left
// unattached: a test binds it with Attach or lets the first DDX_SpinBox do so.
class OVSpinBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.Create());
        m_hEdit = ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 10, 60, 20,
                                    m_parent.m_hWnd, (HMENU)1122, NULL, NULL);
        // UDS_AUTOBUDDY takes the window before it in the z-order as buddy, so the edit has to be
        // created first. UDS_ARROWKEYS lets Arrow() step through key messages, and UDS_NOTHOUSANDS
        // keeps separators out of the text.
        m_hArrows = ::CreateWindowExA(0, UPDOWN_CLASSA, "",
                                      WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS | UDS_ALIGNRIGHT | UDS_SETBUDDYINT |
                                          UDS_AUTOBUDDY | UDS_NOTHOUSANDS,
                                      70, 10, 12, 20, m_parent.m_hWnd, (HMENU)1221, NULL, NULL);
        ASSERT_TRUE(m_hEdit != NULL && m_hArrows != NULL);
        ovSetMessageAnswer(IDOK);
        // With the log emptied here, ovGetMessageCount counts only the messages of the test
        // itself.
        ovClearMessageLog();
    }
    void TearDown() override
    {
        ovSetMessageAnswer(0);
        ovClearMessageLog();
        // The box outlives the edit, which the parent destroys, so it lets go of the window first.
        // In a test that attached nothing the handle is NULL.
        if (m_box.GetSafeHwnd() != NULL)
            m_box.UnsubclassWindow();
        m_parent.DestroyWindow();
    }
    std::string Text()
    {
        char sz[64] = "";
        ::GetWindowTextA(m_hEdit, sz, sizeof(sz));
        return sz;
    }
    // One press of the up (or down) arrow key in the edit, as the up-down control handles it.
    void Arrow(bool bUp)
    {
        ::SendMessage(m_hEdit, WM_KEYDOWN, bUp ? VK_UP : VK_DOWN, 0);
        ::SendMessage(m_hEdit, WM_KEYUP, bUp ? VK_UP : VK_DOWN, 0);
    }

    CRecordingParent m_parent;
    HWND m_hEdit = NULL;
    HWND m_hArrows = NULL;
    COVSpinBox m_box;
};

} // namespace

TEST(OVSpinBoxText, ScaledValuesAndTheirText)
{
    struct Case { int nValue; int nDP; const char* pszText; } cases[] = {
        {0, 0, "0"}, {500, 0, "500"}, {-7, 0, "-7"}, {1234, 2, "12.34"}, {5, 2, "0.05"}, {-150, 1, "-15.0"},
    };
    for (const Case& c : cases)
    {
        // The integer counts units of the last decimal place: 5 with two places is "0.05", and
        // -150 with one place is "-15.0".
        EXPECT_STREQ(c.pszText, (LPCTSTR)COVSpinBox::FormatValue(c.nValue, c.nDP)) << c.nValue;
        // A start value that no case expects shows up a parse that reports success without
        // writing.
        int n = 99999;
        EXPECT_TRUE(COVSpinBox::ParseValue(c.pszText, c.nDP, n)) << c.pszText;
        EXPECT_EQ(c.nValue, n) << c.pszText;
    }
    int n = 42;
    // A shorter fraction is filled up; text that is no number is refused and leaves the value.
    EXPECT_TRUE(COVSpinBox::ParseValue("3.5", 2, n));
    // "3.5" with two places is read as 3.50, thus 350.
    EXPECT_EQ(350, n);
    // The last text is made of digits but is too large for an int; it is refused like the others.
    for (const char* pszBad : {"", "abc", "5a", "1.2.3", "-", "99999999999"})
    {
        n = 42;
        EXPECT_FALSE(COVSpinBox::ParseValue(pszBad, 0, n)) << pszBad;
        EXPECT_EQ(42, n) << pszBad;
    }
}

TEST_F(OVSpinBoxTest, TheArrowsStepTheShownValueWithinTheRange)
{
    ASSERT_TRUE(m_box.Attach(&m_parent, 1122));
    // Only the edit's ID is given to Attach; the box finds the up-down control by itself.
    EXPECT_EQ(m_hArrows, m_box.GetArrows()->GetSafeHwnd());
    m_box.SetRange(500, 502);
    m_box.SetValue(501);
    EXPECT_EQ("501", Text());
    // The whole walk is 501, 502, 502 (stopped), 501, 500, 500 (stopped).
    Arrow(true);
    EXPECT_EQ("502", Text());
    Arrow(true);
    EXPECT_EQ("502", Text()) << "the arrows stop at the top of the range";
    Arrow(false);
    Arrow(false);
    Arrow(false);
    EXPECT_EQ("500", Text());
    int nValue = 0;
    ASSERT_TRUE(m_box.GetValue(nValue));
    EXPECT_EQ(500, nValue);
    // Each step told the parent that the text changed.
    int nChanges = 0;
    for (const CSentMessage& m : m_parent.m_sent)
        nChanges += m.nMsg == WM_COMMAND && LOWORD(m.wParam) == 1122 && HIWORD(m.wParam) == EN_CHANGE ? 1 : 0;
    // The text takes at least four new values: 501 from SetValue, then 502, 501 and 500 from the
    // arrows. Presses at a limit may or may not notify, hence a lower bound.
    EXPECT_GE(nChanges, 4);
}

TEST_F(OVSpinBoxTest, DecimalPlacesStepTheLastPlaceAndTheInnerRangeKeepsTheValueInside)
{
    ASSERT_TRUE(m_box.Attach(&m_parent, 1122));
    m_box.SetDP(2);
    EXPECT_EQ(100, m_box.GetDpBase());
    // Range and value are scaled integers too: with two places 0 to 1000 means 0.00 to 10.00, and
    // one arrow step adds 1, so 250 becomes 251.
    m_box.SetRange(0, 1000);
    m_box.SetValue(250);
    EXPECT_EQ("2.50", Text());
    Arrow(true);
    EXPECT_EQ("2.51", Text());
    int nMin = -1, nMax = -1, nDP = -1;
    m_box.GetRange(nMin, nMax, nDP);
    EXPECT_EQ(0, nMin);
    EXPECT_EQ(1000, nMax);
    EXPECT_EQ(2, nDP);
    // Without the inner range a value outside is shown as it is; with it, it is kept inside.
    m_box.SetValue(2000);
    EXPECT_EQ("20.00", Text());
    m_box.SetUseInnerMinMax(TRUE);
    // Switching the inner range on corrects the value already shown, 2000 to the upper limit 1000,
    // without another SetValue.
    EXPECT_EQ("10.00", Text());
    m_box.SetValue(-5);
    EXPECT_EQ("0.00", Text());
}

TEST_F(OVSpinBoxTest, TheExchangeMovesTheValueAndTheRangeCheckFailsOutside)
{
    int nValue = 777;
    {
        CDataExchange dx(&m_parent, FALSE);
        // Loading also attaches the box, which no one has bound to control 1122 yet.
        DDX_SpinBox(&dx, 1122, m_box, 500, 999, 0, nValue);
    }
    EXPECT_EQ(m_hEdit, m_box.GetSafeHwnd());
    EXPECT_EQ("777", Text());
    ::SetWindowTextA(m_hEdit, "1000");
    bool bFailed = false;
    try
    {
        CDataExchange dx(&m_parent, TRUE);
        DDX_SpinBox(&dx, 1122, m_box, 500, 999, 0, nValue);
        // The exchange only reads the number; 1000 arrives although the limit is 999. Refusing it
        // is the job of DDV_MinMaxSpinBox, which shows one message and throws.
        EXPECT_EQ(1000, nValue);
        DDV_MinMaxSpinBox(&dx, 1122, m_box, 500, 999, 0, nValue);
    }
    catch (CUserException* e)
    {
        // MFC throws its exceptions by pointer, and the catcher releases them with Delete().
        e->Delete();
        bFailed = true;
    }
    EXPECT_TRUE(bFailed);
    EXPECT_EQ(1, ovGetMessageCount());

    // No number: the exchange itself fails and the value stays.
    ovClearMessageLog();
    // The failed check above left 1000 in the variable, so a known value is set to prove that an
    // unreadable text does not touch it.
    nValue = 600;
    ::SetWindowTextA(m_hEdit, "x");
    bFailed = false;
    try
    {
        CDataExchange dx(&m_parent, TRUE);
        DDX_SpinBox(&dx, 1122, m_box, 500, 999, 0, nValue);
    }
    catch (CUserException* e)
    {
        e->Delete();
        bFailed = true;
    }
    EXPECT_TRUE(bFailed);
    EXPECT_EQ(600, nValue);
    EXPECT_EQ(1, ovGetMessageCount());

    ::SetWindowTextA(m_hEdit, "999");
    CDataExchange dx(&m_parent, TRUE);
    DDX_SpinBox(&dx, 1122, m_box, 500, 999, 0, nValue);
    // The upper limit belongs to the range: 999 passes without an exception.
    DDV_MinMaxSpinBox(&dx, 1122, m_box, 500, 999, 0, nValue);
    EXPECT_EQ(999, nValue);
}

TEST_F(OVSpinBoxTest, ABoxKeepingItsOwnRangeIsCheckedAgainstItAndTheOthersAgainstTheExchangesRange)
{
    struct Case
    {
        BOOL bInner;
        const char* pszText;
        bool bFails;
    } cases[] = {
        // Own range 2-180 against the exchange's 1-90.
        {TRUE, "120", false}, {TRUE, "180", false}, {TRUE, "181", true}, {TRUE, "1", true},
        // Without its own range the exchange's range holds.
        {FALSE, "120", true}, {FALSE, "1", false}, {FALSE, "90", false},
    };
    ASSERT_TRUE(m_box.Attach(&m_parent, 1122));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszText);
        ovClearMessageLog();
        m_box.SetUseInnerMinMax(FALSE);
        m_box.SetRange(2, 180);
        // The text has to be written after this call, because switching the inner range on pulls
        // the shown value inside: 181 would turn into 180 and no longer fail. Switching it off and
        // setting 2-180 again first undoes what the former case left, such as the exchange's 1-90.
        m_box.SetUseInnerMinMax(c.bInner);
        ::SetWindowTextA(m_hEdit, c.pszText);
        int nValue = -1;
        bool bFailed = false;
        try
        {
            CDataExchange dx(&m_parent, TRUE);
            DDX_SpinBox(&dx, 1122, m_box, 1, 90, 0, nValue);
            DDV_MinMaxSpinBox(&dx, 1122, m_box, 1, 90, 0, nValue);
        }
        catch (CUserException* e)
        {
            e->Delete();
            bFailed = true;
        }
        EXPECT_EQ(c.bFails, bFailed);
        EXPECT_EQ(c.bFails ? 1 : 0, ovGetMessageCount());
        // The number is transferred even in the cases whose range check then fails.
        EXPECT_EQ(atoi(c.pszText), nValue);
        int nMin = 0, nMax = 0, nDP = 0;
        m_box.GetRange(nMin, nMax, nDP);
        // The exchange replaces the box's range by 1-90 only while the inner range is off;
        // otherwise 2-180 stays.
        EXPECT_EQ(c.bInner ? 2 : 1, nMin);
        EXPECT_EQ(c.bInner ? 180 : 90, nMax);
    }
    // Loading keeps the own range too, and the arrows follow it.
    m_box.SetRange(2, 180);
    m_box.SetUseInnerMinMax(TRUE);
    int nValue = 150;
    CDataExchange dx(&m_parent, FALSE);
    DDX_SpinBox(&dx, 1122, m_box, 1, 90, 0, nValue);
    // 150 is above the exchange's 90 but inside the box's own 180, so it is shown unchanged.
    EXPECT_EQ("150", Text());
    int nLow = 0, nHigh = 0;
    ::SendMessage(m_hArrows, UDM_GETRANGE32, (WPARAM)&nLow, (LPARAM)&nHigh);
    EXPECT_EQ(2, nLow);
    EXPECT_EQ(180, nHigh);
}

// A value of 500 with two decimal places shows "5.00"; read back it is 500 again, and the
// scaled range and divisor are the box's.
TEST_F(OVSpinBoxTest, AnExchangedValueWithTwoDecimalsShowsItsRealNumber)
{
    int nValue = 500;
    {
        CDataExchange dx(&m_parent, FALSE);
        DDX_SpinBox(&dx, 1122, m_box, 100, 9900, 2, nValue);
    }
    EXPECT_EQ("5.00", Text());
    EXPECT_EQ(100, m_box.GetDpBase());
    int nMin = 0, nMax = 0, nDP = 0;
    m_box.GetRange(nMin, nMax, nDP);
    EXPECT_EQ(100, nMin);
    EXPECT_EQ(9900, nMax);
    EXPECT_EQ(2, nDP);
    ::SetWindowTextA(m_hEdit, "12.5");
    nValue = 0;
    CDataExchange dx(&m_parent, TRUE);
    DDX_SpinBox(&dx, 1122, m_box, 100, 9900, 2, nValue);
    DDV_MinMaxSpinBox(&dx, 1122, m_box, 100, 9900, 2, nValue);
    // 12.5 times the divisor 100 is 1250, which lies between 100 and 9900.
    EXPECT_EQ(1250, nValue);
    EXPECT_EQ(0, ovGetMessageCount());
}
