// The kit's bars and managers through messages and pixels: image and paint managers, command
// bars made from a runtime class with a menu bar and toolbars from resources, popup bars.
#include <gtest/gtest.h>

#include <XTPFrameWnd.h>
#include <XTPCommandBars.h>
#include <XTPControlPopup.h>

#include "DibCanvas.h"
#include "XtpTestResources.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const COLORREF kGrey = RGB(128, 128, 128);

TEST(XTPImageManager, IconsByCommandNormalAndDisabled)
{
    CXTPImageManager images;
    ASSERT_TRUE(images.SetIcon(IDI_XTP_RED, 5062, 16, xtpImageNormal));
    ASSERT_TRUE(images.SetIcon(IDI_XTP_GREY, 5062, 16, xtpImageDisabled));
    // The failed call must leave no entry behind: 5063 later has no icon handle and cannot be
    // drawn.
    EXPECT_FALSE(images.SetIcon(9999, 5063));   // no such icon
    EXPECT_NE(images.GetIcon(5062), (HICON)NULL);
    EXPECT_EQ(images.GetIcon(5063), (HICON)NULL);
    EXPECT_TRUE(images.HasIcon(5062));

    // Wide enough for two 16-pixel icons side by side, at x = 0 and x = 20. The probes at x = 8
    // and x = 28 (20 + 8) fall in the middle of each.
    CDibCanvas canvas(40, 20);
    EXPECT_TRUE(images.Draw(canvas.Hdc(), 5062, CPoint(0, 0), xtpImageNormal));
    EXPECT_TRUE(images.Draw(canvas.Hdc(), 5062, CPoint(20, 0), xtpImageDisabled));
    EXPECT_FALSE(images.Draw(canvas.Hdc(), 5063, CPoint(0, 0)));
    EXPECT_EQ(canvas.Pixel(8, 8), kRed);
    EXPECT_EQ(canvas.Pixel(28, 8), kGrey);
}

TEST(XTPImageManager, ToolbarStripCutByIdsWithTheMaskColourTransparent)
{
    CXTPImageManager images;
    EXPECT_EQ(images.GetMaskColor(), RGB(192, 192, 192));
    // The 0 marks a separator and uses up no picture, so these three entries need only two images.
    // The three non-zero ids in tooMany need three, and the strip is refused.
    const UINT ids[] = {ID_XTP_OPEN, 0, ID_XTP_SAVE};
    ASSERT_TRUE(images.SetIcons(IDR_XTP_TOOLBAR, ids, 3));
    const UINT tooMany[] = {1, 2, 3};
    EXPECT_FALSE(images.SetIcons(IDR_XTP_TOOLBAR, tooMany, 3));
    CDibCanvas canvas(40, 20);
    images.Draw(canvas.Hdc(), ID_XTP_OPEN, CPoint(0, 0));
    images.Draw(canvas.Hdc(), ID_XTP_SAVE, CPoint(20, 0));
    EXPECT_EQ(canvas.Pixel(8, 8), RGB(0, 0, 255));
    EXPECT_EQ(canvas.Pixel(28, 8), RGB(255, 128, 0));
    EXPECT_EQ(canvas.Pixel(0, 8), RGB(255, 255, 255));   // the silver column is transparent
}

TEST(XTPPaintManager, SharedRegularFontCanBeReplaced)
{
    // Each call returns the same object, so the font and theme set here are not confined to this
    // test.
    CXTPPaintManager* pPaint = XTPPaintManager();
    ASSERT_EQ(pPaint, XTPPaintManager());
    LOGFONT lf = {};
    // A negative height asks for the character height, here 12 pixels, rather than the cell
    // height. The sign has to survive the round trip too.
    lf.lfHeight = -12;
    lf.lfCharSet = CHINESEBIG5_CHARSET;
    lstrcpy(lf.lfFaceName, "新細明體");
    pPaint->SetCommandBarsFontIndirect(&lf);
    LOGFONT got = {};
    pPaint->GetRegularFont()->GetLogFont(&got);
    EXPECT_EQ(got.lfHeight, -12);
    EXPECT_STREQ(got.lfFaceName, "新細明體");
    CXTPPaintManager::SetTheme(0);
    EXPECT_EQ(pPaint->GetCurrentTheme(), 0);
}

// A frame that records its commands and disables ID_XTP_SAVE; it answers the bars' create-control
// hook when a test gives it an answer.
class CBarsFrame : public CXTPFrameWnd
{
public:
    // Ids of the commands that were really executed, in order; mere queries for a handler are left
    // out.
    std::vector<UINT> m_commands;
    // While empty, the create-control message takes the base class's normal path.
    std::function<BOOL(XTP_COMMANDBARS_CREATECONTROL*)> m_createControl;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The structure travels in lParam and is filled in place. The result tells the bar whether
        // pControl now holds a control to use.
        if (message == XTPWM_CREATECONTROL && m_createControl)
            return m_createControl(reinterpret_cast<XTP_COMMANDBARS_CREATECONTROL*>(lParam));
        return CXTPFrameWnd::WindowProc(message, wParam, lParam);
    }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pInfo) override
    {
        // For an update request pExtra is the CCmdUI of the item being updated. Returning TRUE
        // ends the routing, so the state set here stands.
        if (nCode == CN_UPDATE_COMMAND_UI && pInfo == NULL && nID >= ID_XTP_OPEN && nID <= ID_XTP_ABOUT)
        {
            static_cast<CCmdUI*>(pExtra)->Enable(nID != ID_XTP_SAVE);
            return TRUE;
        }
        if (nCode == CN_COMMAND && nID >= ID_XTP_OPEN && nID <= ID_XTP_ABOUT)
        {
            // MFC passes a non-null pInfo when it only asks whether a handler exists. Answering
            // TRUE without recording keeps such questions out of m_commands.
            if (pInfo == NULL)
                m_commands.push_back(nID);
            return TRUE;
        }
        return CXTPFrameWnd::OnCmdMsg(nID, nCode, pExtra, pInfo);
    }
};

class CMyCommandBars : public CXTPCommandBars
{
    // Supplies the runtime class and the dynamic creation that InitCommandBars depends on, as it
    // receives a class and not an object.
    DECLARE_DYNCREATE(CMyCommandBars)
};
IMPLEMENT_DYNCREATE(CMyCommandBars, CXTPCommandBars)

class CommandBarsFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        // The order matters: the window must exist before the command bars are made for it, and
        // the bars must exist before docking is enabled on them. m_pBars is only borrowed from the
        // frame.
        m_pFrame = new CBarsFrame;
        ASSERT_TRUE(m_pFrame->Create(NULL, "bars", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 300)));
        ASSERT_TRUE(m_pFrame->InitCommandBars(RUNTIME_CLASS(CMyCommandBars)));
        m_pBars = m_pFrame->GetCommandBars();
        ASSERT_TRUE(m_pBars->EnableDocking());
    }
    // No delete follows, because an MFC frame window deletes itself once its window has been
    // destroyed.
    void TearDown() override { m_pFrame->DestroyWindow(); }
    // Gives a bar's window rectangle in the frame's client coordinates, so that bars can be
    // compared with each other and with the frame's edges. The rectangles of controls are relative
    // to their own bar instead.
    CRect BarRect(CWnd* pBar)
    {
        CRect rc;
        pBar->GetWindowRect(&rc);
        m_pFrame->ScreenToClient(&rc);
        return rc;
    }
    CBarsFrame* m_pFrame = nullptr;
    CXTPCommandBars* m_pBars = nullptr;
};

TEST_F(CommandBarsFixture, MadeFromTheRuntimeClassWithTheFrameAsSite)
{
    EXPECT_TRUE(m_pBars->IsKindOf(RUNTIME_CLASS(CMyCommandBars)));
    EXPECT_EQ(m_pBars->GetSite(), m_pFrame);
    EXPECT_TRUE(m_pBars->IsDockingEnabled());
    // A class that is not derived from the command bars is refused, and the bars made in SetUp
    // stay in place.
    EXPECT_FALSE(m_pFrame->InitCommandBars(RUNTIME_CLASS(CWnd)));   // not command bars
    EXPECT_EQ(m_pFrame->GetCommandBars(), m_pBars);
}

TEST_F(CommandBarsFixture, MenuBarFromTheMenuResourceOpensItsPopups)
{
    CXTPMenuBar* pMenuBar = m_pBars->SetMenu("OVK Menu", IDR_XTP_MENU);
    ASSERT_NE(pMenuBar, nullptr);
    EXPECT_EQ(m_pBars->GetMenuBar(), pMenuBar);
    EXPECT_EQ(pMenuBar->GetTitle(), CString("OVK Menu"));
    EXPECT_EQ(pMenuBar->GetResourceId(), (UINT)IDR_XTP_MENU);
    ASSERT_EQ(pMenuBar->GetControls()->GetCount(), 2);
    EXPECT_EQ(pMenuBar->GetControls()->GetAt(0)->GetCaption(), CString("檔案(&F)"));
    EXPECT_EQ(pMenuBar->GetControls()->GetAt(0)->GetType(), xtpControlPopup);
    // GetMenuItemCount counts separators as well as commands.
    EXPECT_EQ(::GetMenuItemCount(pMenuBar->GetPopupMenu(0)), 4);
    EXPECT_EQ(m_pBars->SetMenu("x", 9999), nullptr);
    EXPECT_EQ(m_pBars->GetMenuBar(), pMenuBar);   // a failed reload keeps the bar

    // the bar stands at the top edge of the frame's client area
    CRect rc = BarRect(pMenuBar);
    EXPECT_EQ(rc.top, 0);
    EXPECT_GT(rc.Height(), 16);

    // its pixels: the captions are drawn in the text colour on the bar face
    CDibCanvas canvas(rc.Width(), rc.Height());
    // The canvas has the size of the bar, so control rectangles can be used on it without an
    // offset.
    pMenuBar->DrawBar(canvas.Hdc());
    CRect rcFile = pMenuBar->GetControls()->GetAt(0)->GetRect();
    // Only a minimum number of text pixels is asked for, since the exact glyph shapes depend on
    // the font.
    EXPECT_GT(canvas.Count(rcFile, ::GetSysColor(COLOR_BTNTEXT)), 10);
    // Two pixels from the right edge lies beyond the captions, where only the bar face is painted.
    EXPECT_EQ(canvas.Pixel(rc.Width() - 2, rc.Height() / 2), ::GetSysColor(COLOR_BTNFACE));
}

// Every top item of the menu resource is offered to the site first; a control the site makes
// takes the item's place, the others are the bar's own popups.
TEST_F(CommandBarsFixture, MenuBarItemsGoThroughTheSitesCreateControlHook)
{
    std::vector<std::string> asked;
    CXTPControl* pMade = nullptr;
    m_pFrame->m_createControl = [&](XTP_COMMANDBARS_CREATECONTROL* pCreate) {
        asked.push_back((LPCTSTR)pCreate->strCaption);
        EXPECT_EQ(pCreate->pCommandBar->GetType(), xtpBarTypeMenuBar);
        // The caption has just been appended, so the list's size minus one is the item's position:
        // 0 for the first call, 1 for the second.
        EXPECT_EQ(pCreate->nIndex, (int)asked.size() - 1);
        EXPECT_NE(pCreate->hMenu, (HMENU)NULL);
        // FALSE leaves the item to the bar, which then builds its own popup from the menu.
        if (pCreate->strCaption != "說明(&H)")
            return FALSE;
        // The new control is handed over through pControl. The test keeps pMade only to compare it
        // later and does not delete it.
        pMade = new CXTPControlPopup;
        pMade->SetCaption("自訂");
        pMade->SetFlags(xtpFlagRightAlign);
        pCreate->pControl = pMade;
        return TRUE;
    };
    CXTPMenuBar* pMenuBar = m_pBars->SetMenu("OVK Menu", IDR_XTP_MENU);
    ASSERT_NE(pMenuBar, nullptr);
    EXPECT_EQ(asked, (std::vector<std::string>{"檔案(&F)", "說明(&H)"}));
    ASSERT_EQ(pMenuBar->GetControls()->GetCount(), 2);
    EXPECT_EQ(pMenuBar->GetControls()->GetAt(0)->GetCaption(), CString("檔案(&F)"));
    EXPECT_EQ(::GetMenuItemCount(pMenuBar->GetPopupMenu(0)), 4);
    // The very object made in the hook stands at index 1, so it replaced the item and was neither
    // copied nor added beside it.
    ASSERT_EQ(pMenuBar->GetControls()->GetAt(1), pMade);
    EXPECT_EQ(pMade->GetParent(), pMenuBar);
    EXPECT_GT(pMade->GetRect().left, pMenuBar->GetControls()->GetAt(0)->GetRect().right);
    // The lambda refers to locals of this test, while the frame lives on until TearDown. It is
    // removed before those locals go out of scope.
    m_pFrame->m_createControl = nullptr;
}

TEST_F(CommandBarsFixture, ToolbarOfPlainButtonsFromTheToolbarResource)
{
    CXTPToolBar* pBar = m_pBars->Add("一般", xtpBarTop);
    ASSERT_NE(pBar, nullptr);
    ASSERT_TRUE(pBar->LoadToolBar(IDR_XTP_TOOLBAR));
    EXPECT_FALSE(pBar->LoadToolBar(9999));
    EXPECT_EQ(pBar->GetBarID(), (UINT)IDR_XTP_TOOLBAR);
    EXPECT_EQ(m_pBars->GetToolBar(IDR_XTP_TOOLBAR), pBar);
    CXTPControls* pControls = pBar->GetControls();
    // The separator is no control of its own. It survives as the begin-group mark on the control
    // after it, index 1.
    ASSERT_EQ(pControls->GetCount(), 2);
    EXPECT_EQ(pControls->GetAt(0)->GetID(), ID_XTP_OPEN);
    EXPECT_EQ(pControls->GetAt(0)->GetTooltip(), CString("開啟頁面"));
    EXPECT_TRUE(pControls->GetBeginGroup(1));   // after the separator
    EXPECT_TRUE(m_pBars->GetImageManager()->HasIcon(ID_XTP_SAVE));

    // a click on the first button commands the frame
    CRect rcOpen = pControls->GetAt(0)->GetRect();
    // The point is in the bar's client coordinates, like the control's rectangle. The press alone
    // triggers the command, without a button-up message, and SendMessage returns only after it has
    // been handled.
    pBar->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(rcOpen.CenterPoint().x, rcOpen.CenterPoint().y));
    ASSERT_EQ(m_pFrame->m_commands.size(), 1u);
    EXPECT_EQ(m_pFrame->m_commands[0], (UINT)ID_XTP_OPEN);

    // the update disables the second button: it neither commands nor draws its colour
    m_pBars->UpdateCommandBars();
    EXPECT_TRUE(pControls->GetAt(0)->GetEnabled());
    EXPECT_FALSE(pControls->GetAt(1)->GetEnabled());
    CRect rcSave = pControls->GetAt(1)->GetRect();
    pBar->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(rcSave.CenterPoint().x, rcSave.CenterPoint().y));
    // The count is still 1, from the earlier click on the first button.
    EXPECT_EQ(m_pFrame->m_commands.size(), 1u);
    CRect rcBar = BarRect(pBar);
    CDibCanvas canvas(rcBar.Width(), rcBar.Height());
    pBar->DrawBar(canvas.Hdc());
    // The enabled picture keeps its blue, whereas not one orange pixel of the disabled one may
    // remain.
    EXPECT_GT(canvas.Count(rcOpen, RGB(0, 0, 255)), 100);
    EXPECT_EQ(canvas.Count(rcSave, RGB(255, 128, 0)), 0);
}

TEST_F(CommandBarsFixture, BarsStackAtTheTopAndHideAndShow)
{
    CXTPMenuBar* pMenuBar = m_pBars->SetMenu("OVK Menu", IDR_XTP_MENU);
    CXTPToolBar* pFirst = m_pBars->Add("一般", xtpBarTop);
    CXTPToolBar* pSecond = m_pBars->Add("分析工具", xtpBarTop);
    ASSERT_TRUE(pMenuBar && pFirst && pSecond);
    pFirst->LoadToolBar(IDR_XTP_TOOLBAR);
    pSecond->LoadToolBar(IDR_XTP_TOOLBAR);
    // Loading buttons changes the size of the bars, so the layout is run before their positions
    // are compared.
    m_pBars->RecalcFrameLayout();
    // The menu bar counts as a bar: it has index 0, pFirst 1 and pSecond 2.
    EXPECT_EQ(m_pBars->GetCount(), 3);
    EXPECT_EQ(BarRect(pFirst).top, BarRect(pMenuBar).bottom);
    EXPECT_EQ(BarRect(pSecond).top, BarRect(pFirst).bottom);

    m_pBars->ShowCommandBar(pFirst, FALSE);
    EXPECT_FALSE(m_pBars->IsVisible(pFirst));
    // Hiding closes the gap at once, with no explicit layout call from the test.
    EXPECT_EQ(BarRect(pSecond).top, BarRect(pMenuBar).bottom);
    // Takes the bar's index, so 1 is pFirst, which was hidden just above.
    m_pBars->ToggleVisible(1);
    EXPECT_TRUE(m_pBars->IsVisible(pFirst));
    EXPECT_EQ(BarRect(pSecond).top, BarRect(pFirst).bottom);

    m_pBars->DockCommandBar(pSecond, xtpBarBottom);
    CRect client;
    m_pFrame->GetClientRect(&client);
    EXPECT_EQ(BarRect(pSecond).bottom, client.bottom);
    m_pBars->Remove(pSecond);
    EXPECT_EQ(m_pBars->GetCount(), 2);
}

TEST_F(CommandBarsFixture, PopupBarIsTrackedAsAMenuOfItsButtons)
{
    // The test owns the popup bar. The smart pointer releases it at the end of the test body,
    // before TearDown destroys the frame that serves as its site.
    std::unique_ptr<CXTPPopupBar> pPopup(CXTPPopupBar::CreatePopupBar(m_pBars));
    EXPECT_EQ(pPopup->GetOwnerSite(), m_pFrame);
    pPopup->GetControls()->Add(xtpControlButton, 6600, "下單列(甲)");
    pPopup->GetControls()->Add(xtpControlButton, 6601, "下單列(乙)");
    pPopup->SetStatusText("選擇券商下單列");
    // The returned menu belongs to the caller, hence the DestroyMenu after the checks.
    HMENU hMenu = pPopup->BuildMenu();
    ASSERT_EQ(::GetMenuItemCount(hMenu), 2);
    EXPECT_EQ(::GetMenuItemID(hMenu, 1), 6601u);
    char szText[64] = {};
    ::GetMenuString(hMenu, 0, szText, sizeof(szText), MF_BYPOSITION);
    EXPECT_STREQ(szText, "下單列(甲)");
    ::DestroyMenu(hMenu);

    CMenu source;
    source.LoadMenu(IDR_XTP_MENU);
    std::unique_ptr<CXTPPopupBar> pFromMenu(CXTPPopupBar::CreatePopupBar(m_pBars));
    // The submenu still belongs to source, which stays alive longer than pFromMenu because it is
    // declared first.
    pFromMenu->LoadMenu(::GetSubMenu(source.m_hMenu, 0));
    // The first submenu has four entries in the menu bar test, but only three controls result: the
    // separator turns into the begin-group mark on index 2.
    ASSERT_EQ(pFromMenu->GetControls()->GetCount(), 3);
    EXPECT_TRUE(pFromMenu->GetControls()->GetBeginGroup(2));
    // The cast gives the null a type to pick the overload with. Without a popup bar nothing is
    // tracked and the result is 0, meaning no command.
    EXPECT_EQ(CXTPCommandBars::TrackPopupMenu((CXTPPopupBar*)nullptr, 0, 0, 0), 0u);
}

TEST(XTPOffice2007FrameHook, RecordsTheCommandBarsWithoutSkinning)
{
    CXTPOffice2007FrameHook hook;
    EXPECT_FALSE(hook.IsFrameHookEnabled());
    // Bars that were never attached to a frame are enough here, since enabling succeeds without
    // one.
    CXTPCommandBars bars;
    EXPECT_TRUE(hook.EnableOffice2007Frame(&bars));
    EXPECT_TRUE(hook.IsFrameHookEnabled());
    EXPECT_FALSE(hook.EnableOffice2007Frame(nullptr));
}

} // namespace

namespace {

// Docking flags: a bar without an edge flag stays where it is, by a dock call or a loaded state;
// the edges and floating the flags name are allowed.
TEST_F(CommandBarsFixture, DockingFlagsDecideWhereABarMayGo)
{
    CXTPToolBar* pBar = m_pBars->Add("Bar", xtpBarTop);
    ASSERT_NE(pBar, nullptr);
    pBar->LoadToolBar(IDR_XTP_TOOLBAR);
    EXPECT_EQ(pBar->GetDockingFlags(), (DWORD)(xtpFlagAlignAny | xtpFlagFloating));   // anywhere until set

    struct Case
    {
        DWORD flags;
        XTPBarPosition target;
        BOOL docks;
    };
    // Each row starts with the bar at the top. xtpFlagStretched alone names no edge, so only the
    // place where the bar already stands is accepted. xtpFlagAlignAny covers the edges but not
    // floating, which needs its own flag, as the last row shows.
    const Case cases[] = {
        {xtpFlagStretched, xtpBarLeft, FALSE},
        {xtpFlagStretched, xtpBarRight, FALSE},
        {xtpFlagStretched, xtpBarBottom, FALSE},
        {xtpFlagStretched, xtpBarFloating, FALSE},
        {xtpFlagStretched, xtpBarTop, TRUE},   // where it stands
        {xtpFlagAlignTop | xtpFlagAlignBottom, xtpBarBottom, TRUE},
        {xtpFlagAlignTop | xtpFlagAlignBottom, xtpBarLeft, FALSE},
        {xtpFlagAlignLeft, xtpBarLeft, TRUE},
        {xtpFlagFloating, xtpBarFloating, TRUE},
        {xtpFlagAlignAny, xtpBarFloating, FALSE},
    };
    CRect client;
    for (const Case& c : cases)
    {
        // Brings the bar back after a row that moved it. This works only because the previous
        // round ended by allowing every position again; with that row's own flags, such as
        // xtpFlagAlignLeft, the return to the top could be refused.
        m_pBars->DockCommandBar(pBar, xtpBarTop);
        pBar->EnableDocking(c.flags);
        EXPECT_EQ(m_pBars->DockCommandBar(pBar, c.target), c.docks) << c.flags << " " << c.target;
        // A refused move must leave the bar where it was. For top and bottom flags with a left
        // target, the call gives FALSE and the position is still xtpBarTop.
        EXPECT_EQ(pBar->GetPosition(), c.docks ? c.target : xtpBarTop) << c.flags << " " << c.target;
        pBar->EnableDocking(xtpFlagAlignAny | xtpFlagFloating);
    }
    // A stretched bar at the top keeps the frame's whole width, also after a refused move.
    m_pBars->DockCommandBar(pBar, xtpBarTop);
    pBar->EnableDocking(xtpFlagStretched);
    m_pBars->DockCommandBar(pBar, xtpBarLeft);
    m_pFrame->GetClientRect(&client);
    EXPECT_EQ(BarRect(pBar).left, client.left);
    EXPECT_EQ(BarRect(pBar).right, client.right);
    EXPECT_EQ(BarRect(pBar).top, client.top);

    // A stored state that puts it at the left changes nothing either.
    pBar->SetBarID(4321);
    // The flags must allow the left edge while the state is saved, and the top edge for the move
    // back. Only then are they narrowed, so that the stored position conflicts with them.
    pBar->EnableDocking(xtpFlagAlignAny);
    m_pBars->DockCommandBar(pBar, xtpBarLeft);
    m_pBars->SaveBarState("DockFlagsTest");
    m_pBars->DockCommandBar(pBar, xtpBarTop);
    pBar->EnableDocking(xtpFlagStretched);
    // Loading still reports success; only the forbidden position is passed over.
    EXPECT_TRUE(m_pBars->LoadBarState("DockFlagsTest"));
    EXPECT_EQ(pBar->GetPosition(), xtpBarTop);
    // A null entry name makes MFC delete the whole section, so the saved state does not remain in
    // the profile.
    AfxGetApp()->WriteProfileString("DockFlagsTest-Summary", NULL, NULL);
    AfxGetApp()->WriteProfileString("DockFlagsTest-Bar0", NULL, NULL);
    AfxGetApp()->WriteProfileString("DockFlagsTest-Bar1", NULL, NULL);
}

// Controls assigned to a document template show only while that template is the active one;
// the controls after a hidden one close up.
TEST_F(CommandBarsFixture, ControlsOfADocumentTemplateShowOnlyWhileItIsActive)
{
    CXTPToolBar* pBar = m_pBars->Add("Bar", xtpBarTop);
    ASSERT_NE(pBar, nullptr);
    CXTPControls* pControls = pBar->GetControls();
    CXTPControl* pAlways = pControls->Add(xtpControlButton, 1, "Always");
    CXTPControl* pPage = pControls->Add(xtpControlButton, 2, "Page");
    CXTPControl* pTrade = pControls->Add(xtpControlButton, 3, "Trade");
    CXTPControl* pLast = pControls->Add(xtpControlButton, 4, "Last");
    pPage->AssignDocTemplate(2);
    pTrade->AssignDocTemplate(1014);
    // Template 0 means the control is assigned to none and is shown whichever template is active.
    EXPECT_EQ(pAlways->GetDocTemplate(), 0u);
    pBar->LayoutControls();

    struct Case
    {
        UINT active;
        BOOL page, trade;
    };
    // 0 stands for no active template and 77 for one that no control uses; both hide Page and
    // Trade alike.
    const Case cases[] = {{2, TRUE, FALSE}, {1014, FALSE, TRUE}, {0, FALSE, FALSE}, {77, FALSE, FALSE}};
    for (const Case& c : cases)
    {
        pBar->ShowDocTemplateControls(c.active);
        EXPECT_TRUE(pAlways->IsShown()) << c.active;
        EXPECT_TRUE(pLast->IsShown()) << c.active;
        EXPECT_EQ(pPage->IsShown(), c.page) << c.active;
        EXPECT_EQ(pTrade->IsShown(), c.trade) << c.active;
        // Last follows the shown controls without a gap.
        const CXTPControl* pBefore = c.trade ? pTrade : c.page ? pPage : pAlways;
        // Neighbouring controls are one pixel apart. With 1014 active, Page is hidden and Last
        // starts just after Trade; with 77 it starts just after Always.
        EXPECT_EQ(pLast->GetRect().left, pBefore->GetRect().right + 1) << c.active;
    }
    // The result tells whether a control changed its visibility. The loop ended with 77, so
    // repeating it gives FALSE, while 2 brings Page back and gives TRUE.
    EXPECT_FALSE(pBar->ShowDocTemplateControls(77));   // nothing changed
    EXPECT_TRUE(pBar->ShowDocTemplateControls(2));
    // Another hide reason stays when the template comes back.
    pPage->SetHideFlag(xtpHideGeneric, TRUE);
    // Switching away and back sets and then clears the template's own hide reason. The generic one
    // must be all that is left, and it keeps Page hidden.
    pBar->ShowDocTemplateControls(1014);
    pBar->ShowDocTemplateControls(2);
    EXPECT_FALSE(pPage->IsShown());
    EXPECT_EQ(pPage->GetHideFlags(), (DWORD)xtpHideGeneric);
    // A copy keeps its template.
    std::unique_ptr<CXTPControl> pCopy(pTrade->Clone());
    // The clone belongs to the caller, so a smart pointer holds it.
    EXPECT_EQ(pCopy->GetDocTemplate(), 1014u);
    // Without a document, or without a frame at all, the answer is 0, the same value that hides
    // all assigned controls in the cases above.
    EXPECT_EQ(CXTPCommandBar::GetActiveDocTemplate(m_pFrame), 0u);   // no document
    EXPECT_EQ(CXTPCommandBar::GetActiveDocTemplate(nullptr), 0u);
}

} // namespace
