// The main window's toolbars on command bars of their own: groups built from the toolbar
// resources, the catalogue, the pane-content combo, the full-screen and match-report bars, the
// right click and the overflow popup, through window messages and pixels.
#include <gtest/gtest.h>

#include "MainFrame.h"
#include "MainStatusBar.h"
#include "OVBarsMgr.h"
#include "OVToolBar.h"
#include "TestAppContext.h"

#include <DibCanvas.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

// The frame the bars stand in: records the commands it gets and the menus it is shown; while a
// menu is idle it types m_keys into it.
class CToolbarSite : public CFrameWnd
{
public:
    // Commands sent by menus or by the bars, in arrival order; a test compares the whole list, so
    // an extra or repeated command fails it.
    std::vector<UINT> m_commands;
    std::vector<std::vector<UINT>> m_menus;   // item ids of every popup shown
    // Escape by default, so a popup that a test did not expect closes again instead of blocking in
    // its modal loop. A test that wants an item chosen replaces the list before it clicks.
    std::vector<UINT> m_keys = {VK_ESCAPE};
    // Set at the first idle menu and not reset, so one site answers one popup; a second popup in
    // the same test would get no keys.
    bool m_bTyped = false;

    // The width decides how much room the docked bars get, and with it whether controls overflow;
    // the height is fixed.
    BOOL CreateSite(int cx)
    {
        m_bAutoMenuEnable = FALSE;   // the menu's items stay enabled without handlers
        return CreateEx(0, AfxRegisterWndClass(0), "site", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, cx, 300),
                        NULL, 0);
    }

protected:
    // CFrameWnd's own version ends in "delete this", which would free memory that belongs to the
    // fixture object.
    void PostNcDestroy() override {}   // a member of the fixture, not deleted
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message)
        {
        case WM_COMMAND:
            // A zero lParam marks a command from a menu or one forwarded by a bar; it is recorded
            // and ends here. Notifications of child controls carry a window handle and go on to
            // MFC.
            if (lParam == 0)
            {
                m_commands.push_back(LOWORD(wParam));
                return 0;
            }
            break;
        case WM_INITMENUPOPUP:
        {
            std::vector<UINT> ids;
            HMENU hMenu = (HMENU)wParam;
            // GetMenuItemID gives 0 for a separator, so a recorded list shows where the separators
            // stand, as the 0 between 6216 and 6220 in the right-click test.
            for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i)
                ids.push_back(::GetMenuItemID(hMenu, i));
            m_menus.push_back(ids);
            break;
        }
        case WM_ENTERIDLE:
            // The menu's modal loop sends this to its owner when its queue is empty; for MSGF_MENU
            // the lParam is the menu's window, which is where the keys must go.
            if (wParam == MSGF_MENU && !m_bTyped)
            {
                // Set before posting, because the loop falls idle again after handling the keys
                // and would otherwise be fed a second time.
                m_bTyped = true;
                // Posted, not sent: the menu loop takes its keys from the message queue. The
                // key-up's 0xC0000000 sets the two top bits that mark a key that was down and is
                // being released.
                for (UINT vk : m_keys)
                {
                    ::PostMessage((HWND)lParam, WM_KEYDOWN, vk, 0);
                    ::PostMessage((HWND)lParam, WM_KEYUP, vk, 0xC0000000);
                }
            }
            break;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

// Ids in the order of the controls on the bar, so comparing the result checks positions as well as
// presence.
std::vector<UINT> ControlIds(CXTPToolBar* pBar)
{
    std::vector<UINT> ids;
    for (int i = 0; i < pBar->GetControls()->GetCount(); ++i)
        ids.push_back((UINT)pBar->GetControls()->GetAt(i)->GetID());
    return ids;
}

CString Big5(const char* psz)
{
    return CString(psz);
}

class OVToolBarTest : public ::testing::Test
{
protected:
    // The order matters: the bars need an existing site window before docking is enabled, and the
    // icons are in the image manager before a test loads a bar.
    void SetUp() override
    {
        ASSERT_TRUE(m_site.CreateSite(1600));
        // The cast holds because the runtime class passed in is COVBarsMgr itself; the smart
        // pointer owns the manager from here.
        m_pBars.reset(static_cast<COVBarsMgr*>(CXTPCommandBars::CreateCommandBars(RUNTIME_CLASS(COVBarsMgr))));
        ASSERT_NE(m_pBars, nullptr);
        m_pBars->SetSite(&m_site);
        m_pBars->EnableDocking();
        m_pBars->GetImageManager()->SetIcons(1001);
        m_pBars->GetImageManager()->SetIcons(1003);
    }
    // The manager goes first because it and its bars still refer to the site window; destroying
    // the frame first would leave them with a dead window.
    void TearDown() override
    {
        m_pBars.reset();
        m_site.DestroyWindow();
    }

    // A bar of the class loaded from its resource, placeholders removed.
    COVToolBar* LoadBar(UINT nId, CRuntimeClass* pClass = RUNTIME_CLASS(COVToolBar), int nTextOption = 0)
    {
        COVToolBar* pBar = static_cast<COVToolBar*>(m_pBars->Add("bar", xtpBarTop, pClass));
        if (pBar == nullptr)
            return nullptr;
        // The id and the text option are set before LoadToolBar, since loading is what creates the
        // controls and the option decides their style.
        pBar->SetBarID(nId);
        pBar->SetTextOption(nTextOption);
        // FALSE leaves the icons out of the load; the pictures come from the image manager filled
        // in SetUp.
        if (!pBar->LoadToolBar(nId, FALSE))
            return nullptr;
        // A resource names a group by one id, such as 5001. Its member controls are created beside
        // that button, and this call takes the leftover group button away.
        pBar->RemoveGroupPlaceholders();
        return pBar;
    }

    // Declared before the manager, so that it is also destroyed after it.
    CToolbarSite m_site;
    std::unique_ptr<COVBarsMgr> m_pBars;
};

TEST_F(OVToolBarTest, GeneralBarHoldsTheGroupControlsWhereTheGroupsStood)
{
    COVToolBar* pBar = LoadBar(6993);
    ASSERT_NE(pBar, nullptr);
    // 5002 to 5005 stand where the resource has 5001, and 5013 to 5017 where it has 5011; the
    // other ids are plain buttons in resource order.
    const std::vector<UINT> expected = {6480, 6201, 6202, 6001, 6002, 6003, 6008, 5002, 5003, 5004, 5005, 6206,
                                        6207, 6203, 6430, 6204, 6205, 5013, 5014, 5015, 5016, 5017};
    EXPECT_EQ(ControlIds(pBar), expected);
    // group marks: the resource's separators and the group starts
    CXTPControls* pControls = pBar->GetControls();
    for (UINT nId : {6001u, 5002u, 6206u, 6204u, 5013u})
        EXPECT_TRUE(pControls->FindControl((int)nId)->GetBeginGroup()) << nId;
    for (UINT nId : {6201u, 5003u, 5005u, 5014u})
        EXPECT_FALSE(pControls->FindControl((int)nId)->GetBeginGroup()) << nId;
    EXPECT_EQ(pControls->FindControl(5002)->GetType(), xtpControlLabel);
    EXPECT_EQ(pControls->FindControl(5003)->GetType(), xtpControlComboBox);
    EXPECT_EQ(pControls->FindControl(5013)->GetType(), xtpControlComboBox);
    EXPECT_EQ(pControls->FindControl(5013)->GetCaption(), Big5("代碼"));
    EXPECT_NE(pBar->GetSymbolListPicker(), nullptr);
    // the logical list and its expansion
    const std::vector<UINT> buttons = {6480, 6201, 6202, 6001, 6002, 6003, 6008, 5001,
                                       6206, 6207, 6203, 6430, 6204, 6205, 5011};
    // The logical list keeps the group ids 5001 and 5011 unexpanded, unlike the controls on the
    // bar.
    std::vector<UINT> got(pBar->GetButtonIds().GetData(), pBar->GetButtonIds().GetData() + pBar->GetButtonIds().GetSize());
    EXPECT_EQ(got, buttons);
    // 15 logical entries less the two groups leave 13 plain buttons; 5001 expands to 4 ids and
    // 5011 to 6, which makes 23. The bar shows 22 controls, because 5012 is in the expansion but
    // has no control in the bar's list.
    EXPECT_EQ(pBar->GetControlIds().GetSize(), 13 + 4 + 6);
}

TEST_F(OVToolBarTest, ASecondSymbolEntryRequestBuildsNothing)
{
    COVToolBar* pBar = LoadBar(6993);
    ASSERT_NE(pBar, nullptr);
    const int nBefore = pBar->GetControls()->GetCount();
    const INT_PTR nIds = pBar->GetControlIds().GetSize();
    // Repeats the request for group 5011, which loading the bar has already served.
    XTP_COMMANDBARS_CREATECONTROL cs{nullptr, 5011, CString(), xtpControlButton, pBar, 0, NULL};
    cs.bToolBar = TRUE;
    // TRUE tells the kit that the request is dealt with, so it makes no default button; the two
    // counts below show that nothing was added either.
    EXPECT_TRUE(pBar->OnCreateControl(&cs));
    EXPECT_EQ(pBar->GetControls()->GetCount(), nBefore);
    EXPECT_EQ(pBar->GetControlIds().GetSize(), nIds);
    // an id not in the catalogue: the kit's default control
    XTP_COMMANDBARS_CREATECONTROL other{nullptr, 1234, CString(), xtpControlButton, pBar, 0, NULL};
    EXPECT_FALSE(pBar->OnCreateControl(&other));
}

TEST_F(OVToolBarTest, SymbolBoxOnTheGeneralBarShowsTwentyRows)
{
    COVToolBar* pBar = LoadBar(6993);
    ASSERT_NE(pBar, nullptr);
    CXTPControl* pControl = pBar->GetControls()->FindControl(5013);
    ASSERT_NE(pControl, nullptr);
    // The class is compared by its runtime name; the cast below then reaches it through the kit's
    // combo base class.
    EXPECT_STREQ(pControl->GetRuntimeClass()->m_lpszClassName, "CSymbolComboBox");
    CXTPControlComboBox* pBox = dynamic_cast<CXTPControlComboBox*>(pControl);
    ASSERT_NE(pBox, nullptr);
    EXPECT_EQ(pBox->GetMaxVisibleItems(), 20);
    // Not a plain drop-down list, so the box accepts typed text.
    EXPECT_FALSE(pBox->GetDropDownListStyle());
}

// A text option given to the bar before loading, and the button style its controls must then have.
struct TextCase
{
    int nOption;
    int nExpectedStyle;
};

class OVToolBarTextTest : public OVToolBarTest, public ::testing::WithParamInterface<TextCase>
{
};

TEST_P(OVToolBarTextTest, TextOptionOneGivesIconAndCaption)
{
    COVToolBar* pBar = LoadBar(6993, RUNTIME_CLASS(COVToolBar), GetParam().nOption);
    ASSERT_NE(pBar, nullptr);
    // The sample mixes plain buttons with members of both groups (5005 from 5001, 5014 and 5017
    // from 5011), so a style applied to just one kind of control fails.
    for (UINT nId : {6480u, 6001u, 6203u, 6205u, 5005u, 5014u, 5017u})
        EXPECT_EQ(pBar->GetControls()->FindControl((int)nId)->GetStyle(), GetParam().nExpectedStyle) << nId;
}

// Option 2 is here to show that the caption depends on the value 1, not on any non-zero option.
INSTANTIATE_TEST_SUITE_P(Options, OVToolBarTextTest,
                         ::testing::Values(TextCase{0, xtpButtonAutomatic}, TextCase{1, xtpButtonIconAndCaption},
                                           TextCase{2, xtpButtonAutomatic}));

TEST_F(OVToolBarTest, CatalogueOffersSixtySevenEntries)
{
    ASSERT_EQ(COVToolBar::BuildButtonCatalogue(), 1);
    // The second call must succeed without appending; the size check below would otherwise see the
    // entries twice.
    EXPECT_EQ(COVToolBar::BuildButtonCatalogue(), 1);   // built before
    const CUIntArray* pList = COVToolBar::GetButtonCatalogue();
    ASSERT_NE(pList, nullptr);
    ASSERT_EQ(pList->GetSize(), 67);
    EXPECT_EQ((*pList)[0], 0u);
    EXPECT_EQ((*pList)[1], 6001u);
    // The group ids close the list: index 63 is still a single command, and 5001 follows at 64.
    EXPECT_EQ((*pList)[63], 5041u);
    EXPECT_EQ((*pList)[64], 5001u);
    EXPECT_EQ((*pList)[66], 5021u);
    int nCount = 0;
    COVToolBar::GetButtonTable(&nCount);
    // The table has more rows than the catalogue has entries, so the two counts must not be used
    // for each other.
    EXPECT_EQ(nCount, 78);
    // group expansion: kind 3 and unknown ids give nothing
    struct
    {
        // A group id yields its members, a plain id yields itself. The 0 that heads 5021's
        // expansion is a separator; on the loaded bar it turns into the group mark of 5023. 5013
        // is a group member and gives nothing when asked for by itself.
        UINT nId;
        std::vector<UINT> ids;
    } cases[] = {{5001, {5002, 5003, 5004, 5005}}, {5011, {5012, 5013, 5014, 5015, 5016, 5017}},
                 {5021, {0, 5022, 5023}}, {6001, {6001}}, {0, {0}}, {5013, {}}, {9999, {}}};
    for (const auto& c : cases)
    {
        // A new array for each case, so ids of the previous case cannot take part in the
        // comparison.
        CUIntArray ids;
        COVToolBar::ExpandId(c.nId, ids);
        EXPECT_EQ(std::vector<UINT>(ids.GetData(), ids.GetData() + ids.GetSize()), c.ids) << c.nId;
    }
}

struct ModeCase
{
    int nAppMode;
    bool bAlerts;
};

class OVToolBarModeTest : public OVToolBarTest, public ::testing::WithParamInterface<ModeCase>
{
};

TEST_P(OVToolBarModeTest, PaneContentListsAlertsOnlyInModesOneAndTwo)
{
    // The application context must be in place before LoadBar, because the combo's entries depend
    // on the mode when the bar builds it.
    CTestAppContext app(1, GetParam().nAppMode);
    CContextScope scope(&app);
    COVToolBar* pBar = LoadBar(6995);
    ASSERT_NE(pBar, nullptr);
    CXTPControlComboBox* pCombo = dynamic_cast<CXTPControlComboBox*>(pBar->GetControls()->FindControl(5023));
    ASSERT_NE(pCombo, nullptr);
    // Modes 1 and 2 add one entry at the end of the list; the others stop at 13.
    ASSERT_EQ(pCombo->GetCount(), GetParam().bAlerts ? 14 : 13);
    EXPECT_EQ(pCombo->GetLBText(0), Big5("商品盤勢"));
    EXPECT_EQ(pCombo->GetLBText(pCombo->GetCount() - 1), GetParam().bAlerts ? Big5("警示回報") : Big5("自訂內容"));
    // The last entry's data is its number counted from 1: index 13 carries 14 with alerts, index
    // 12 carries 13 without.
    EXPECT_EQ(pCombo->GetItemData(pCombo->GetCount() - 1), (DWORD_PTR)(GetParam().bAlerts ? 14 : 13));
    EXPECT_EQ(pCombo->GetCaption(), Big5("內容"));
    // The limit stays 14 even in the modes that list 13 entries.
    EXPECT_EQ(static_cast<COVRowLimitComboBox*>(pCombo)->GetListRowLimit(), 14);
    // the group's separator stands before the combo; 5021's own button is gone
    EXPECT_EQ(pBar->GetControls()->FindControl(5021), nullptr);
    EXPECT_TRUE(pCombo->GetBeginGroup());
}

// 0 and 4 lie on either side of the two modes with alerts, so a simple "non-zero" test in the bar
// would fail here.
INSTANTIATE_TEST_SUITE_P(AppModes, OVToolBarModeTest,
                         ::testing::Values(ModeCase{0, false}, ModeCase{1, true}, ModeCase{2, true},
                                           ModeCase{4, false}));

// With no application to ask for its mode, entry 14 (the alerts) counts as hidden while 13 stays
// available.
TEST(OVToolBarStatic, PaneModeHiddenWithoutApplication)
{
    CContextScope scope(nullptr);
    EXPECT_TRUE(COVToolBar::IsPaneModeHidden(14));
    EXPECT_FALSE(COVToolBar::IsPaneModeHidden(13));
}

TEST(OVToolBarStatic, RowLimitAcceptsThirteenToSixteen)
{
    COVRowLimitComboBox combo;
    // 12 and 17 are the nearest values outside the range; the 0 shows that the limit cannot be
    // cleared through the setter.
    for (int n : {12, 17, 0})
        EXPECT_FALSE(combo.SetListRowLimit(n)) << n;
    // A refused value leaves the limit as it was, here its initial 0; further down the refused 20
    // leaves 16.
    EXPECT_EQ(combo.GetListRowLimit(), 0);
    EXPECT_TRUE(combo.SetListRowLimit(13));
    EXPECT_TRUE(combo.SetListRowLimit(16));
    EXPECT_FALSE(combo.SetListRowLimit(20));
    EXPECT_EQ(combo.GetListRowLimit(), 16);
    // The height is the row height times the visible rows plus 4. An empty list gives 18 + 4 = 22,
    // and 20 items under the limit of 16 give 18 * 16 + 4 = 292.
    EXPECT_EQ(combo.GetDropDownHeight(18), 18 + 4);   // no items: one row
    for (int i = 0; i < 20; ++i)
        combo.AddString("x");
    EXPECT_EQ(combo.GetDropDownHeight(18), 18 * 16 + 4);
}

TEST_F(OVToolBarTest, FullScreenButtonsStandAtTheRightAndCommandTheFrame)
{
    COVToolBar* pBar = LoadBar(6999, RUNTIME_CLASS(CFullScreenToolBar));
    ASSERT_NE(pBar, nullptr);
    std::vector<UINT> ids = ControlIds(pBar);
    // Guards the iterator arithmetic below: with fewer than three controls, end() - 3 would point
    // before the start.
    ASSERT_GE(ids.size(), 3u);
    EXPECT_EQ(std::vector<UINT>(ids.end() - 3, ids.end()), (std::vector<UINT>{6440, 6441, 6442}));
    // The frame's layout gives the bar its width first; LayoutControls then places the controls
    // inside it. Rectangles read before both calls would be stale.
    m_site.RecalcLayout();
    pBar->LayoutControls();
    CRect rcClient;
    pBar->GetClientRect(&rcClient);
    int xPrev = 0;
    for (int nId = 6440; nId <= 6442; ++nId)
    {
        CXTPControl* pButton = pBar->GetControls()->FindControl(nId);
        EXPECT_EQ(pButton->GetFlags(), 0x1Bu) << nId;
        EXPECT_FALSE(pButton->GetBeginGroup());
        CRect rc = pButton->GetRect();
        EXPECT_EQ(rc.Width(), 16) << nId;
        // Strictly rising left edges prove the order 6440, 6441, 6442 on screen, not just in the
        // control list.
        EXPECT_GT(rc.left, xPrev);
        xPrev = rc.left;
    }
    // Allows up to 4 pixels between the last button and the bar's right edge.
    EXPECT_GE(pBar->GetControls()->FindControl(6442)->GetRect().right, rcClient.right - 4);
    // every other control stands left of them
    EXPECT_LT(pBar->GetControls()->FindControl(5017)->GetRect().right,
              pBar->GetControls()->FindControl(6440)->GetRect().left);
    // a click and a command reaching the bar both go to the frame
    CPoint pt = pBar->GetControls()->FindControl(6441)->GetRect().CenterPoint();
    // No button-up follows, so the command has to be sent on the press itself.
    pBar->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(pt.x, pt.y));
    // Sent to the bar's own window; it reaches the recorded list only if the bar passes it on to
    // its site.
    pBar->SendMessage(WM_COMMAND, MAKEWPARAM(6442, 0), 0);
    EXPECT_EQ(m_site.m_commands, (std::vector<UINT>{6441, 6442}));
    // no context menu
    pBar->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(m_site.m_menus.empty());
}

TEST_F(OVToolBarTest, FullScreenGlyphsArePainted)
{
    COVToolBar* pBar = LoadBar(6999, RUNTIME_CLASS(CFullScreenToolBar));
    ASSERT_NE(pBar, nullptr);
    m_site.RecalcLayout();
    pBar->LayoutControls();
    CRect rcClient;
    pBar->GetClientRect(&rcClient);
    // The bar draws into a bitmap of its client size, so the control rectangles serve directly as
    // pixel coordinates.
    CDibCanvas canvas(rcClient.Width(), rcClient.Height());
    pBar->DrawBar(canvas.Hdc());
    const COLORREF face = XTPPaintManager()->GetXtremeColor(XPCOLOR_TOOLBAR_FACE);
    CRect rc = pBar->GetControls()->FindControl(6442)->GetRect();
    int nInk = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            if (canvas.Pixel(x, y) != face)
                ++nInk;
    EXPECT_GT(nInk, 4);   // the close glyph
    // symbol glyphs, not letters: the minimise glyph "0" is a bar of at most three rows at the
    // bottom (a letter 0 is a tall ring), the close glyph "r" a cross symmetric left to right (a
    // letter r is not); a glyph's pixels are anything but the face inside the button's frame
    const COLORREF barFace = canvas.Pixel(pBar->GetControls()->FindControl(6441)->GetRect().left - 2, 2);
    auto isInk = [&](int x, int y) { return canvas.Pixel(x, y) != barFace; };
    // Collects the points of a glyph that differ from the background.
    auto ink = [&](int nId) {
        std::vector<CPoint> points;
        CRect rcGlyph = pBar->GetControls()->FindControl(nId)->GetRect();
        // Narrows the button to a centred box of 15 rows: with a height of 21 the top moves down
        // by 3. Deflating by one pixel then drops the frame, and a 16 pixel wide button leaves 14
        // by 13 to search.
        rcGlyph.top += (rcGlyph.Height() - 15) / 2;
        rcGlyph.bottom = rcGlyph.top + 15;
        rcGlyph.DeflateRect(1, 1);
        for (int y = rcGlyph.top; y < rcGlyph.bottom; ++y)
            for (int x = rcGlyph.left; x < rcGlyph.right; ++x)
                if (isInk(x, y))
                    points.push_back(CPoint(x, y));
        return points;
    };
    std::vector<CPoint> minimise = ink(6440);
    ASSERT_FALSE(minimise.empty());
    // Start values that any point replaces. The assertion above guarantees at least one point;
    // with none, the subtraction below would overflow.
    int nTop = INT_MAX, nBottom = INT_MIN;
    for (const CPoint& pt : minimise)
    {
        nTop = std::min<int>(nTop, pt.y);
        nBottom = std::max<int>(nBottom, pt.y);
    }
    // Both ends count, so ink on rows 12 to 14 is 3 rows high.
    EXPECT_LE(nBottom - nTop + 1, 3);

    std::vector<CPoint> close = ink(6442);
    ASSERT_GE(close.size(), 8u);
    int nLeft = INT_MAX, nRight = INT_MIN;
    nTop = INT_MAX;
    nBottom = INT_MIN;
    for (const CPoint& pt : close)
    {
        nLeft = std::min<int>(nLeft, pt.x);
        nRight = std::max<int>(nRight, pt.x);
        nTop = std::min<int>(nTop, pt.y);
        nBottom = std::max<int>(nBottom, pt.y);
    }
    EXPECT_GE(nBottom - nTop + 1, 5);
    int nMirrored = 0;
    // Reflects each point about the middle of the ink: with edges at 3 and 9, x = 4 must have ink
    // at 8 on the same row. One point without a partner makes the count fall short.
    for (const CPoint& pt : close)
        nMirrored += isInk(nLeft + nRight - pt.x, pt.y) ? 1 : 0;
    EXPECT_EQ(nMirrored, (int)close.size());
}

TEST_F(OVToolBarTest, MatchReportBarHasThePartsOrder)
{
    COVToolBar* pBar = LoadBar(7001, RUNTIME_CLASS(CMatchReportToolBar));
    ASSERT_NE(pBar, nullptr);
    // Unlike the general bar, this one keeps just 5013 and 5014 of the symbol group and puts them
    // last.
    EXPECT_EQ(ControlIds(pBar),
              (std::vector<UINT>{6280, 6260, 6261, 6262, 6263, 6269, 7121, 7122, 7123, 5013, 5014}));
    for (int nId : {5015, 5016, 5017})
        EXPECT_EQ(pBar->GetControls()->FindControl(nId), nullptr);
    for (int nId : {5013, 5014})
        EXPECT_EQ(pBar->GetControls()->FindControl(nId)->GetFlags() & 0x19u, 0x19u);
    CXTPControl* pReports = pBar->GetControls()->FindControl(6280);
    EXPECT_EQ(pReports->GetType(), xtpControlPopup);
    ASSERT_NE(pReports->GetPopupMenu(), (HMENU)NULL);
    EXPECT_EQ(::GetMenuItemCount(pReports->GetPopupMenu()), 5);
    // Menu positions count from 0, so this is the second entry.
    EXPECT_EQ(::GetMenuItemID(pBar->GetControls()->FindControl(6269)->GetPopupMenu(), 1), 6271u);
    EXPECT_TRUE(pReports->GetTooltip().IsEmpty());
    EXPECT_EQ(pBar->GetControls()->FindControl(7121)->GetStyle(), xtpButtonIcon);
    EXPECT_EQ(pBar->GetControls()->FindControl(6260)->GetStyle(), xtpButtonCaption);
    // a second arrangement changes nothing
    pBar->RemoveGroupPlaceholders();
    EXPECT_EQ(pBar->GetControls()->GetCount(), 11);
}

TEST_F(OVToolBarTest, RightClickShowsMenuTenExceptOnTheTradingTab)
{
    CMainStatusBar status;
    ASSERT_TRUE(status.Create(&m_site, 4, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, ID_MAINFRAME_STATUSBAR));
    // The last argument gives the tab its kind, and it is the kind of the selected tab that
    // decides whether the bars offer their menu.
    status.GetTabCtrl().AddTab(0, "page", 1, TAB_PAGE);
    status.GetTabCtrl().AddTab(1, "trade", 2, TAB_TRADE);
    status.GetTabCtrl().SetCurSel(0);
    COVToolBar* pBar = LoadBar(6993);
    ASSERT_NE(pBar, nullptr);
    // Down highlights the first item and Return chooses it, which is why 6211 is the expected
    // command.
    m_site.m_keys = {VK_DOWN, VK_RETURN};
    // The call returns after the menu has closed, since a popup runs its own message loop; the
    // recorded lists can be read right away.
    pBar->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(5, 5));
    ASSERT_EQ(m_site.m_menus.size(), 1u);
    EXPECT_EQ(m_site.m_menus[0], (std::vector<UINT>{6211, 6212, 6213, 6214, 6253, 6215, 6216, 0, 6220, 6254}));
    EXPECT_EQ(m_site.m_commands, (std::vector<UINT>{6211}));   // the choice goes to the frame

    status.GetTabCtrl().SetCurSel(1);
    EXPECT_TRUE(m_pBars->IsTradingTabActive());
    pBar->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(5, 5));
    // Still the one menu from the first click.
    EXPECT_EQ(m_site.m_menus.size(), 1u);   // nothing shown
    // Taken down while its parent window still exists and before the local object goes out of
    // scope.
    status.DestroyWindow();
}

TEST_F(OVToolBarTest, OverflowPopupHoldsOnlyControlsWithoutRoom)
{
    // Narrow enough that the general bar cannot place all its controls.
    m_site.SetWindowPos(NULL, 0, 0, 360, 300, SWP_NOMOVE | SWP_NOZORDER);
    COVToolBar* pBar = LoadBar(6993);
    ASSERT_NE(pBar, nullptr);
    m_site.RecalcLayout();
    CXTPControl* pHiddenByUser = pBar->GetControls()->FindControl(6002);
    // A control hidden for a reason other than lack of room; it must not turn up in the overflow
    // popup.
    pHiddenByUser->SetHideFlags(xtpHideGeneric);
    pBar->LayoutControls();
    ASSERT_FALSE(pBar->GetExpandRect().IsRectEmpty());
    std::vector<UINT> wrapped;
    for (int i = 0; i < pBar->GetControls()->GetCount(); ++i)
    {
        CXTPControl* pControl = pBar->GetControls()->GetAt(i);
        // An exact comparison, not a mask: a control with any further hide flag is left out of the
        // expected list.
        if (pControl->GetHideFlags() == xtpHideWrap)
            wrapped.push_back((UINT)pControl->GetID());
    }
    ASSERT_FALSE(wrapped.empty());
    EXPECT_EQ(wrapped.back(), 5017u);   // the last ones wait
    // The caller owns the popup that CreateExpandBar returns.
    std::unique_ptr<CXTPPopupBar> pExpand(pBar->CreateExpandBar());
    ASSERT_NE(pExpand, nullptr);
    std::vector<UINT> offered;
    for (int i = 0; i < pExpand->GetControls()->GetCount(); ++i)
    {
        CXTPControl* pControl = pExpand->GetControls()->GetAt(i);
        offered.push_back((UINT)pControl->GetID());
        // The entries lose their group marks and hide flags in the popup; a wrapped flag carried
        // over would hide them there too.
        EXPECT_FALSE(pExpand->GetControls()->GetBeginGroup(i)) << pControl->GetID();
        EXPECT_EQ(pControl->GetHideFlags(), 0u);
    }
    EXPECT_EQ(offered, wrapped);
    // a wide frame: nothing waits
    m_site.SetWindowPos(NULL, 0, 0, 1900, 300, SWP_NOMOVE | SWP_NOZORDER);
    m_site.RecalcLayout();
    pBar->LayoutControls();
    EXPECT_TRUE(pBar->GetExpandRect().IsRectEmpty());
    // With nothing wrapped there is no popup at all, so a caller has to expect null.
    EXPECT_EQ(pBar->CreateExpandBar(), nullptr);
}

TEST_F(OVToolBarTest, SpecialKeys)
{
    COVToolBar* pGeneral = LoadBar(6993);
    COVToolBar* pCommand = LoadBar(7000);
    ASSERT_NE(pGeneral, nullptr);
    ASSERT_NE(pCommand, nullptr);
    struct
    {
        // A result of 1 means the bar has used the key itself, 0 leaves it to the kit. Next and
        // previous are taken on both bars, Escape on 6993 but not on 7000, and Return and Home are
        // passed on.
        COVToolBar* pBar;
        XTPSpecialKey key;
        int nResult;
    } cases[] = {{pGeneral, xtpKeyNext, 1},   {pGeneral, xtpKeyPrev, 1},   {pCommand, xtpKeyNext, 1},
                 {pGeneral, xtpKeyEscape, 1}, {pCommand, xtpKeyEscape, 0}, {pGeneral, xtpKeyReturn, 0},
                 {pGeneral, xtpKeyHome, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(c.pBar->OnSpecialKey(c.key), c.nResult) << c.pBar->GetBarID() << " " << c.key;
    // through the message: escape on bar 6993 is swallowed there
    MSG msg = {pGeneral->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
    // TRUE stops the message from being dispatched any further.
    EXPECT_TRUE(pGeneral->PreTranslateMessage(&msg));
}

TEST_F(OVToolBarTest, IconsOfTheBitmapsArePainted)
{
    COVToolBar* pBar = LoadBar(6993);
    ASSERT_NE(pBar, nullptr);
    m_site.RecalcLayout();
    pBar->LayoutControls();
    CRect rcClient;
    pBar->GetClientRect(&rcClient);
    CDibCanvas canvas(rcClient.Width(), rcClient.Height());
    pBar->DrawBar(canvas.Hdc());
    // the new-page icon: a white page with blue lines on the face
    CRect rc = pBar->GetControls()->FindControl(6001)->GetRect();
    int nWhite = 0, nBlue = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
        {
            COLORREF c = canvas.Pixel(x, y);
            // Exact colour matches: blended or recoloured icon pixels do not count, so the bitmap
            // has to be painted unscaled and with its own palette.
            nWhite += c == RGB(255, 255, 255);
            nBlue += c == RGB(0, 70, 180);
        }
    EXPECT_GT(nWhite, 40);
    EXPECT_GT(nBlue, 10);
}

}

namespace {

// Docked upright, the group label and buttons of bar 6993 carry the docking-position hide flag
// (the combos stay); docked along the top again they show.
TEST_F(OVToolBarTest, GroupLabelAndButtonsHideWhileDockedUpright)
{
    COVToolBar* pBar = LoadBar(6993);
    ASSERT_NE(pBar, nullptr);
    // Members of both groups; their combos 5003, 5004 and 5013 are in the other list with two
    // plain buttons.
    const std::vector<int> hiding = {5002, 5005, 5014, 5015, 5016, 5017};
    const std::vector<int> staying = {5003, 5004, 5013, 6480, 6201};
    auto flags = [pBar](int nId) { return pBar->GetControls()->FindControl(nId)->GetHideFlags(); };
    for (int nId : hiding)
        EXPECT_EQ(flags(nId) & xtpHideDockingPosition, 0u) << nId;
    m_pBars->DockCommandBar(pBar, xtpBarLeft);
    // Masked, because a control on the short upright bar may carry the wrap flag as well.
    for (int nId : hiding)
        EXPECT_EQ(flags(nId) & xtpHideDockingPosition, (DWORD)xtpHideDockingPosition) << nId;
    for (int nId : staying)
        EXPECT_EQ(flags(nId) & xtpHideDockingPosition, 0u) << nId;
    EXPECT_FALSE(pBar->GetControls()->FindControl(5005)->IsShown());
    m_pBars->DockCommandBar(pBar, xtpBarTop);
    for (int nId : hiding)
        EXPECT_EQ(flags(nId) & xtpHideDockingPosition, 0u) << nId;
}

// The tool-tip hit test names the control under the point, but not 9400.
TEST_F(OVToolBarTest, ToolTipHitTestNamesTheControlButNever9400)
{
    COVToolBar* pBar = LoadBar(6993);
    ASSERT_NE(pBar, nullptr);
    m_site.RecalcLayout();
    pBar->LayoutControls();
    CXTPControl* pBack = pBar->GetControls()->FindControl(6201);
    TOOLINFO ti = {};
    ti.cbSize = sizeof(ti);
    // The return value is the control's id; the structure must also name the bar's window and the
    // control's rectangle, which the tip uses to know when the pointer leaves.
    EXPECT_EQ(pBar->OnToolHitTest(pBack->GetRect().CenterPoint(), &ti), 6201);
    EXPECT_EQ(ti.uId, 6201u);
    EXPECT_EQ(ti.hwnd, pBar->GetSafeHwnd());
    EXPECT_EQ(CRect(ti.rect), pBack->GetRect());
    CXTPControl* pOther = pBar->GetControls()->Add(xtpControlButton, 9400, "x");
    // The new button has no rectangle until the controls are laid out again.
    pBar->LayoutControls();
    EXPECT_EQ(pBar->OnToolHitTest(pOther->GetRect().CenterPoint(), &ti), -1);
    // -1 means no tool. The null structure shows that a caller who wants just the id may leave it
    // out.
    EXPECT_EQ(pBar->OnToolHitTest(CPoint(-5, -5), NULL), -1);
    // the kit's own bar names 9400 like any other control
    EXPECT_EQ(pBar->CXTPToolBar::OnToolHitTest(pOther->GetRect().CenterPoint(), NULL), 9400);
}

} // namespace
