// The grid's number spin: the buddy's text, steps by range and delta, steps asked of a table.
#include <gtest/gtest.h>

#include <NumSpinCtrl.h>

#include <vector>

namespace {

// Drives the spin controls through real windows: the fixture makes a host with an edit box, and
// each windowed test adds a spin with that edit as its buddy. ClickArrow sends mouse messages, so
// a step takes the same path as a user's click, and the result is read back from the buddy's text
// or GetValue. RecordingTable stands in for a step table and notes what it was asked.
class SpinHost : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP, CRect(0, 0, 300, 100), NULL, 0));
        ASSERT_TRUE(m_edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 20), &m_host, 10));
    }
    void TearDown() override { m_host.DestroyWindow(); }
    // Presses and releases the upper (up) or lower (down) arrow.
    static void ClickArrow(CWnd& spin, bool bUp)
    {
        CRect rc;
        spin.GetClientRect(&rc);
        // Two pixels from the top hits the upper arrow and three from the bottom the lower one,
        // whatever the spin's size.
        const LPARAM pt = MAKELPARAM(rc.Width() / 2, bUp ? 2 : rc.Height() - 3);
        spin.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, pt);
        spin.SendMessage(WM_LBUTTONUP, 0, pt);
    }
    CWnd m_host;
    CEdit m_edit;
};

struct RecordingTable : CSpinTableProvider
{
    double StepValue(int nSteps, void* pUserData, double dValue) override
    {
        calls.push_back({nSteps, pUserData, dValue});
        // Steps by 10, so that a result from the table can't be mistaken for a plain step of 1.
        return dValue + 10 * nSteps;
    }
    double GetTableValue(int, void*) override { return 0; }
    struct Call
    {
        int nSteps;
        void* pData;
        double dValue;
    };
    std::vector<Call> calls;
};

} // namespace

TEST(NumSpinFormat, TrailingZerosAndPointAreDropped)
{
    struct Case { double d; const char* text; } cases[] = {
        {1.5, "1.5"}, {2.0, "2"}, {0.0, "0"}, {-0.25, "-0.25"}, {100.0, "100"}, {12.125, "12.125"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.text, CNumSpinCtrl::FormatValue(c.d)) << c.d;
}

TEST_F(SpinHost, SetValueWritesTheBuddysText)
{
    CNumSpinCtrl spin;
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE, CRect(80, 0, 102, 20), &m_host, 0));
    spin.SetBuddy(&m_edit);
    spin.SetValue(1.5, TRUE);
    CString text;
    m_edit.GetWindowText(text);
    EXPECT_STREQ("1.5", text);
    spin.SetValue(2, TRUE);
    m_edit.GetWindowText(text);
    EXPECT_STREQ("2", text);
    // without the update the buddy keeps its text
    spin.SetValue(7, FALSE);
    m_edit.GetWindowText(text);
    EXPECT_STREQ("2", text);
}

TEST_F(SpinHost, ArrowsStepByTheDeltaWithinTheRange)
{
    CNumSpinCtrl spin;
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE, CRect(80, 0, 102, 20), &m_host, 0));
    spin.SetBuddy(&m_edit);
    spin.SetRangeAndDelta(1, 5000, 1000);
    spin.SetValue(3000, TRUE);
    ClickArrow(spin, true);
    CString text;
    m_edit.GetWindowText(text);
    EXPECT_STREQ("4000", text);
    // From 4000 two more steps reach 5000 and then stop there, as 6000 is beyond the range.
    ClickArrow(spin, true);
    ClickArrow(spin, true);
    m_edit.GetWindowText(text);
    EXPECT_STREQ("5000", text);
    // a typed value is where the next step starts
    m_edit.SetWindowText("2500");
    ClickArrow(spin, false);
    m_edit.GetWindowText(text);
    EXPECT_STREQ("1500", text);
    // 1500 goes to 500, and the next step would give -500, so the value stops at the lower bound
    // 1.
    ClickArrow(spin, false);
    ClickArrow(spin, false);
    EXPECT_EQ(1.0, spin.GetValue());
}

TEST_F(SpinHost, ATableProviderGivesEveryStep)
{
    CTableNumSpinCtrl spin;
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE, CRect(80, 0, 102, 20), &m_host, 0));
    spin.SetBuddy(&m_edit);
    RecordingTable table;
    // Only the address of cell matters: it must come back unchanged as pUserData.
    int cell = 0;
    spin.SetTableProvider(&table);
    spin.SetUserData(&cell);
    spin.SetValue(12.5, TRUE);
    ClickArrow(spin, true);
    ClickArrow(spin, false);
    ASSERT_EQ(2u, table.calls.size());
    EXPECT_EQ(1, table.calls[0].nSteps);
    EXPECT_EQ(&cell, table.calls[0].pData);
    EXPECT_EQ(12.5, table.calls[0].dValue);
    EXPECT_EQ(-1, table.calls[1].nSteps);
    // The second step starts from the first one's result, 12.5 + 10 = 22.5, and returns to 12.5.
    EXPECT_EQ(22.5, table.calls[1].dValue);
    CString text;
    m_edit.GetWindowText(text);
    EXPECT_STREQ("12.5", text);
}
