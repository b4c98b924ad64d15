// The news pane's windows: the split window's layout, drag and sizes, the detail's strip,
// buttons and keys, the headline grid's navigation, marks, tips and export rows.
#include "NewsHostPane.h"

#include "FakeMapiLog.h"
#include "FontEntry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Drives the split window, the detail and the headline grid with sent messages and direct calls,
// then checks pane sizes, drawn pixels, texts and what the host recorded. The fixture installs the
// colours and the headline list first; a test then sets the mode, calls host.Make and acts on the
// windows. SendMessage returns after the window has handled the message, so results can be checked
// on the next line. Pump empties the message queue without waiting, and TearDown calls it after
// destroying the host, so leftovers don't reach the next test.
void Pump()
{
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

class NewsWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FillNewsTestColors();
        // Installed before a test makes its windows, so they can find their colours from the
        // start.
        SetFrameColorSetLookup(LookUpNewsTestColors);
        host.pList = headlines.List();
    }
    void TearDown() override
    {
        // A test that stops before Make has no window to destroy.
        if (host.GetSafeHwnd() != NULL)
            host.DestroyWindow();
        Pump();
        // Removed last, so the lookup is still there while the windows are being destroyed and the
        // queue is drained.
        SetFrameColorSetLookup(NULL);
    }
    CNewsTitleWnd* Title() { return host.split.GetTitleWnd(); }
    CNewsDetailWnd* Detail() { return host.split.GetDetailWnd(); }
    CNewsTitleGridWnd* Grid() { return Title()->GetGrid(); }
    COLORREF Scheme(int n) { return NewsTestColors().m_colors[n]; }

    // Every detail window loads the stand-in mail library, never the system's.
    CFakeMapiScope fake{"full"};
    CNewsTestHeadlines headlines;
    // Declared after the headlines, so it is destroyed before the list it points to.
    CNewsHostPane host;
};

// ---------------------------------------------------------------------------------------------
// The split window

TEST(NewsSplitAreaTest, SharesDivideTheHeightAndZeroSharesGiveItAllToTheTop)
{
    // Each cell lies one pixel inside its share. With shares 1 and 3 the height of 100 divides
    // into 25 and 75, giving rows 1 to 24 and 26 to 99.
    const CRect rc(0, 0, 200, 100);
    struct Case
    {
        const char* what;
        int nTop, nBottom;
        // With both shares 0 the bottom share is empty at y = 100, and the inset turns it inside
        // out: top 101, bottom 99.
        RECT top, bottom;
    } cases[] = {
        {"equal shares", 1, 1, {1, 1, 199, 49}, {1, 51, 199, 99}},
        {"one to three", 1, 3, {1, 1, 199, 24}, {1, 26, 199, 99}},
        {"both 0", 0, 0, {1, 1, 199, 99}, {1, 101, 199, 99}},
    };
    for (const Case& c : cases)
    {
        CNewsSplitArea area;
        area.Layout(TRUE, &rc, c.nTop, c.nBottom);
        EXPECT_EQ(2, area.m_nCount) << c.what;
        EXPECT_EQ(CRect(c.top), CRect(area.m_rcCell[0])) << c.what;
        EXPECT_EQ(CRect(c.bottom), CRect(area.m_rcCell[1])) << c.what;
    }
    CNewsSplitArea one;
    // With a single cell the shares don't matter: it takes the whole rectangle less the inset.
    one.Layout(FALSE, &rc, 1, 1);
    EXPECT_EQ(1, one.m_nCount);
    EXPECT_EQ(CRect(1, 1, 199, 99), CRect(one.m_rcCell[0]));
}

TEST_F(NewsWindowsTest, StoredSharesOfZeroSplitInEqualParts)
{
    host.mode.SetType(2);
    // Zero shares give everything to the top in CNewsSplitArea::Layout, but here the split window
    // has to come out with equal panes, so SetLayout must not pass the zeros through as they are.
    host.mode.SetSizes(0, 0);
    ASSERT_TRUE(host.Make(300, 202, FALSE));
    ASSERT_TRUE(host.split.SetLayout(1, TRUE));
    ASSERT_EQ(2, host.split.GetPaneCount());
    const int h0 = host.split.GetPaneRect(0).Height(), h1 = host.split.GetPaneRect(1).Height();
    // One pixel of difference is allowed, as an odd height can't be halved evenly.
    EXPECT_LE(std::abs(h0 - h1), 1) << h0 << " " << h1 << " " << host.split.GetPaneRect(0).top << " "
                                     << host.split.GetPaneRect(1).bottom;
    // Adding the detail must leave the headline list as the upper pane.
    EXPECT_EQ(Title(), host.split.GetPane(0));
}

TEST_F(NewsWindowsTest, DraggingTheBarStopsWhereTheDetailKeepsItsStrip)
{
    host.mode.SetType(2);
    host.mode.SetFontSize(12);
    ASSERT_TRUE(host.Make(300, 300, TRUE));
    ASSERT_EQ(2, host.split.GetPaneCount());
    // Read before the drag, as the height the detail must still have afterwards.
    const int nStrip = Detail()->GetMinHeight();
    // A rectangle's bottom lies just past its last row, so this y is the first one below the upper
    // pane, where the bar can be caught.
    const int yBar = host.split.GetPaneRect(0).bottom;
    host.split.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, yBar));
    ASSERT_NE(0, host.split.GetTrackingState());
    // Following the mouse to 295 in a window 300 high would leave the detail about 5 pixels, so
    // the bar has to stop earlier.
    host.split.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(150, 295));
    host.split.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(150, 295));
    EXPECT_EQ(nStrip, host.split.GetPaneRect(1).Height());
    // The button released: the sizes are the children's heights, Init 2.
    int nTop = 0, nDown = 0;
    host.mode.GetSizes(nTop, nDown);
    EXPECT_EQ(host.split.GetPaneRect(0).Height(), nTop);
    EXPECT_EQ(host.split.GetPaneRect(1).Height(), nDown);
    EXPECT_EQ(2, host.mode.GetInit());
}

TEST_F(NewsWindowsTest, OneChildSetsInitOneForTheListAndResizingBelowTheMinimumMovesNothing)
{
    host.mode.SetType(2);
    ASSERT_TRUE(host.Make(300, 300, TRUE));
    ASSERT_TRUE(host.split.SetLayout(1, FALSE));
    ASSERT_EQ(1, host.split.GetPaneCount());
    // No drag is under way and one pane is left; the release alone must still store Init 1 and
    // make the list the active child.
    host.split.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(1, host.mode.GetInit());
    EXPECT_EQ(Title(), host.split.GetActiveChild());
    const CRect rcBefore = host.split.GetPaneRect(0);
    // A size of 2 by 2 has no room for a pane, so the old rectangle must stay instead of becoming
    // empty or negative.
    host.split.SetWindowPos(NULL, 0, 0, 2, 2, SWP_NOZORDER | SWP_NOMOVE);
    EXPECT_EQ(rcBefore, host.split.GetPaneRect(0));
}

// ---------------------------------------------------------------------------------------------
// The detail window

TEST_F(NewsWindowsTest, TheStripIsTwentyHighWithoutSettingsAndNeverBelowSixteen)
{
    // Set before Make, so the detail is created while the host answers NULL for its mode and font.
    host.bSettings = FALSE;
    ASSERT_TRUE(host.Make(300, 200, TRUE));
    ASSERT_NE(nullptr, Detail());
    EXPECT_EQ(20, Detail()->GetStripHeight());
    CRect rcMail;
    Detail()->GetMailButton().GetWindowRect(&rcMail);
    EXPECT_EQ(112, rcMail.Width());
    host.bSettings = TRUE;
    host.mode.SetFontSize(4);
    // The height is worked out from the current settings, so it is already right before Relayout;
    // the mail button gets its new width of 20 from that call.
    EXPECT_EQ(16, Detail()->GetStripHeight());
    Detail()->Relayout();
    Detail()->GetMailButton().GetWindowRect(&rcMail);
    EXPECT_EQ(20, rcMail.Width());
}

TEST_F(NewsWindowsTest, TheStripColourFollowsTheFrameAndTheFocusFlag)
{
    headlines.AddMany(3);
    host.mode.SetType(2);
    ASSERT_TRUE(host.Make(300, 200, TRUE));
    // The first case sets the focus flag too, which proves that an inactive frame wins over it.
    struct Case
    {
        const char* what;
        BOOL bActive, bFocus;
        int nEntry;
    } cases[] = {
        {"inactive frame", FALSE, TRUE, 205},
        {"focus flag", TRUE, TRUE, 204},
        {"neither", TRUE, FALSE, 203},
    };
    for (const Case& c : cases)
    {
        host.bActiveFrame = c.bActive;
        Detail()->SetFocusFlag(c.bFocus);
        CDC dc;
        dc.CreateCompatibleDC(NULL);
        CBitmap bmp;
        HDC hScreen = ::GetDC(NULL);
        // Made from the screen's DC, because a new memory DC holds a monochrome bitmap and one
        // compatible with it would lose the colours.
        bmp.Attach(::CreateCompatibleBitmap(hScreen, 300, 40));
        ::ReleaseDC(NULL, hScreen);
        CBitmap* pOld = dc.SelectObject(&bmp);
        Detail()->DrawTitleStrip(&dc);
        // The pixel near the corner stands for the strip's background. Entry 205, for example, is
        // RGB(205, 50, 155), and the exact match needs a screen with 8 bits per colour.
        EXPECT_EQ(Scheme(c.nEntry), dc.GetPixel(2, 2)) << c.what;
        // A bitmap can't be deleted while selected into a DC, and bmp is destroyed before dc, so
        // the old one goes back first.
        dc.SelectObject(pOld);
    }
}

TEST_F(NewsWindowsTest, CloseHidesTheDetailAndMarksThePageModifiedAtLevelTwo)
{
    host.mode.SetType(2);
    host.mode.SetShowDetailWnd(1);
    ASSERT_TRUE(host.Make(300, 200, TRUE));
    // The command takes the whole path: the detail asks the host through SetShowDetail(FALSE), and
    // the host lays the split window out again with one pane.
    Detail()->SendMessage(WM_COMMAND, CNewsDetailWnd::kCloseID);
    ASSERT_EQ(1u, host.detailCalls.size());
    EXPECT_FALSE(host.detailCalls[0]);
    // Exactly one entry, so closing must not mark the page twice.
    EXPECT_EQ(std::vector<int>{2}, host.modified);
    EXPECT_EQ(1, host.split.GetPaneCount());
}

TEST_F(NewsWindowsTest, CopyWithoutASelectionReportsFalseAndSpaceTogglesTheFocusFlag)
{
    host.mode.SetType(2);
    ASSERT_TRUE(host.Make(300, 200, TRUE));
    // A document without a selection must give FALSE, not a copy of nothing reported as done.
    EXPECT_FALSE(Detail()->CopySelection());
    EXPECT_FALSE(Detail()->HasFocus());
    Detail()->SendMessage(WM_KEYDOWN, VK_SPACE);
    EXPECT_TRUE(Detail()->HasFocus());
    Detail()->SendMessage(WM_KEYDOWN, VK_SPACE);
    EXPECT_FALSE(Detail()->HasFocus());
}

TEST_F(NewsWindowsTest, PinKeepsTheItemOfAnUnforcedShow)
{
    headlines.AddMany(4);
    host.mode.SetType(2);
    ASSERT_TRUE(host.Make(300, 200, TRUE));
    // Called on the detail directly, so the host records nothing for it.
    Detail()->ShowItem(1);
    Detail()->SendMessage(WM_COMMAND, CNewsDetailWnd::kPinID);
    EXPECT_TRUE(Detail()->IsPinned());
    // Pinning also asks the host once to focus child 1.
    EXPECT_EQ(std::vector<int>{1}, host.focusCalls);
    // Four headlines have indexes 0 to 3, so 3 is a valid item, and the pin alone keeps the detail
    // at 1.
    host.ShowNewsItem(3, FALSE);
    EXPECT_EQ(1, Detail()->GetCurrentIndex());
    host.ShowNewsItem(3, TRUE);
    EXPECT_EQ(3, Detail()->GetCurrentIndex());
}

TEST_F(NewsWindowsTest, TipsAreCutToEightyBytesNeverInsideABig5Character)
{
    // 79 single bytes, then a double-byte character: the character would end at byte 81.
    const std::string strLong = std::string(79, 'A') + "\xB0\xEA" + "tail";
    // Add keeps 83 bytes of the title, still more than the 80 a tip may have, so the cut is the
    // tip's own.
    headlines.Add("20261211", "093000", strLong.c_str());
    host.mode.SetType(2);
    ASSERT_TRUE(host.Make(300, 200, TRUE));
    Detail()->ShowItem(0);
    // Byte 80 would be the first half of the double-byte character, so the tip ends at 79.
    EXPECT_EQ(std::string(79, 'A'), std::string((LPCSTR)Detail()->GetTipText()));
    // "12/11 09:30 " and the title: 12 + 68 bytes, the next character cut away whole.
    const std::string strGrid = (LPCSTR)Grid()->GetTipText(0);
    EXPECT_EQ("12/11 09:30 " + std::string(68, 'A'), strGrid);
    // A tip whose cut falls right after a whole character keeps it.
    const std::string strFits = std::string(78, 'B') + "\xB0\xEA";
    // 78 single bytes and one double-byte character make exactly 80. The new headline is now index
    // 0, so the detail has to show item 0 again.
    headlines.Add("20261211", "093100", strFits.c_str());
    Detail()->ShowItem(0);
    EXPECT_EQ(strFits, std::string((LPCSTR)Detail()->GetTipText()));
}

// The mail button's two pictures are a strip of their own, not the reader bar's four buttons.
TEST(NewsDetailPictureTest, TheMailButtonHasItsOwnTwoImageStrip)
{
    // Width and height 0 without LR_DEFAULTSIZE load the bitmap at its own size, which is what the
    // test measures.
    HBITMAP hBitmap = (HBITMAP)::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(CNewsDetailWnd::kMailBitmap),
                                            IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    ASSERT_NE(nullptr, hBitmap);
    BITMAP bm = {};
    ::GetObject(hBitmap, sizeof(bm), &bm);
    ::DeleteObject(hBitmap);
    // Two pictures of 16 by 16 side by side.
    EXPECT_EQ(32, bm.bmWidth);
    EXPECT_EQ(16, bm.bmHeight);
}

TEST_F(NewsWindowsTest, MailSendsTheDocumentWithTheHeadlineAsSubject)
{
    // The trailing spaces are there to be trimmed: the subject below must end at the last letter.
    headlines.Add("20261211", "093000", "Mail this headline  ");
    host.mode.SetType(2);
    ASSERT_TRUE(host.Make(300, 200, TRUE));
    ASSERT_TRUE(Detail()->GetMapi().IsAvailable());
    Detail()->ShowItem(0);
    // Without a body the record is not read: the headline comes from a document of its own.
    Detail()->GetHtml().SetHTML("<html><body>the body</body></html>");
    CString strDoc;
    // Read before mailing, to be compared with the attached file byte for byte.
    Detail()->GetHtmlText(strDoc);
    // Forgets the calls logged so far, so the positions below count from the mail command.
    CFakeMapiScope::Clear();
    Detail()->SendMessage(WM_COMMAND, CNewsDetailWnd::kMailID);
    std::vector<FakeMapiCall> calls = ReadFakeMapiLog();
    EXPECT_FALSE(calls.empty());
    // The send is the middle one of three calls; a missing or repeated call would shift it.
    ASSERT_EQ(3u, calls.size());
    EXPECT_EQ("MAPISendMail", calls[1].name);
    EXPECT_EQ("1", calls[1].Arg("fileCount"));
    EXPECT_EQ("\"Mail this headline\"", calls[1].Arg("subject"));
    EXPECT_NE(std::string::npos, ReadFakeMapiFile(FakeMapiLogBase() + "-1.att").find("the body"));
    EXPECT_EQ(std::string((LPCSTR)strDoc), ReadFakeMapiFile(FakeMapiLogBase() + "-1.att"));
}

// ---------------------------------------------------------------------------------------------
// The headline list

TEST_F(NewsWindowsTest, CodeTenKeepsTheSelectedHeadlineWhenOneArrivesOnTop)
{
    headlines.AddMany(3);
    host.mode.SetType(1);
    ASSERT_TRUE(host.Make(400, 400, FALSE));
    // The loop adds one headline per case, from 3 up to 5, so with more than 5 whole rows
    // everything fits throughout.
    ASSERT_GT(Grid()->GetWholeRows(), 5);
    struct Case
    {
        const char* what;
        int f, s;
        int fAfter, sAfter;
        BOOL bResult;
    } cases[] = {
        {"all fit, f = 0, s = 2: the selection follows", 0, 2, 0, 3, TRUE},
        {"f = 0 and s = 0: a repaint only", 0, 0, 0, 0, TRUE},
    };
    for (const Case& c : cases)
    {
        // Code 11 puts the selection back on the first row, and each code 2 moves it down by one,
        // so a case doesn't depend on the one before.
        Grid()->Navigate(11);
        for (int i = 0; i < c.s; ++i)
            Grid()->Navigate(2);
        ASSERT_EQ(c.s, Grid()->GetSelected()) << c.what;
        // The index changes from 2 to 3, so only the text can show that the same headline is still
        // selected.
        const CString strBefore = CNewsTitleGridWnd::HeadlineText(Grid()->GetSelectedRecord());
        headlines.Add("20261211", "100000", "On top");
        EXPECT_EQ(c.bResult, Grid()->Navigate(10)) << c.what;
        EXPECT_EQ(c.fAfter, Grid()->GetFirstShown()) << c.what;
        EXPECT_EQ(c.sAfter, Grid()->GetSelected()) << c.what;
        // With s = 0 the selection stays on row 0, where the new headline now is, so the texts
        // rightly differ.
        if (c.s > 0)
            EXPECT_EQ(strBefore, CNewsTitleGridWnd::HeadlineText(Grid()->GetSelectedRecord())) << c.what;
    }
}

TEST_F(NewsWindowsTest, CodeTenMovesAScrolledViewDownOneRow)
{
    headlines.AddMany(60);
    host.mode.SetType(1);
    ASSERT_TRUE(host.Make(300, 120, FALSE));
    const int v = Grid()->GetWholeRows();
    // More headlines than rows, or there would be nothing to scroll.
    ASSERT_GT(60, v);
    Grid()->Navigate(4);
    const int f = Grid()->GetFirstShown();
    ASSERT_GT(f, 0);
    headlines.Add("20261211", "100000", "On top");
    EXPECT_FALSE(Grid()->Navigate(10));
    // One headline on top pushes the others down by one, so first row f + 1 keeps the same
    // headlines in view.
    EXPECT_EQ(f + 1, Grid()->GetFirstShown());
}

TEST_F(NewsWindowsTest, EnterOnTheItemLastOpenedHidesTheDetail)
{
    headlines.AddMany(3);
    host.mode.SetType(2);
    ASSERT_TRUE(host.Make(300, 300, FALSE));
    // The detail starts hidden, so the first Enter must show it and open item 0, forced so that a
    // pin would not hold it back.
    Title()->SendMessage(WM_KEYDOWN, VK_RETURN);
    EXPECT_EQ(1, host.mode.GetShowDetailWnd());
    EXPECT_EQ(2, host.split.GetPaneCount());
    ASSERT_FALSE(host.shown.empty());
    EXPECT_EQ(0, host.shown.back());
    EXPECT_TRUE(host.forced.back());
    // The same item is still the last one opened, so this Enter closes instead of opening it
    // again.
    Title()->SendMessage(WM_KEYDOWN, VK_RETURN);
    EXPECT_EQ(0, host.mode.GetShowDetailWnd());
    EXPECT_EQ(1, host.split.GetPaneCount());
    // Both showing and hiding mark the page at level 2.
    EXPECT_EQ(std::vector<int>({2, 2}), host.modified);
}

TEST_F(NewsWindowsTest, ADoubleClickOnTheSelectedItemHidesTheDetail)
{
    headlines.AddMany(3);
    host.mode.SetType(2);
    host.mode.SetShowDetailWnd(1);
    ASSERT_TRUE(host.Make(300, 300, TRUE));
    // Half a row down is the middle of the first row, whatever the font.
    const int y = Grid()->GetRowHeight() / 2;
    Grid()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, y));
    Grid()->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(60, y));
    EXPECT_EQ(0, Grid()->GetSelected());
    // A single click on the row selects it but must leave the detail open; the double click is
    // what hides it.
    EXPECT_EQ(2, host.split.GetPaneCount());
    Grid()->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(60, y));
    EXPECT_EQ(0, host.mode.GetShowDetailWnd());
    EXPECT_EQ(1, host.split.GetPaneCount());
}

TEST_F(NewsWindowsTest, TheMarkerShowsOnlyOnTheSelectedRow)
{
    headlines.AddMany(4);
    host.mode.SetType(1);
    ASSERT_TRUE(host.Make(300, 200, FALSE));
    // Moves the selection from row 0 to row 1, so a marker fixed to the first row would fail.
    Grid()->Navigate(2);
    Grid()->SetFocused(FALSE);
    CRect rcGrid;
    Grid()->GetClientRect(&rcGrid);
    CDC dc;
    dc.CreateCompatibleDC(NULL);
    CBitmap bmp;
    HDC hScreen = ::GetDC(NULL);
    bmp.Attach(::CreateCompatibleBitmap(hScreen, rcGrid.Width(), rcGrid.Height()));
    ::ReleaseDC(NULL, hScreen);
    CBitmap* pOld = dc.SelectObject(&bmp);
    Grid()->DrawAll(&dc);
    RECT rcMark;
    ASSERT_TRUE(Grid()->GetColumnRect(0, &rcMark));
    // The marker is found by its colour: entry 21 is RGB(21, 234, 147).
    const COLORREF clrText = Scheme(21);
    const int h = Grid()->GetRowHeight();
    for (int r = 0; r < 4; ++r)
    {
        int nText = 0;
        // Counts text-coloured pixels in the marker column of one row; each matching comparison
        // adds 1.
        for (int y = r * h; y < (r + 1) * h; ++y)
            for (int x = rcMark.left; x < rcMark.right; ++x)
                nText += dc.GetPixel(x, y) == clrText;
        if (r == 1)
            EXPECT_GT(nText, 0) << "row " << r;
        else
            EXPECT_EQ(0, nText) << "row " << r;
    }
    dc.SelectObject(pOld);
}

TEST_F(NewsWindowsTest, ExportRowsMarkTheSelectionAndEscapeTheHeadline)
{
    headlines.Add("20261211", "093000", "A < B & C");
    headlines.Add("20261212", "101500", "Plain");
    host.mode.SetType(1);
    // With the title switched off, AppendTitleHtml must add nothing, which the end of the test
    // checks.
    host.mode.SetShowTitle(0);
    ASSERT_TRUE(host.Make(300, 200, FALSE));
    CString strRows;
    Title()->AppendRowsHtml(strRows);
    // The later headline comes first and is selected from the start, so it carries the marker, and
    // the other row gets a blank. The date 20261212 is cut to 12/12 and the time 101500 to 10:15.
    EXPECT_EQ(std::string("<tr><td>&gt&gt</td><td>12/12</td><td>10:15</td><td>Plain</td></tr>"
                          "<tr><td>&nbsp</td><td>12/11</td><td>09:30</td><td>A &lt; B &amp; C</td></tr>"),
              std::string((LPCSTR)strRows));
    CString strTitle;
    Title()->AppendTitleHtml(strTitle);
    EXPECT_TRUE(strTitle.IsEmpty());
}

TEST_F(NewsWindowsTest, NavigationShowsTheNewSelectionUnforcedWithTheDetailShown)
{
    headlines.AddMany(5);
    host.mode.SetType(2);
    host.mode.SetShowDetailWnd(1);
    ASSERT_TRUE(host.Make(300, 300, TRUE));
    // Drops whatever was shown while the windows were made, so the counts below belong to the key
    // press.
    host.shown.clear();
    Title()->SendMessage(WM_KEYDOWN, VK_DOWN);
    ASSERT_EQ(1u, host.shown.size());
    EXPECT_EQ(1, host.shown[0]);
    // Unforced, so a pinned detail would keep its item while the selection moves on.
    EXPECT_FALSE(host.forced[0]);
    // A page scroll keeps the selection: nothing shown.
    Grid()->Navigate(4);
    EXPECT_EQ(1u, host.shown.size());
}

} // namespace
