// The kit's notification-area icon, pop-up window and the popup hooks of the command bars,
// through their messages and pixels.
#include <gtest/gtest.h>

#include <XTPCommandBars.h>
#include <XTPFrameWnd.h>
#include <XTPPopupControl.h>
#include <XTTrayIcon.h>

#include "DibCanvas.h"
#include "TestPump.h"
#include "XtpTestResources.h"

#include <vector>

namespace {

// Records the tray and pop-up notifications it gets.
class CNotifySink : public CWnd
{
public:
    // One received notification with its raw parameters. What lParam holds depends on the message
    // and on wParam: a mouse message from the tray, the pop-up on a state change, the item on a
    // click.
    struct Note
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        int state;   // the pop-up's state when a state change arrives
    };
    std::vector<Note> m_notes;
    // The answer given to tray notifications. The tray test expects this 1 back from its own
    // SendMessage, which shows that the parent's result is passed on.
    LRESULT m_nAnswer = 1;

    // Makes a top-level window without WS_VISIBLE. It stays hidden but can still own the tray icon
    // and the pop-ups and receive their messages.
    BOOL CreateTop()
    {
        return CreateEx(0, AfxRegisterWndClass(0), "sink", WS_POPUP, CRect(0, 0, 10, 10), NULL, 0);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == TIN_XT_NOTIFYICON)
        {
            m_notes.push_back({message, wParam, lParam, -1});
            return m_nAnswer;
        }
        if (message == XTPWM_POPUPCONTROL_NOTIFY)
        {
            // The state has to be read while the message is being handled, because the pop-up
            // moves on afterwards. The cast is limited to state changes, since lParam is an item
            // when a click is reported. -1 marks a note without a state.
            int nState = wParam == XTP_PCN_STATECHANGED
                             ? (int)reinterpret_cast<CXTPPopupControl*>(lParam)->GetPopupState()
                             : -1;
            m_notes.push_back({message, wParam, lParam, nState});
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(XTTrayIcon, IconTooltipBalloonAndAnimationFrames)
{
    CNotifySink sink;
    ASSERT_TRUE(sink.CreateTop());
    CXTTrayIcon tray;
    // A failed Create leaves the object free for another try, as the next line does with the same
    // tray.
    EXPECT_FALSE(tray.Create("托盤", 0, &sink, 9999, 2, 1940));   // no such icon
    ASSERT_TRUE(tray.Create("托盤", 0, &sink, IDI_XTP_RED, 2, 1940));
    EXPECT_EQ(tray.GetIconId(), (UINT)IDI_XTP_RED);
    EXPECT_EQ(tray.GetTooltipText(), CString("托盤"));
    EXPECT_EQ(tray.GetMenuID(), 2u);
    EXPECT_EQ(tray.GetDefaultMenuItem(), 1940u);
    CDibCanvas canvas(16, 16);
    ::DrawIconEx(canvas.Hdc(), 0, 0, tray.GetIcon(), 16, 16, 0, NULL, DI_NORMAL);
    // The icon is drawn into a bitmap and its centre compared, which proves that the handle is the
    // picture asked for and not just some valid icon.
    EXPECT_EQ(canvas.Pixel(8, 8), kRed);

    EXPECT_TRUE(tray.SetTooltipText("托盤 - 已連線"));
    EXPECT_EQ(tray.GetTooltipText(), CString("托盤 - 已連線"));
    EXPECT_TRUE(tray.ShowBalloonTip("連線中...", "托盤", NIIF_INFO, 10));
    EXPECT_TRUE(tray.IsBalloonShown());
    EXPECT_EQ(tray.GetBalloonText(), CString("連線中..."));
    EXPECT_EQ(tray.GetBalloonTitle(), CString("托盤"));
    EXPECT_EQ(tray.GetBalloonFlags(), (DWORD)NIIF_INFO);
    EXPECT_EQ(tray.GetBalloonTimeout(), 10u);
    tray.RemoveBalloonTip();
    EXPECT_FALSE(tray.IsBalloonShown());

    // StartAnimation refuses to run until SetAnimationIcons has supplied frames, so the order of
    // these calls matters.
    EXPECT_FALSE(tray.StartAnimation(200));   // no frames yet
    const UINT frames[] = {IDI_XTP_GREY, IDI_XTP_GREEN, IDI_XTP_RED};
    ASSERT_TRUE(tray.SetAnimationIcons(frames, 3));
    ASSERT_TRUE(tray.StartAnimation(200));
    EXPECT_EQ(tray.GetAnimationElapse(), 200u);
    // The fourth entry repeats the first because three frames wrap round: at i = 3 the frame is 3
    // % 3 = 0, grey again.
    const UINT expect[] = {IDI_XTP_GREY, IDI_XTP_GREEN, IDI_XTP_RED, IDI_XTP_GREY};
    for (int i = 0; i < 4; ++i)
    {
        // The frame is checked before the tick is sent, so the first round proves that
        // StartAnimation shows frame 0 at once and does not wait for the timer.
        EXPECT_EQ(tray.GetAnimationFrame(), i % 3);
        EXPECT_EQ(tray.GetIconId(), expect[i]);
        // The tick is sent by hand, so the test need not wait 200 ms. Real timer messages are not
        // delivered meanwhile, because nothing here pumps the queue.
        tray.SendMessage(WM_TIMER, 1, 0);
    }
    tray.StopAnimation();
    EXPECT_FALSE(tray.IsAnimating());
    EXPECT_EQ(tray.GetAnimationFrame(), -1);
    EXPECT_EQ(tray.GetIconId(), (UINT)IDI_XTP_RED);   // the icon before the animation

    // the shell's callbacks reach the parent as 0x273D with the mouse message
    EXPECT_EQ(tray.SendMessage(TIN_XT_NOTIFYICON, 1, WM_RBUTTONUP), 1);
    // A single note also shows that the icon, balloon and animation calls above sent the parent
    // nothing.
    ASSERT_EQ(sink.m_notes.size(), 1u);
    EXPECT_EQ(sink.m_notes[0].lParam, (LPARAM)WM_RBUTTONUP);
    // The window is destroyed while the sink is still a complete object, before its destructors
    // begin to run.
    sink.DestroyWindow();
}

// Holds the owner window that records notifications and the pop-up layout shared by the tests
// below. Each test makes its own pop-up on the stack.
class PopupControlTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_sink.CreateTop()); }
    void TearDown() override { m_sink.DestroyWindow(); }

    // A 300 by 160 pop-up at corner (700,500): a framed area, a link, a close button.
    void Build(CXTPPopupControl& popup, int nAnimation)
    {
        // The frame fills the whole pop-up and is added first. The close button's icon, added
        // later, shows on top of it. AddItem hands back the item it was given, so the rest of its
        // settings can follow.
        popup.AddItem(new CXTPPopupItem(CRect(0, 0, 300, 160), NULL, RGB(236, 233, 216), RGB(172, 168, 153)));
        CXTPPopupItem* pLink = popup.AddItem(new CXTPPopupItem(CRect(112, 134, 296, 148), "按一下此處"));
        pLink->SetHyperLink(TRUE);
        pLink->SetID(6540);
        pLink->SetTextColor(RGB(0, 61, 178));
        CXTPPopupItem* pClose = popup.AddItem(new CXTPPopupItem(CRect(280, 10, 296, 26)));
        pClose->SetIcon(IDI_XTP_RED, 16);
        pClose->SetButton(TRUE);
        pClose->SetID(6542);
        popup.SetPopupSize(CSize(300, 160));
        // The position is the bottom right corner: with a size of 300 x 160 the full window covers
        // (400, 340) to (700, 500).
        popup.SetPopupPos(CPoint(700, 500));
        popup.SetPopupAnimation(nAnimation);
        popup.SetAnimateDelay(100);
        // These are defaults for the tests. One that needs another delay or position sets it after
        // Build and before Show.
        popup.SetShowDelay(0);
        popup.SetTransparency(238);
    }
    // Lists the states in order of arrival. Clicks are left out, since they go into the same notes
    // with state -1.
    std::vector<int> States() const
    {
        std::vector<int> v;
        for (const auto& n : m_sink.m_notes)
            if (n.wParam == XTP_PCN_STATECHANGED)
                v.push_back(n.state);
        return v;
    }
    CNotifySink m_sink;
};

TEST_F(PopupControlTest, ItemsAreDrawnWithTheirColoursAndIcons)
{
    CXTPPopupControl popup;
    Build(popup, xtpPopupAnimationNone);
    // DrawPopup paints into any DC it is given, so the pop-up needs no window here and Show is not
    // called.
    CDibCanvas canvas(300, 160);
    popup.DrawPopup(canvas.Hdc());
    EXPECT_EQ(canvas.Pixel(150, 60), RGB(236, 233, 216));   // the frame's fill
    EXPECT_EQ(canvas.Pixel(0, 60), RGB(172, 168, 153));     // and its border
    EXPECT_EQ(canvas.Pixel(288, 18), kRed);                 // the close button's icon
    int nLinkPixels = 0;
    for (int x = 112; x < 296; ++x)
        for (int y = 134; y < 148; ++y)
        {
            COLORREF cr = canvas.Pixel(x, y);
            // Text edges may be blended, so a clear lead of blue over red counts as link text. The
            // link colour has 178 - 0 = 178, while the frame's fill has 216 - 236 = -20 and is not
            // counted. A true comparison adds 1.
            nLinkPixels += GetBValue(cr) > GetRValue(cr) + 60;
        }
    EXPECT_GT(nLinkPixels, 10);   // the link text in its blue
}

// What the window must look like after the first timer tick. With five steps, fade reaches alpha
// 238 / 5 = 47 at full size, slide reaches height 160 / 5 = 32, and unfold reaches 300 / 5 = 60 by
// 32.
struct AnimationCase
{
    int nAnimation;
    CSize sizeAfterOneStep;
    BYTE alphaAfterOneStep;
};

TEST_F(PopupControlTest, AnimationsInAndOutThenClosed)
{
    // five steps of 20 ms in 100 ms: fade raises the alpha, slide the height, unfold both sides
    const AnimationCase cases[] = {
        {xtpPopupAnimationFade, CSize(300, 160), (BYTE)(238 / 5)},
        {xtpPopupAnimationSlide, CSize(300, 32), 238},
        {xtpPopupAnimationUnfold, CSize(60, 32), 238},
    };
    for (const AnimationCase& c : cases)
    {
        SCOPED_TRACE(c.nAnimation);
        // The sink is shared by all rounds, so its notes are cleared for States() and the click
        // count to cover this case alone.
        m_sink.m_notes.clear();
        CXTPPopupControl popup;
        Build(popup, c.nAnimation);
        ASSERT_TRUE(popup.Show(&m_sink));
        EXPECT_FALSE(popup.Show(&m_sink));   // one window at a time
        EXPECT_EQ(popup.GetPopupState(), xtpPopupStateExpanding);
        EXPECT_TRUE(popup.GetExStyle() & WS_EX_TOPMOST);
        EXPECT_TRUE(popup.GetExStyle() & WS_EX_LAYERED);
        // The first of five ticks. They are sent by hand, which lets the test stop between steps
        // and look at a half-open window.
        popup.SendMessage(WM_TIMER, 1, 0);
        CRect rc;
        popup.GetWindowRect(&rc);
        EXPECT_EQ(rc.Size(), c.sizeAfterOneStep);
        // The bottom right corner stays fixed while the window grows up and to the left.
        EXPECT_EQ(rc.BottomRight(), CPoint(700, 500));
        BYTE alpha = 0;
        DWORD dwFlags = 0;
        // The call fails when the window's attributes were not set through
        // SetLayeredWindowAttributes, so the alpha is compared just where it can be read.
        if (::GetLayeredWindowAttributes(popup.m_hWnd, NULL, &alpha, &dwFlags))
        {
            EXPECT_EQ(alpha, c.alphaAfterOneStep);
        }
        // With the tick already sent this makes five steps, after which the pop-up must be at full
        // size.
        for (int i = 0; i < 4; ++i)
            popup.SendMessage(WM_TIMER, 1, 0);
        EXPECT_EQ(popup.GetPopupState(), xtpPopupStateShow);
        popup.GetWindowRect(&rc);
        EXPECT_EQ(rc, CRect(400, 340, 700, 500));

        // a click on the link reaches the owner with the item
        popup.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(150, 140));
        // The first click, at (150, 140), is inside the link's rectangle (112, 134) to (296, 148).
        // This one hits the frame alone and must add no note, so the count stays at one.
        popup.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, 60));   // the frame is no link
        int nClicks = 0;
        for (const auto& n : m_sink.m_notes)
            if (n.wParam == XTP_PCN_ITEMCLICK)
            {
                ++nClicks;
                EXPECT_EQ(reinterpret_cast<CXTPPopupItem*>(n.lParam)->GetID(), 6540);
            }
        EXPECT_EQ(nClicks, 1);

        popup.Hide();
        EXPECT_EQ(popup.GetPopupState(), xtpPopupStateCollapsing);
        // Closing takes the same five steps. The last one destroys the window, while the
        // CXTPPopupControl object lives on and reports the closed state.
        for (int i = 0; i < 5; ++i)
            popup.SendMessage(WM_TIMER, 1, 0);
        EXPECT_EQ(popup.GetPopupState(), xtpPopupStateClosed);
        EXPECT_EQ(popup.GetSafeHwnd(), (HWND)NULL);
        // One notification for each change, in order: expanding, shown, collapsing, closed.
        EXPECT_EQ(States(), (std::vector<int>{1, 2, 3, 0}));
    }
}

TEST_F(PopupControlTest, ShowDelayEndsTheShownPopup)
{
    CXTPPopupControl popup;
    Build(popup, xtpPopupAnimationNone);
    popup.SetShowDelay(50);
    // (-1, -1) asks for the default place, the bottom right corner of the work area, which leaves
    // the taskbar uncovered.
    popup.SetPopupPos(CPoint(-1, -1));
    ASSERT_TRUE(popup.Show(&m_sink));
    // Without an animation the pop-up is shown as soon as Show returns, with no expanding steps to
    // wait for.
    EXPECT_EQ(popup.GetPopupState(), xtpPopupStateShow);
    RECT rcWork;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcWork, 0);
    EXPECT_EQ(popup.GetPopupRect().BottomRight(), CPoint(rcWork.right, rcWork.bottom));
    // This test depends on real timers, so it pumps messages to have them delivered. The loop ends
    // when the pop-up closes and gives up after about 200 x 10 ms = 2 seconds, so a failure cannot
    // hang the run.
    for (int i = 0; i < 200 && popup.GetPopupState() != xtpPopupStateClosed; ++i)
    {
        ::Sleep(10);
        PumpMessages();
    }
    EXPECT_EQ(popup.GetPopupState(), xtpPopupStateClosed);
    EXPECT_EQ(States().back(), 0);
}

// A frame that takes the popup hooks: item ID_XTP_SAVE becomes a gallery.
class CHookFrame : public CXTPFrameWnd
{
public:
    CXTPCommandBars* m_pBars = nullptr;
    int m_nInitPopups = 0;
    // Counted inside the init hook, so it shows whether the popup was already filled when the site
    // was told of it.
    int m_nControlsAtInit = 0;
    // Records each id offered, including those the hook declines.
    std::vector<int> m_created;
    std::vector<UINT> m_keys;
    bool m_bTyped = false;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == XTPWM_CREATECONTROL)
        {
            auto* pCreate = reinterpret_cast<XTP_COMMANDBARS_CREATECONTROL*>(lParam);
            // The id is recorded before the early return, so declined controls are listed too.
            m_created.push_back(pCreate->nID);
            if (pCreate->nID != ID_XTP_SAVE)
                return FALSE;
            CXTPControlGallery* pGallery = new CXTPControlGallery;
            pGallery->SetControlSize(CSize(120, 60));
            pGallery->AddItem("1", 1, CSize(100, 20));
            pGallery->AddLabel("x");
            pGallery->AddItem("2", 2);
            // The site makes the control and hands it over through the record. TRUE tells the bars
            // to use it in place of their own. The gallery gets no id here, yet
            // FindControl(ID_XTP_SAVE) finds it later, so the id comes from the replaced item.
            pCreate->pControl = pGallery;
            return TRUE;
        }
        if (message == XTPWM_INITCOMMANDSPOPUP)
        {
            ++m_nInitPopups;
            m_nControlsAtInit = reinterpret_cast<CXTPPopupBar*>(lParam)->GetControls()->GetCount();
            return 0;
        }
        // Tracking a menu blocks its caller, so keys can be posted from here, once the menu is up
        // and waiting. lParam is the menu's window. The message comes again whenever the menu goes
        // idle, and m_bTyped keeps the keys from being typed twice.
        if (message == WM_ENTERIDLE && wParam == MSGF_MENU && !m_bTyped)
        {
            m_bTyped = true;
            for (UINT vk : m_keys)
            {
                ::PostMessage((HWND)lParam, WM_KEYDOWN, vk, 0);
                ::PostMessage((HWND)lParam, WM_KEYUP, vk, 0xC0000000);
            }
        }
        if (message == WM_COMMAND && LOWORD(wParam) >= ID_XTP_OPEN && LOWORD(wParam) <= ID_XTP_ABOUT)
            return 0;
        return CXTPFrameWnd::WindowProc(message, wParam, lParam);
    }
    // MFC greys a command for which it finds no handler, and Return cannot choose a greyed item.
    // Answering the update request keeps the test menu usable.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pInfo) override
    {
        // every command of the test menu is handled (and so enabled)
        if (nID >= ID_XTP_OPEN && nID <= ID_XTP_ABOUT && nCode == (int)CN_UPDATE_COMMAND_UI)
        {
            static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
            return TRUE;
        }
        return CXTPFrameWnd::OnCmdMsg(nID, nCode, pExtra, pInfo);
    }
};

TEST(CommandBarsPopupHooks, SiteMakesControlsAndTrackingReturnsTheGalleryChoice)
{
    CHookFrame* pFrame = new CHookFrame;
    ASSERT_TRUE(pFrame->Create(NULL, "hooks", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200)));
    // These bars are made apart from the frame and owned by the test. SetSite is what sends the
    // hooks to pFrame, so it comes before SetMenu, which already raises them.
    std::unique_ptr<CXTPCommandBars> pBars(CXTPCommandBars::CreateCommandBars());
    pBars->SetSite(pFrame);
    CXTPMenuBar* pMenuBar = pBars->SetMenu("OVC Menu", IDR_XTP_MENU);
    ASSERT_NE(pMenuBar, nullptr);
    pMenuBar->SetFlags(xtpFlagIgnoreSetMenuMessage);
    EXPECT_TRUE(pMenuBar->GetFlags() & xtpFlagIgnoreSetMenuMessage);
    ASSERT_TRUE(pBars->GetImageManager()->SetIcons(IDR_XTP_TOOLBAR));
    // Called without a command array, SetIcons keys the cells by the toolbar's own commands, so an
    // icon is found by command id and not by position.
    EXPECT_TRUE(pBars->GetImageManager()->HasIcon(ID_XTP_SAVE));

    pFrame->m_keys = {VK_DOWN, VK_RETURN};   // 開啟, returned only
    // TPM_RETURNCMD makes the choice the return value. Down marks the first item and Return takes
    // it.
    EXPECT_EQ(pBars->TrackMenuBarPopup(0, TPM_RETURNCMD, 20, 20), (UINT)ID_XTP_OPEN);
    // Shows that a menu really opened and went idle, so the result came from the typed keys.
    EXPECT_TRUE(pFrame->m_bTyped);
    // the menu bar's two popups (no command of their own) were offered first
    EXPECT_EQ(pFrame->m_created, (std::vector<int>{0, 0, ID_XTP_OPEN, ID_XTP_SAVE, ID_XTP_EXIT}));
    EXPECT_EQ(pFrame->m_nInitPopups, 1);
    // Three controls for open, save and exit: the menu's separator is not a control of its own.
    EXPECT_EQ(pFrame->m_nControlsAtInit, 3);

    // the popup bar's menu: the gallery's items and label in place of the item
    std::unique_ptr<CXTPPopupBar> pPopup(pBars->CreatePopupBar(pMenuBar->GetPopupMenu(0)));
    // Building a popup bar from the menu raises the create hook again, so this is a new gallery,
    // apart from the one made while tracking. The cast gives null if the hook's control was not
    // used.
    CXTPControlGallery* pGallery = dynamic_cast<CXTPControlGallery*>(pPopup->GetControls()->FindControl(ID_XTP_SAVE));
    ASSERT_NE(pGallery, nullptr);
    pPopup->OnUpdateCmdUI(pFrame);
    EXPECT_TRUE(pGallery->GetEnabled());
    EXPECT_TRUE(pPopup->GetControls()->FindControl(ID_XTP_OPEN)->GetEnabled());
    HMENU hMenu = pPopup->BuildMenu();
    char sz[64];
    // The gallery spreads into "1", "x" and "2" where the save item stood, and the empty text is
    // the separator before the last item. That gives 1 + 3 + 1 + 1 = 6 entries.
    const char* texts[] = {"開啟(&O)", "1", "x", "2", "", "結束(&X)"};
    ASSERT_EQ(::GetMenuItemCount(hMenu), 6);
    for (int i = 0; i < 6; ++i)
    {
        // Cleared each time so that the separator, which has no text, compares as empty and not as
        // the text of the entry before it.
        sz[0] = 0;
        ::GetMenuStringA(hMenu, (UINT)i, sz, sizeof(sz), MF_BYPOSITION);
        EXPECT_STREQ(sz, texts[i]);
    }
    // Position 3 is the gallery item "2". Translating its menu id selects that item and returns
    // the id of the gallery, so the site sees one command and asks the gallery which item was
    // chosen.
    EXPECT_EQ(pPopup->TranslateCommand(::GetMenuItemID(hMenu, 3)), (UINT)ID_XTP_SAVE);
    EXPECT_EQ(pGallery->GetSelectedItem(), 2);
    // An id that belongs to an ordinary item comes back unchanged.
    EXPECT_EQ(pPopup->TranslateCommand(ID_XTP_OPEN), (UINT)ID_XTP_OPEN);
    ::DestroyMenu(hMenu);
    // Taken down in reverse order of making: the popup came from the bars, and the bars have the
    // frame as their site, so the frame goes last.
    pPopup.reset();
    pBars.reset();
    pFrame->DestroyWindow();
}

} // namespace
