// The kit's status bar, tab control, button and docking panes through messages and pixels.
#include <gtest/gtest.h>

#include <XTButton.h>
#include <XTPDockingPaneManager.h>
#include <XTPFrameWnd.h>
#include <XTPPaintManager.h>
#include <XTPStatusBar.h>
#include <XTPTabControl.h>

#include "DibCanvas.h"
#include "XtpTestResources.h"

#include <afxpriv.h>

#include <vector>

namespace {

// Plays the part of the application's command handlers: it answers the update query for pane 5062
// from m_bEnable5062, so a test can flip the flag, trigger an update and look at the pane.
class CPaneFrame : public CXTPFrameWnd
{
public:
    BOOL m_bEnable5062 = FALSE;

protected:
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pInfo) override
    {
        // pExtra is a CCmdUI only for CN_UPDATE_COMMAND_UI, so the code is checked before the
        // cast. A non-null pInfo means MFC is only looking up a handler, and that goes to the base
        // class.
        if (nCode == CN_UPDATE_COMMAND_UI && nID == 5062 && pInfo == NULL)
        {
            static_cast<CCmdUI*>(pExtra)->Enable(m_bEnable5062);
            return TRUE;
        }
        return CXTPFrameWnd::OnCmdMsg(nID, nCode, pExtra, pInfo);
    }
};

// Gives each test a visible frame and a bar of four panes: index 0 is 5061, index 1 the message
// pane with id 0, index 2 is 5062 and index 3 is 5066. The tests address panes by either number,
// so the order of the ids array matters.
class StatusBarFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        // On the heap because an MFC frame window deletes its own object once the window is
        // destroyed. TearDown therefore calls DestroyWindow and must not delete the pointer as
        // well.
        m_pFrame = new CPaneFrame;
        ASSERT_TRUE(m_pFrame->Create(NULL, "status", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 300)));
        ASSERT_TRUE(m_bar.Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR));
        const UINT ids[] = {5061, 0, 5062, 5066};
        ASSERT_TRUE(m_bar.SetIndicators(ids, 4));
        // Lays the bar out inside the frame, so that the pane rectangles read by the tests belong
        // to a placed bar.
        m_pFrame->RecalcLayout();
    }
    void TearDown() override { m_pFrame->DestroyWindow(); }
    CPaneFrame* m_pFrame = nullptr;
    CXTPStatusBar m_bar;
};

TEST_F(StatusBarFixture, IndicatorsInOrderWithWidthsStylesAndTexts)
{
    ASSERT_EQ(m_bar.GetPaneCount(), 4);
    EXPECT_EQ(m_bar.GetItemID(2), 5062u);
    EXPECT_EQ(m_bar.CommandToIndex(5066), 3);
    EXPECT_EQ(m_bar.CommandToIndex(42), -1);
    // The pane with id 0 is the one that stretches, although it is not the first in the list.
    EXPECT_EQ(m_bar.GetPaneStyle(1), (UINT)SBPS_STRETCH);
    m_bar.SetPaneInfo(0, 5061, SBPS_NOBORDERS, 100);
    m_bar.SetPaneWidth(2, 20);
    m_bar.SetPaneStyle(2, SBPS_DISABLED);
    UINT nID, nStyle;
    int cx;
    // Reads back in one call what separate calls left behind: the id from SetIndicators, the style
    // from SetPaneStyle and the width from SetPaneWidth.
    m_bar.GetPaneInfo(2, nID, nStyle, cx);
    EXPECT_EQ(nID, 5062u);
    EXPECT_EQ(nStyle, (UINT)SBPS_DISABLED);
    EXPECT_EQ(cx, 20);

    // the stretch pane takes the rest; the last pane ends at the bar's right edge
    CRect client, rc0, rc1, rc3;
    m_bar.GetClientRect(&client);
    m_bar.GetItemRect(0, &rc0);
    m_bar.GetItemRect(1, &rc1);
    m_bar.GetItemRect(3, &rc3);
    EXPECT_EQ(rc0.left, 0);
    EXPECT_GE(rc0.Width(), 100);
    // The frame is 600 wide. Panes 0 and 2 ask for 100 and 20, and pane 3 is narrow, so well over
    // 200 has to remain for the stretch pane.
    EXPECT_GT(rc1.Width(), 200);
    EXPECT_GE(rc3.right, client.right - 20);

    // WM_SETTEXT reaches the message pane (id 0)
    m_bar.SetWindowText("就緒");
    EXPECT_EQ(m_bar.GetPaneText(1), CString("就緒"));
    CString strText;
    m_bar.GetWindowText(strText);
    EXPECT_EQ(strText, CString("就緒"));
    EXPECT_TRUE(m_bar.SetPaneText(3, " 09:30:00 "));
    EXPECT_FALSE(m_bar.SetPaneText(9, "x"));
    // SB_GETTEXT carries no buffer size, so the buffer must be large enough beforehand. The text
    // is ten characters plus the terminator, and its outer spaces have to survive.
    char szPart[64] = {};
    ::SendMessage(m_bar.m_hWnd, SB_GETTEXT, 3, (LPARAM)szPart);
    EXPECT_STREQ(szPart, " 09:30:00 ");

    // Inserting at index 2 pushes the later panes up by one, so 5062 moves from 2 to 3. Without a
    // position the call is still refused when the id is already present.
    EXPECT_NE(m_bar.AddIndicator(5068, 2), nullptr);
    EXPECT_EQ(m_bar.GetItemID(2), 5068u);
    EXPECT_EQ(m_bar.GetItemID(3), 5062u);
    EXPECT_EQ(m_bar.AddIndicator(5068), nullptr);   // taken
    EXPECT_TRUE(m_bar.RemoveIndicator(5068));
    EXPECT_FALSE(m_bar.RemoveIndicator(5068));
}

TEST_F(StatusBarFixture, MinimumHeightAndTheFramesBottomEdge)
{
    // No RecalcLayout follows, so SetMinHeight itself has to make the frame lay the bar out again
    // for the height check to hold.
    m_bar.SetMinHeight(40);
    CRect client, rc;
    m_pFrame->GetClientRect(&client);
    m_bar.GetWindowRect(&rc);
    // GetWindowRect answers in screen coordinates; the bottom edges can be compared only after
    // conversion to the frame's client area.
    m_pFrame->ScreenToClient(&rc);
    EXPECT_EQ(rc.bottom, client.bottom);
    EXPECT_GE(rc.Height(), 40);
    // The last FALSE means no delay, so the bar is already hidden when the next line asks.
    m_pFrame->ShowControlBar(&m_bar, FALSE, FALSE);
    EXPECT_FALSE(m_bar.IsVisible());
}

TEST_F(StatusBarFixture, AttachedWindowLiesOverItsPane)
{
    CWnd* pChild = new CWnd;
    ASSERT_TRUE(pChild->CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), m_pFrame, 77));
    m_bar.SetPaneInfo(0, 5061, SBPS_NOBORDERS, 120);
    ASSERT_TRUE(m_bar.AddControl(pChild, 5061, TRUE));
    // The window was created as a child of the frame with a size of 1 x 1. AddControl has to move
    // it under the bar and stretch it over the whole pane, which the rectangle comparison below
    // proves.
    EXPECT_EQ(::GetParent(pChild->m_hWnd), m_bar.m_hWnd);
    CRect rcPane, rcChild;
    m_bar.GetItemRect(0, &rcPane);
    pChild->GetWindowRect(&rcChild);
    m_bar.ScreenToClient(&rcChild);
    EXPECT_EQ(rcChild, rcPane);
    EXPECT_EQ(m_bar.FindPane(5061)->GetChild(), pChild->m_hWnd);
    // No pane has the id 4242, so there is nothing to attach to and the call reports failure.
    EXPECT_FALSE(m_bar.AddControl(pChild, 4242));
}

TEST_F(StatusBarFixture, IconPaneShowsTheNormalOrDisabledIconByTheUpdate)
{
    CXTPImageManager images;
    // Both icons share the id 5062 and differ only in their state. The pane is given one icon
    // index and has to choose between them by whether it is enabled.
    images.SetIcon(IDI_XTP_RED, 5062, 16, xtpImageNormal);
    images.SetIcon(IDI_XTP_GREY, 5062, 16, xtpImageDisabled);
    m_bar.SetImageManager(&images);
    CXTPStatusBarPane* pPane = m_bar.FindPane(5062);
    pPane->SetText("");
    pPane->SetIconIndex(5062);
    pPane->SetWidth(20);
    pPane->SetStyle(SBPS_DISABLED);

    CRect client, rc;
    m_bar.GetClientRect(&client);
    m_bar.GetItemRect(2, &rc);
    // Draws the bar into an off-screen canvas of the client size, so rc from GetItemRect fits
    // without conversion, and counts the pixels of one colour inside pane 2. A 16 x 16 icon covers
    // at most 256 pixels, so a count above 100 means that it was really drawn.
    auto paint = [&](COLORREF cr) {
        CDibCanvas canvas(client.Width(), client.Height());
        m_bar.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.Hdc(), PRF_CLIENT);
        return canvas.Count(rc, cr);
    };
    EXPECT_GT(paint(RGB(128, 128, 128)), 100);
    EXPECT_EQ(paint(RGB(220, 0, 0)), 0);

    // the frame's update handler enables the pane: the normal icon
    m_pFrame->m_bEnable5062 = TRUE;
    // This is the message MFC sends to control bars when idle. Sent by hand, it needs no message
    // loop: the bar asks the frame, CPaneFrame::OnCmdMsg answers from the flag, and the pane
    // changes state.
    m_bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_TRUE(pPane->IsEnabled());
    EXPECT_GT(paint(RGB(220, 0, 0)), 100);
    m_pFrame->m_bEnable5062 = FALSE;
    // The way back calls the update method directly, so both entry points to the update are
    // covered.
    m_bar.OnUpdateCmdUI(m_pFrame, FALSE);
    EXPECT_FALSE(pPane->IsEnabled());
}

TEST_F(StatusBarFixture, ToolHitTestNamesThePaneUnderThePoint)
{
    CRect rc;
    m_bar.GetItemRect(3, &rc);
    TOOLINFO ti = {};
    ti.cbSize = sizeof(ti);
    // The return value is the pane's id, and the structure gets the same id together with the
    // bar's window and the pane's rectangle in client coordinates.
    EXPECT_EQ(m_bar.OnToolHitTest(rc.CenterPoint(), &ti), 5066);
    EXPECT_EQ(ti.uId, 5066u);
    EXPECT_EQ(ti.hwnd, m_bar.m_hWnd);
    EXPECT_EQ(CRect(ti.rect), rc);
    CRect rcMessage;
    m_bar.GetItemRect(1, &rcMessage);   // the message pane has no id
    EXPECT_EQ(m_bar.OnToolHitTest(rcMessage.CenterPoint(), &ti), -1);
    EXPECT_EQ(m_bar.OnToolHitTest(CPoint(-5, -5), NULL), -1);
}

/////////////////////////////////////////////////////////////////////////////
// Tab control

class CTabOwner : public CWnd
{
public:
    // The selected index at each TCN_SELCHANGE, in order of arrival; its size also shows how many
    // notifications came.
    std::vector<int> m_selChanges;
    // Has to be set before the tab control can notify, because OnNotify uses it without a check.
    CXTPTabControl* m_pTabs = nullptr;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        NMHDR* pNM = reinterpret_cast<NMHDR*>(lParam);
        if (pNM->code == TCN_SELCHANGE)
        {
            // The notification carries no index, so it is read from the control. This also
            // requires the control to have changed its selection before it notifies.
            m_selChanges.push_back(m_pTabs->GetCurSel());
            *pResult = 1;
            return TRUE;
        }
        return CWnd::OnNotify(wParam, lParam, pResult);
    }
};

TEST(XTPTabControl, ItemsAtTheBottomAndTheUsersChoiceNotifiesTheOwner)
{
    CTabOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "tabs", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 60), NULL, 0));
    CXTPTabControl tabs;
    owner.m_pTabs = &tabs;
    // All of these settings are made before the window exists. The style checks after Create
    // expect the position and hot tracking to have reached the window as TCS_BOTTOM and
    // TCS_HOTTRACK.
    CXTPTabPaintManager* pPaint = tabs.GetPaintManager();
    pPaint->SetAppearance(3);
    pPaint->m_rcHeaderMargin = CRect(0, 1, 0, 0);
    pPaint->SetColor(32);
    pPaint->SetLayout(0);
    pPaint->SetPosition(xtpTabPositionBottom);
    pPaint->m_bHotTracking = TRUE;
    tabs.ShowNavigateButton(xtpTabNavigateButtonLeft, FALSE);
    tabs.ShowNavigateButton(xtpTabNavigateButtonRight, FALSE);
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE | 0x1, CRect(0, 0, 400, 24), &owner, 5061));
    EXPECT_TRUE(tabs.GetStyle() & TCS_BOTTOM);
    EXPECT_TRUE(tabs.GetStyle() & TCS_HOTTRACK);
    EXPECT_FALSE(tabs.IsNavigateButtonShown(xtpTabNavigateButtonLeft));

    const char* captions[] = {" 1 ", " 2 ", " 3 ", "交易"};
    for (int i = 0; i < 4; ++i)
        tabs.InsertItem(i, captions[i]);
    ASSERT_EQ(tabs.GetItemCount(), 4);
    EXPECT_EQ(tabs.GetItem(3)->GetCaption(), CString("交易"));
    tabs.SetCurSel(0);
    EXPECT_TRUE(tabs.GetItem(0)->IsSelected());
    EXPECT_TRUE(owner.m_selChanges.empty());   // selecting from code does not notify

    // each tab is as wide as its caption; "交易" is wider than " 1 "
    CRect r0 = tabs.GetItem(0)->GetRect(), r3 = tabs.GetItem(3)->GetRect();
    EXPECT_GT(r3.Width(), r0.Width());
    EXPECT_EQ(tabs.HitTest(r3.CenterPoint()), 3);

    // a click on "交易" selects it and tells the owner
    tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r3.CenterPoint().x, r3.CenterPoint().y));
    tabs.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(r3.CenterPoint().x, r3.CenterPoint().y));
    // Button down and up together must give exactly one notification; a second one would be as
    // wrong as none.
    ASSERT_EQ(owner.m_selChanges.size(), 1u);
    EXPECT_EQ(owner.m_selChanges[0], 3);
    EXPECT_EQ(tabs.GetSelectedItem(), tabs.GetItem(3));

    // Deleting index 1 closes the gap, so the caption \" 3 \" moves from index 2 to 1. Index 7 is
    // past the end and is refused.
    EXPECT_TRUE(tabs.DeleteItem(1));
    EXPECT_FALSE(tabs.DeleteItem(7));
    EXPECT_EQ(tabs.GetItem(1)->GetCaption(), CString(" 3 "));
    tabs.DeleteAllItems();
    EXPECT_EQ(tabs.GetItemCount(), 0);
    EXPECT_EQ(tabs.GetSelectedItem(), nullptr);
    owner.DestroyWindow();
}

// The trading host's settings: tabs on top in one row, sized to their captions, hot-tracked;
// the items' pages fill the page area, only the selected one shown, and follow a resize.
TEST(XTPTabControl, HostSettingsAndPagesInThePageArea)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "tabs", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), NULL, 0));
    CXTPTabControl tabs;
    // Created with an empty rectangle; the real size comes from MoveWindow after the pages have
    // been inserted.
    ASSERT_TRUE(tabs.Create(0x56000000, CRect(0, 0, 0, 0), &owner, 6945));
    CXTPTabPaintManager* pPaint = tabs.GetPaintManager();
    pPaint->SetAppearance(3);
    pPaint->SetColor(32);
    pPaint->SetLayout(0);
    pPaint->SetPosition(xtpTabPositionTop);
    pPaint->m_bDisableLunaColors = FALSE;
    pPaint->m_bHotTracking = TRUE;
    pPaint->m_bShowIcons = TRUE;
    pPaint->m_bBoldSelected = TRUE;
    pPaint->m_bMultiRow = FALSE;
    // Here the window already exists when the settings change, so Reposition has to carry them
    // over before the style is read.
    tabs.Reposition();
    const DWORD dwStyle = tabs.GetStyle();
    // The tab control's own TCS styles lie in the lower 16 bits. The upper half must stay as
    // passed to Create, whatever the settings do to the lower half.
    EXPECT_EQ(0x56000000u, dwStyle & 0xFFFF0000u);
    EXPECT_TRUE(dwStyle & TCS_HOTTRACK);
    EXPECT_FALSE(dwStyle & (TCS_BOTTOM | TCS_VERTICAL | TCS_MULTILINE | TCS_FIXEDWIDTH));

    CWnd pages[3];
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(pages[i].CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD, CRect(0, 0, 0, 0), &tabs, 0xE900 + i));
        // The page's window goes in with its item. Items 0 and 1 take their own position as image
        // index, and -1 leaves item 2 without an image.
        tabs.InsertItem(i, i == 1 ? "\xC3\xD2\xA8\xE9" : "page", pages[i].m_hWnd, i == 2 ? -1 : i);
    }
    EXPECT_EQ(1, tabs.GetItem(1)->GetImageIndex());
    EXPECT_EQ(-1, tabs.GetItem(2)->GetImageIndex());
    tabs.MoveWindow(0, 0, 400, 300);
    tabs.SetCurSel(1);
    const CRect rcPage = tabs.GetPageRect();
    EXPECT_GT(rcPage.top, 10) << "below the tabs";
    EXPECT_LT(rcPage.bottom, 300);
    EXPECT_GT(rcPage.Width(), 380);
    // The hidden pages must have the page rectangle too, not just the selected one. Only the
    // WS_VISIBLE bit tells page 1 from the others.
    for (int i = 0; i < 3; ++i)
    {
        CRect rc;
        pages[i].GetWindowRect(&rc);
        tabs.ScreenToClient(&rc);
        EXPECT_EQ(rcPage, rc) << i;
        EXPECT_EQ(i == 1, !!(pages[i].GetStyle() & WS_VISIBLE)) << i;
    }
    // The selection is not touched again, so the resize alone has to bring the visible page to the
    // new page rectangle.
    tabs.MoveWindow(0, 0, 300, 200);
    CRect rc;
    pages[1].GetWindowRect(&rc);
    tabs.ScreenToClient(&rc);
    EXPECT_EQ(tabs.GetPageRect(), rc);
    EXPECT_LT(rc.right, 300);
    // Destroys the child windows along with the owner while the CWnd objects for them are still
    // alive on the stack.
    owner.DestroyWindow();
}

TEST(XTButton, ShowsAnIconCopy)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP, CRect(0, 0, 100, 40), NULL, 0));
    CXTButton button;
    ASSERT_TRUE(button.Create("顯示 下單列", WS_CHILD | WS_VISIBLE | BS_CENTER | BS_VCENTER, CRect(0, 0, 80, 20),
                              &parent, 5069));
    EXPECT_TRUE(button.IsKindOf(RUNTIME_CLASS(CButton)));
    // Loaded without LR_SHARED, so the test owns this handle and destroys it at the end. It is 16
    // x 16, while the button is asked for 10 x 10.
    HICON hIcon = (HICON)::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(IDI_XTP_GREEN), IMAGE_ICON, 16, 16, 0);
    ASSERT_NE(hIcon, (HICON)NULL);
    EXPECT_TRUE(button.SetIcon(CSize(10, 10), hIcon));
    // The standard button message and the class's own getter have to agree on the icon in use.
    EXPECT_EQ((HICON)button.SendMessage(BM_GETIMAGE, IMAGE_ICON), button.GetButtonIcon());
    EXPECT_FALSE(button.SetIcon(CSize(10, 10), NULL));
    ::DestroyIcon(hIcon);
    parent.DestroyWindow();
}

/////////////////////////////////////////////////////////////////////////////
// Docking panes

class DockingFixture : public testing::Test
{
protected:
    // The order matters: the manager needs the frame, the pane needs the installed manager, and
    // the content window needs the frame as its first parent before the pane takes it over.
    void SetUp() override
    {
        m_pFrame = new CXTPFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(NULL, "docking", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 400)));
        ASSERT_TRUE(m_manager.InstallDockingPanes(m_pFrame));
        m_pPane = m_manager.CreatePane(6600, CRect(0, 0, 600, 96), xtpPaneDockBottom);
        ASSERT_NE(m_pPane, nullptr);
        m_pPane->SetTitle("下單列");
        // Starts without WS_VISIBLE, so when a test finds it visible, attaching it to the open
        // pane has shown it.
        ASSERT_TRUE(m_content.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD, CRect(0, 0, 10, 10), m_pFrame, 1));
        m_pPane->Attach(&m_content);
    }
    void TearDown() override
    {
        // The panes go first, while the frame window they live in still exists. The frame then
        // deletes its own object, as in the status bar fixture.
        m_manager.DestroyAll();
        m_pFrame->DestroyWindow();
    }
    CXTPFrameWnd* m_pFrame = nullptr;
    CXTPDockingPaneManager m_manager;
    CXTPDockingPane* m_pPane = nullptr;
    CWnd m_content;
};

TEST_F(DockingFixture, PanesByIdAndTitle)
{
    EXPECT_EQ(m_manager.FindPane(6600), m_pPane);
    EXPECT_EQ(m_manager.FindPane(6601), nullptr);
    EXPECT_EQ(m_manager.CreatePane(6600, CRect(), xtpPaneDockRight), nullptr);   // the id is taken
    EXPECT_EQ(m_pPane->GetTitle(), CString("下單列"));
    EXPECT_EQ(m_pPane->GetDirection(), xtpPaneDockBottom);
    EXPECT_EQ(m_manager.GetPaneCount(), 1);
    EXPECT_TRUE(m_pPane->IsOpen());
    EXPECT_TRUE(m_content.IsWindowVisible());
}

TEST_F(DockingFixture, HiddenClosedAndShownAgain)
{
    m_manager.HidePane(6600);   // docked → auto-hide panel, not slid out
    EXPECT_TRUE(m_pPane->IsHidden());
    EXPECT_TRUE(m_pPane->IsAutoHide());
    EXPECT_FALSE(m_pPane->IsOpen());
    EXPECT_FALSE(m_content.IsWindowVisible());
    m_manager.ShowPane(6600);   // slides out and becomes active
    EXPECT_TRUE(m_pPane->IsSlidOut());
    EXPECT_FALSE(m_pPane->IsHidden());
    EXPECT_TRUE(m_pPane->IsOpen());
    EXPECT_EQ(m_manager.GetActivePane(), m_pPane);
    EXPECT_TRUE(m_content.IsWindowVisible());

    m_manager.ClosePane(6600);
    EXPECT_TRUE(m_pPane->IsClosed());
    EXPECT_TRUE(m_manager.IsPaneClosed(6600));
    EXPECT_FALSE(m_pPane->IsOpen());
    EXPECT_EQ(m_manager.GetActivePane(), nullptr);
    // With FALSE the pane opens without becoming active, so the active pane stays null until
    // SetActivePane is called.
    m_manager.ShowPane(m_pPane, FALSE);
    EXPECT_FALSE(m_pPane->IsClosed());
    EXPECT_TRUE(m_pPane->IsOpen());
    EXPECT_EQ(m_manager.GetActivePane(), nullptr);
    m_manager.SetActivePane(m_pPane);
    EXPECT_EQ(m_manager.GetActivePane(), m_pPane);

    // A static member outlives the fixture and is shared by the whole process, so it is set to
    // TRUE again before the test ends.
    CXTPDockingPaneAutoHidePanel::m_bCloseActiveWindow = FALSE;
    EXPECT_FALSE(CXTPDockingPaneAutoHidePanel::m_bCloseActiveWindow);
    CXTPDockingPaneAutoHidePanel::m_bCloseActiveWindow = TRUE;
}

TEST_F(DockingFixture, ContainerCaptionButtonsCloseAndPinTheSelectedPane)
{
    // The same pointer is used down to the last check, so the container has to survive pinning,
    // docking back and floating.
    CXTPDockingPaneTabbedContainer* pContainer = m_pPane->GetContainer();
    ASSERT_NE(pContainer, nullptr);
    EXPECT_EQ(pContainer->GetSelected(), m_pPane);
    EXPECT_FALSE(pContainer->OnCaptionButtonClick(6620)) << "the kit has no such button";

    // Auto-hide puts the docked pane into its panel, a second click docks it back.
    EXPECT_TRUE(pContainer->OnCaptionButtonClick(XTP_IDS_DOCKINGPANE_AUTOHIDE));
    EXPECT_TRUE(m_pPane->IsAutoHide());
    EXPECT_FALSE(m_content.IsWindowVisible());
    EXPECT_TRUE(pContainer->OnCaptionButtonClick(XTP_IDS_DOCKINGPANE_AUTOHIDE));
    EXPECT_FALSE(m_pPane->IsAutoHide());
    EXPECT_TRUE(m_content.IsWindowVisible());

    // A floating frame has no pin; close closes.
    m_manager.FloatPane(m_pPane, CRect(50, 50, 350, 150));
    EXPECT_FALSE(pContainer->IsCaptionButtonVisible(XTP_IDS_DOCKINGPANE_AUTOHIDE));
    // A button that is not shown must refuse the click and change nothing; the pane is still
    // floating afterwards.
    EXPECT_FALSE(pContainer->OnCaptionButtonClick(XTP_IDS_DOCKINGPANE_AUTOHIDE));
    EXPECT_TRUE(m_pPane->IsFloating());
    EXPECT_TRUE(pContainer->OnCaptionButtonClick(XTP_IDS_DOCKINGPANE_CLOSE));
    EXPECT_TRUE(m_pPane->IsClosed());
    EXPECT_FALSE(m_content.IsWindowVisible());
}

TEST_F(DockingFixture, FloatingFrameShowsAndHides)
{
    EXPECT_FALSE(m_pPane->ShowFloatingFrame(FALSE));   // docked
    m_manager.FloatPane(m_pPane, CRect(50, 50, 350, 150));
    EXPECT_TRUE(m_pPane->IsFloating());
    ASSERT_NE(m_pPane->GetFloatingFrame(), nullptr);
    EXPECT_TRUE(m_pPane->GetFloatingFrame()->IsWindowVisible());
    // The content always sits in the container, and the container in whatever holds the pane: the
    // floating frame here, the main frame after DockPane. Docking therefore moves the container,
    // not the content.
    EXPECT_EQ(::GetParent(m_content.m_hWnd), m_pPane->GetContainer()->m_hWnd);
    EXPECT_EQ(::GetParent(m_pPane->GetContainer()->m_hWnd), m_pPane->GetFloatingFrame()->m_hWnd);
    EXPECT_TRUE(m_pPane->IsOpen());
    // Hiding the frame leaves the pane floating but no longer open; ShowPane by id brings it back.
    EXPECT_TRUE(m_pPane->ShowFloatingFrame(FALSE));
    EXPECT_FALSE(m_pPane->IsOpen());
    m_manager.ShowPane(6600);
    EXPECT_TRUE(m_pPane->IsOpen());
    m_manager.DockPane(m_pPane, xtpPaneDockTop);
    EXPECT_FALSE(m_pPane->IsFloating());
    EXPECT_EQ(::GetParent(m_content.m_hWnd), m_pPane->GetContainer()->m_hWnd);
    EXPECT_EQ(::GetParent(m_pPane->GetContainer()->m_hWnd), m_pFrame->m_hWnd);
    // The first call sends the docked pane to its auto-hide panel, the second docks it again, so
    // two calls restore the open state.
    m_manager.ToggleAutoHide(m_pPane);
    EXPECT_TRUE(m_pPane->IsHidden());
    m_manager.ToggleAutoHide(m_pPane);
    EXPECT_TRUE(m_pPane->IsOpen());
}

} // namespace
