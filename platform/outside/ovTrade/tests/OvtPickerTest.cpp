// The in-place pickers: filled by their provider at each pop-up, a click on a line chooses its
// value into the picker's edit and tells the grid (1332, wParam 1, lParam the edit).
#include <gtest/gtest.h>

#include <OvtPicker.h>

#include <vector>

namespace {

// Stands in for the grid: it notes each picker message with the sender's edit and the text, so the
// tests can check what the grid would have been told.
class CGridStandIn : public CWnd
{
public:
    struct Msg
    {
        WPARAM wParam;
        CWnd* pWnd;
        CString strText;
    };
    std::vector<Msg> msgs;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_OVT_PICKER_EDIT)
        {
            CWnd* pWnd = reinterpret_cast<CWnd*>(lParam);
            CString str;
            // The text is read while the message is being handled. It shows that the edit already
            // held the chosen value when the grid was told.
            if (pWnd != NULL)
                pWnd->GetWindowText(str);
            msgs.push_back({wParam, pWnd, str});
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Supplies fixed prices and counts its calls, so a test can see that one pop-up asks the provider
// once.
struct PriceProvider : CPickerDataProvider
{
    BOOL FillPicker(COvtPicker* pPicker) override
    {
        ++nCalls;
        // Gives NULL for a picker of another class; the provider then reports failure instead of
        // filling it.
        COvtPricePicker2* p = DYNAMIC_DOWNCAST(COvtPricePicker2, pPicker);
        if (p == NULL)
            return FALSE;
        CStringArray bids, asks, marks;
        for (int i = 0; i < 5; ++i)
        {
            CString s;
            // An entry is a price and a quantity split by a semicolon: bids run from "590;10" down
            // to "586;14", asks from "591;20" up to "595;24". In the marks the label comes first,
            // as in "cost;600".
            s.Format("%d;%d", 590 - i, 10 + i);
            bids.Add(s);
            s.Format("%d;%d", 591 + i, 20 + i);
            asks.Add(s);
        }
        marks.Add("cost;600");
        p->SetBest5BidAsk(bids, asks);
        // The first two texts are limit-up and limit-down; in layout 0 they become the first and
        // the last line of the list.
        p->SetUpDowmPricePreClose("649", "531", "590", "590", "--", "--");
        p->SetUserData(marks);
        p->SetLayoutType(0);
        return TRUE;
    }
    int nCalls = 0;
};

class PickerHost : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_grid.CreateEx(0, AfxRegisterWndClass(0), "grid", WS_POPUP | WS_VISIBLE,
                                    CRect(0, 0, 400, 400), NULL, 0));
    }
    void TearDown() override { m_grid.DestroyWindow(); }
    // Popup is given the cell in screen coordinates, so the rectangle chosen within the grid is
    // converted first.
    CRect CellOnScreen() const
    {
        CRect rc(200, 40, 300, 60);
        m_grid.ClientToScreen(&rc);
        return rc;
    }
    CGridStandIn m_grid;
};

} // namespace

TEST_F(PickerHost, PricePickerListsMarksAsksHighestFirstThenBids)
{
    COvtPricePicker2 picker(&m_grid, 2);
    PriceProvider provider;
    picker.SetProvider(&provider);
    ASSERT_TRUE(picker.Popup(CellOnScreen(), "590"));
    EXPECT_EQ(1, provider.nCalls);
    EXPECT_TRUE(picker.IsShown());
    EXPECT_EQ(m_grid.GetSafeHwnd(), ::GetParent(picker.GetSafeHwnd()));
    const auto& lines = picker.GetLines();
    // limit-up, one mark, five asks, five bids, limit-down
    ASSERT_EQ(13u, lines.size());
    EXPECT_STREQ("649", lines[0].strValue);
    EXPECT_STREQ("cost", lines[1].strLeft);
    EXPECT_STREQ("600", lines[1].strValue);
    EXPECT_STREQ("595", lines[2].strValue);
    EXPECT_STREQ("24", lines[2].strRight);
    EXPECT_STREQ("591", lines[6].strValue);
    EXPECT_STREQ("590", lines[7].strValue);
    EXPECT_STREQ("586", lines[11].strValue);
    EXPECT_STREQ("531", lines[12].strValue);
    CString text;
    picker.GetEdit()->GetWindowText(text);
    EXPECT_STREQ("590", text);
}

TEST_F(PickerHost, AClickChoosesTheLinesValueAndTellsTheGrid)
{
    COvtPricePicker2 picker(&m_grid, 2);
    PriceProvider provider;
    picker.SetProvider(&provider);
    ASSERT_TRUE(picker.Popup(CellOnScreen(), "590"));
    // the third line: the fifth ask
    const int y = 2 * COvtPicker::LINE_HEIGHT + 4;
    // The point lies four pixels inside the line with index 2, after limit-up and the mark, which
    // is the ask 595.
    picker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, y));
    picker.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, y));
    ASSERT_EQ(1u, m_grid.msgs.size());
    EXPECT_EQ(1u, m_grid.msgs[0].wParam);
    EXPECT_EQ(picker.GetEdit(), m_grid.msgs[0].pWnd);
    EXPECT_STREQ("595", m_grid.msgs[0].strText);
    // Choosing a value also closes the picker, with no further call from the grid.
    EXPECT_FALSE(picker.IsShown());
    // the edit is the grid's grandchild
    EXPECT_TRUE(::IsChild(m_grid.GetSafeHwnd(), picker.GetEdit()->GetSafeHwnd()));
}

TEST_F(PickerHost, ReferenceLayoutListsTheSixTextsAndChoosesNoPlaceholder)
{
    COvtPricePicker2 picker(&m_grid, 4);
    // No provider is set here; the texts are given directly before the pop-up. Only the fourth is
    // a price, and a "--" must turn into an empty value, not be offered as text.
    picker.SetUpDowmPricePreClose("--", "--", "--", "101.5", "--", "--");
    picker.SetLayoutType(1);
    ASSERT_TRUE(picker.Popup(CellOnScreen(), ""));
    const auto& lines = picker.GetLines();
    ASSERT_EQ(6u, lines.size());
    EXPECT_STREQ("101.5", lines[3].strValue);
    EXPECT_TRUE(lines[0].strValue.IsEmpty());
    picker.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, 4));
    EXPECT_TRUE(m_grid.msgs.empty());
    picker.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, 3 * COvtPicker::LINE_HEIGHT + 4));
    ASSERT_EQ(1u, m_grid.msgs.size());
    EXPECT_STREQ("101.5", m_grid.msgs[0].strText);
}

TEST_F(PickerHost, VolumePickerOffersLotsFromTheLeastVolume)
{
    COvtVolPicker picker(&m_grid, 4, 1);
    EXPECT_EQ(4, picker.GetPickerType());
    picker.SetLotSize(1000);
    ASSERT_TRUE(picker.Popup(CellOnScreen(), "1000"));
    ASSERT_EQ((size_t)COvtVolPicker::VOL_CHOICES, picker.GetLines().size());
    EXPECT_STREQ("1000", picker.GetLines()[0].strValue);
    // Line i is the least volume plus i lots: 1000 + 9 * 1000 = 10000.
    EXPECT_STREQ("10000", picker.GetLines()[9].strValue);
    // Changes the start but not the step: the list now runs 500, 1500 and so on. The picker is
    // popped up again because the lines are made at that moment.
    picker.SetMinLotSize(500);
    ASSERT_TRUE(picker.Popup(CellOnScreen(), "1000"));
    EXPECT_STREQ("500", picker.GetLines()[0].strValue);
    EXPECT_STREQ("1500", picker.GetLines()[1].strValue);
}

TEST_F(PickerHost, APickerWithoutAGridWindowDoesNotPopUp)
{
    COvtVolPicker picker(NULL, 0);
    EXPECT_FALSE(picker.Popup(CRect(0, 0, 10, 10), "1"));
    // Nothing is checked after this call; it only has to return when there is no grid to tell.
    picker.Choose("5");
}
