// The docking panes' windows: the container with its caption band and tabs, dragging, floating
// frames, auto-hide panels and splitters, and the themes' pixels.
#include <gtest/gtest.h>

#include <XTPDockingPaneManager.h>
#include <XTPFrameWnd.h>

#include "DibCanvas.h"

#include <commctrl.h>

namespace {

// A frame that lays out its docked panes as the program's main frame does; m_rcWork is what is
// left for the work area.
class CDockSiteFrame : public CXTPFrameWnd
{
public:
    // Not owned. It stays null while the frame is being created, and RecalcLayout leaves the panes
    // alone until SetUp has set it.
    CXTPDockingPaneManager* m_pManager = nullptr;
    CRect m_rcWork;
    // Pane actions told to the site; the one to cancel (0: none).
    int m_nCancelAction = 0;
    // Action and pane of the latest notification. They are recorded whether or not the action is
    // cancelled, so a test can check a refused action too.
    int m_nLastAction = 0;
    CXTPDockingPane* m_pLastActionPane = nullptr;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Only pane actions are caught here; other messages, including other docking
        // notifications, go to the base class.
        if (message == XTPWM_DOCKINGPANE_NOTIFY && wParam == XTP_DPN_ACTION && lParam != 0)
        {
            XTP_DOCKINGPANE_ACTION* pAction = (XTP_DOCKINGPANE_ACTION*)lParam;
            m_nLastAction = pAction->action;
            m_pLastActionPane = pAction->pPane;
            // The answer travels back in the sender's own structure: bCancel is set only for the
            // chosen action and is otherwise left as it came.
            if (pAction->action == m_nCancelAction)
                pAction->bCancel = TRUE;
            return TRUE;
        }
        return CXTPFrameWnd::WindowProc(message, wParam, lParam);
    }
    void RecalcLayout(BOOL bNotify = TRUE) override
    {
        CXTPFrameWnd::RecalcLayout(bNotify);
        // Layouts can run before the manager is known or without a window; there is nothing to
        // place then.
        if (m_pManager == nullptr || m_hWnd == NULL)
            return;
        // Each layout starts again from the whole client area. The manager then cuts the room of
        // docked panes, splitters and auto-hide strips from the rectangle it is given, so
        // afterwards m_rcWork holds the rest.
        GetClientRect(&m_rcWork);
        m_pManager->LayoutDockedPanes(m_rcWork);
    }
};

// A floating frame made by a derived manager's factory.
class CCountedMiniWnd : public CXTPDockingPaneMiniWnd
{
public:
    using CXTPDockingPaneMiniWnd::CXTPDockingPaneMiniWnd;
    // Shared by the whole test process and never reset, so a test has to compare it with a value
    // noted beforehand and not with a fixed number.
    static int s_nMade;
};
int CCountedMiniWnd::s_nMade = 0;

class CFactoryManager : public CXTPDockingPaneManager
{
protected:
    // Counts here and not in the constructor, so the number tells how often the manager asked its
    // factory for a frame.
    CXTPDockingPaneMiniWnd* OnCreateMiniFrame(CXTPDockingPane* pPane) override
    {
        ++CCountedMiniWnd::s_nMade;
        return new CCountedMiniWnd(pPane);
    }
};

// Packs a client point for a mouse message. Each coordinate keeps its low 16 bits, so a point
// above or left of the window survives if the receiver reads it as signed: -300 becomes 0xFED4 and
// reads back as -300.
LPARAM At(CPoint pt)
{
    return MAKELPARAM(pt.x, pt.y);
}

// Each test starts with a visible frame of 800 by 600 and one pane, 6600, docked at the bottom
// with a height of 96 and a plain child window as its content. Tests drive the windows by sending
// messages straight to them, so the results are there when SendMessage returns.
class DockingWindowsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new CDockSiteFrame;
        ASSERT_TRUE(m_pFrame->Create(NULL, "docking", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
        // Set once the frame's window exists; from here on each RecalcLayout also places this
        // manager's panes.
        m_pFrame->m_pManager = &m_manager;
        ASSERT_TRUE(m_manager.InstallDockingPanes(m_pFrame));
        m_pPane = m_manager.CreatePane(6600, CRect(0, 0, 800, 96), xtpPaneDockBottom);
        ASSERT_NE(m_pPane, nullptr);
        m_pPane->SetTitle("下單列");
        // Created as a small child of the frame. Attaching moves it under the pane's container,
        // and the layout gives it its real size.
        ASSERT_TRUE(m_content.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD, CRect(0, 0, 10, 10), m_pFrame, 1));
        m_pPane->Attach(&m_content);
        // Places the container and its content for the first time, so the tests can measure them
        // at once.
        m_pFrame->RecalcLayout();
    }
    void TearDown() override
    {
        // The panes go first, while the frame that is the parent of their windows still exists.
        m_manager.DestroyAll();
        // An MFC frame window deletes its own object when its window is destroyed, so there is no
        // delete for the new in SetUp.
        m_pFrame->DestroyWindow();
    }
    // Looks the band up on each call through the pane's present container. A pane gets another
    // container when it is dropped as a tab, so a band pointer kept across a drop could belong to
    // a container the pane has left.
    CXTPDockingPaneCaptionWnd* Band(CXTPDockingPane* pPane = nullptr)
    {
        return (pPane != nullptr ? pPane : m_pPane)->GetContainer()->GetCaptionWnd();
    }
    CRect ScreenRect(CWnd* pWnd)
    {
        CRect rc;
        pWnd->GetWindowRect(&rc);
        return rc;
    }
    // The same rectangle in the frame's client coordinates, which are those of m_rcWork and of the
    // manager's splitter rectangles.
    CRect SiteRect(CWnd* pWnd)
    {
        CRect rc = ScreenRect(pWnd);
        m_pFrame->ScreenToClient(&rc);
        return rc;
    }
    // A drag on the band from its title to a client point of the band, then to the screen point.
    void DragBandTo(CXTPDockingPaneCaptionWnd* pBand, CPoint ptScreen, BOOL bDrop = TRUE)
    {
        // The point (10, 5) lies on the title and on no button, so the press can start a drag. It
        // is also the grab offset: the dragged rectangle keeps its corner 10 left of and 5 above
        // the cursor.
        pBand->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 5));
        CPoint pt(ptScreen);
        pBand->ScreenToClient(&pt);
        pBand->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(pt));
        // Without the drop the button stays down and the drag goes on, so a test can look at the
        // rectangle and the stickers. That test then has to end the drag itself, with a button
        // release or Escape.
        if (bDrop)
            pBand->SendMessage(WM_LBUTTONUP, 0, At(pt));
    }
    // Pane 6601 with its own window, docked at the side or tabbed with pNeighbour; null on failure.
    CXTPDockingPane* AddSecondPane(CWnd& content, int cy, XTPDockingPaneDirection direction,
                                   CXTPDockingPane* pNeighbour = nullptr)
    {
        // The caller owns the content window. A test that keeps it as a local object has to remove
        // the panes and destroy the window before it returns, because TearDown runs only after the
        // local is gone.
        CXTPDockingPane* pPane = m_manager.CreatePane(6601, CRect(0, 0, 800, cy), direction, pNeighbour);
        if (pPane == nullptr ||
            !content.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD, CRect(0, 0, 10, 10), m_pFrame, 2))
            return nullptr;
        pPane->SetTitle("快速查詢");
        pPane->Attach(&content);
        m_pFrame->RecalcLayout();
        return pPane;
    }
    // Stickers and the translucent rectangle on, and pane 6601 docked at the top (120 high).
    CXTPDockingPane* AddTopPaneWithStickers(CWnd& content)
    {
        // Both switches are set before a drag begins, so the drags that follow show the stickers
        // and the layered rectangle.
        m_manager.SetShowDockingContextStickers(TRUE);
        m_manager.SetAlphaDockingContext(TRUE);
        return AddSecondPane(content, 120, xtpPaneDockTop);
    }
    // The site's client area on the screen.
    CRect SiteOnScreen()
    {
        CRect rc;
        m_pFrame->GetClientRect(&rc);
        m_pFrame->ClientToScreen(&rc);
        return rc;
    }
    CDockSiteFrame* m_pFrame = nullptr;
    CXTPDockingPaneManager m_manager;
    CXTPDockingPane* m_pPane = nullptr;
    CWnd m_content;
};

// From the top down the bottom of the site holds work area, splitter, caption band and content
// without gaps. With a client bottom of 560, a band of 20 and a splitter of 4, the content would
// begin at 464, the container at 444 and the splitter at 440, where the work area ends.
TEST_F(DockingWindowsTest, ADockedPaneSitsUnderItsCaptionBandWithASplitterTowardTheWorkArea)
{
    CXTPDockingPaneTabbedContainer* pContainer = m_pPane->GetContainer();
    ASSERT_NE(pContainer->GetSafeHwnd(), (HWND)NULL);
    EXPECT_EQ(::GetParent(m_content.m_hWnd), pContainer->m_hWnd);
    EXPECT_EQ(::GetParent(pContainer->m_hWnd), m_pFrame->m_hWnd);
    const int nCaption = m_manager.GetPaintManager()->GetCaptionHeight();
    const int nSplit = m_manager.GetPaintManager()->GetSplitterWidth();
    CRect rcClient;
    m_pFrame->GetClientRect(&rcClient);
    const CRect rcContainer = SiteRect(pContainer);
    EXPECT_EQ(rcClient.bottom, rcContainer.bottom);
    EXPECT_EQ(96 + nCaption, rcContainer.Height()) << "the band comes in addition to the pane's height";
    const CRect rcContent = SiteRect(&m_content);
    EXPECT_EQ(96, rcContent.Height());
    EXPECT_EQ(rcContainer.top + nCaption, rcContent.top);
    EXPECT_EQ(CRect(rcContainer.left, rcContainer.top, rcContainer.right, rcContainer.top + nCaption),
              SiteRect(Band()));
    // The splitter lies outside the container, on its edge toward the work area, and takes its own
    // room from the site.
    const CRect rcSplit = m_manager.GetSplitterRect(m_pPane);
    EXPECT_EQ(CRect(rcClient.left, rcContainer.top - nSplit, rcClient.right, rcContainer.top), rcSplit);
    EXPECT_EQ(rcSplit.top, m_pFrame->m_rcWork.bottom);
    EXPECT_EQ(CString("下單列"), Band()->GetTitle());

    // Closed, the pane gives all its room back.
    m_manager.ClosePane(m_pPane);
    EXPECT_FALSE(pContainer->IsWindowVisible());
    // No RecalcLayout is called here. m_rcWork is written only in the frame's layout, so this also
    // checks that closing a pane leads to a new layout.
    EXPECT_EQ(rcClient, m_pFrame->m_rcWork);
    EXPECT_TRUE(m_manager.GetSplitterRect(m_pPane).IsRectEmpty());
}

TEST_F(DockingWindowsTest, CaptionButtonsAreHitTestedLitPushedAndClicked)
{
    CXTPDockingPaneCaptionWnd* pBand = Band();
    // A docked pane's band has two buttons, the pin and the close button.
    ASSERT_EQ(2, pBand->GetButtonCount());
    CRect rcBand;
    pBand->GetClientRect(&rcBand);
    CXTPDockingPaneCaptionButton* pClose = pBand->FindButton(XTP_IDS_DOCKINGPANE_CLOSE);
    CXTPDockingPaneCaptionButton* pPin = pBand->FindButton(XTP_IDS_DOCKINGPANE_AUTOHIDE);
    ASSERT_NE(pClose, nullptr);
    ASSERT_NE(pPin, nullptr);
    EXPECT_GT(pClose->m_rc.left, pPin->m_rc.left) << "close at the right end";
    // The buttons are placed from the right end of the band, with the paint manager's right margin
    // left free.
    EXPECT_EQ(rcBand.right - m_manager.GetPaintManager()->m_nCaptionMargin[1], pClose->m_rc.right);
    EXPECT_EQ(XTP_IDS_DOCKINGPANE_CLOSE, pBand->HitTestButton(pClose->m_rc.CenterPoint()));
    EXPECT_EQ(0u, pBand->HitTestButton(CPoint(10, 5))) << "the title is no button";

    // Hot under the mouse, pushed while pressed and over it.
    pBand->SendMessage(WM_MOUSEMOVE, 0, At(pPin->m_rc.CenterPoint()));
    // The buttons are asked for again by ID after each message, so the checks hold even if the
    // band has laid out its buttons anew in between.
    EXPECT_TRUE(pBand->FindButton(XTP_IDS_DOCKINGPANE_AUTOHIDE)->m_bHot);
    EXPECT_FALSE(pBand->FindButton(XTP_IDS_DOCKINGPANE_CLOSE)->m_bHot);
    const CPoint ptClose = pBand->FindButton(XTP_IDS_DOCKINGPANE_CLOSE)->m_rc.CenterPoint();
    pBand->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(ptClose));
    EXPECT_TRUE(pBand->FindButton(XTP_IDS_DOCKINGPANE_CLOSE)->m_bPushed);
    // Leaving the button with the mouse still down takes the pushed look away. Only a release over
    // the pressed button is a click, so the release that follows on the title must leave the pane
    // open.
    pBand->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, 5));
    EXPECT_FALSE(pBand->FindButton(XTP_IDS_DOCKINGPANE_CLOSE)->m_bPushed);
    // Released away from it: nothing happens.
    pBand->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 5));
    EXPECT_TRUE(m_pPane->IsOpen());
    // Pressed and released over it: the pane closes.
    pBand->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(ptClose));
    pBand->SendMessage(WM_LBUTTONUP, 0, At(ptClose));
    EXPECT_TRUE(m_pPane->IsClosed());
    EXPECT_FALSE(m_content.IsWindowVisible());
}

TEST_F(DockingWindowsTest, ToolTipsNameTheButtonsWhenSwitchedOn)
{
    EXPECT_EQ(nullptr, Band()->GetToolTips()) << "off by default";
    m_pPane->GetContainer()->m_bShowToolTips = TRUE;
    // The switch is only a flag on the container; the band creates or removes its tooltip window
    // when it lays out its buttons. Both changes of the flag in this test therefore need this
    // call.
    Band()->LayoutButtons();
    CWnd* pTips = Band()->GetToolTips();
    ASSERT_NE(pTips, nullptr);
    // One tool is registered for each of the two buttons.
    EXPECT_EQ(2, (int)pTips->SendMessage(TTM_GETTOOLCOUNT));
    char szText[80] = "";
    TOOLINFOA ti = {};
    ti.cbSize = sizeof(ti);
    ti.hwnd = Band()->m_hWnd;
    // A tool is identified by its window and its ID together. The band registers its buttons under
    // their own command IDs, so the close button's ID finds its text.
    ti.uId = XTP_IDS_DOCKINGPANE_CLOSE;
    ti.lpszText = szText;
    // The wParam is the size of the buffer in characters, including the terminating null; for a
    // char array that equals sizeof.
    pTips->SendMessage(TTM_GETTEXTA, sizeof(szText), (LPARAM)&ti);
    EXPECT_STREQ("Close", szText);
    m_pPane->GetContainer()->m_bShowToolTips = FALSE;
    Band()->LayoutButtons();
    EXPECT_EQ(nullptr, Band()->GetToolTips());
}

// Follows one pane through two full drags, first out of the site into a floating frame, then back
// to the bottom edge, and checks the drag's windows while the button is still down and again after
// the release.
TEST_F(DockingWindowsTest, ADragOnTheBandFloatsThePaneAndTheBottomStickerDocksIt)
{
    m_manager.SetAlphaDockingContext(TRUE);
    m_manager.SetShowDockingContextStickers(TRUE);
    CRect rcSite;
    m_pFrame->GetClientRect(&rcSite);
    m_pFrame->ClientToScreen(&rcSite);
    // A point over the work area and away from the stickers, so a release here floats the pane.
    const CPoint ptFree(rcSite.left + 200, rcSite.top + 150);
    const CRect rcBefore = ScreenRect(m_pPane->GetContainer());

    // While dragging: the translucent rectangle and the five stickers show.
    DragBandTo(Band(), ptFree, FALSE);
    CXTPDockingPaneContext* pContext = m_manager.GetDockingContext();
    ASSERT_TRUE(pContext->IsDragging());
    ASSERT_NE(pContext->GetDragWnd(), nullptr);
    // The layered style is what makes the rectangle translucent; it comes with the alpha switch
    // set above.
    EXPECT_TRUE(pContext->GetDragWnd()->GetExStyle() & WS_EX_LAYERED);
    // What the context calculates and where its popup really stands must agree; the same is
    // checked for each sticker below.
    EXPECT_EQ(pContext->GetDragRect(), ScreenRect(pContext->GetDragWnd()));
    for (int nHit : {xtpStickerLeft, xtpStickerRight, xtpStickerTop, xtpStickerBottom, xtpStickerCenter})
    {
        ASSERT_NE(pContext->GetStickerWnd(nHit), nullptr) << nHit;
        EXPECT_EQ(pContext->GetStickerRect(nHit), ScreenRect(pContext->GetStickerWnd(nHit)));
    }
    // The band has not moved during the drag, so converting the same screen point again gives the
    // client point of the last move.
    CPoint pt(ptFree);
    Band()->ScreenToClient(&pt);
    Band()->SendMessage(WM_LBUTTONUP, 0, At(pt));
    EXPECT_FALSE(pContext->IsDragging());
    EXPECT_EQ(pContext->GetDragWnd(), nullptr) << "the drag's windows go with it";
    EXPECT_EQ(pContext->GetStickerWnd(xtpStickerBottom), nullptr);
    ASSERT_TRUE(m_pPane->IsFloating());
    CRect rcFloat = ScreenRect(m_pPane->GetFloatingFrame());
    EXPECT_EQ(rcBefore.Size(), rcFloat.Size());
    // The band was pressed at (10, 5) from the container's corner, and that distance to the cursor
    // is kept: a cursor at (200, 150) puts the frame's corner at (190, 145).
    EXPECT_EQ(ptFree.x - 10, rcFloat.left) << "the rectangle moved with the cursor from where the band was pressed";
    EXPECT_EQ(ptFree.y - 5, rcFloat.top);
    // The container is moved as a whole under the floating frame, together with its band and
    // content.
    EXPECT_EQ(::GetParent(m_pPane->GetContainer()->m_hWnd), m_pPane->GetFloatingFrame()->m_hWnd);
    CRect rcAll;
    m_pFrame->GetClientRect(&rcAll);
    EXPECT_EQ(rcAll, m_pFrame->m_rcWork) << "a floating pane takes no room";

    // From the floating frame's band onto the bottom sticker: docked at the bottom again.
    CPoint ptBottom(rcSite.CenterPoint().x + 100, rcSite.bottom - 5);
    DragBandTo(Band(), ptBottom, FALSE);
    EXPECT_EQ(xtpStickerBottom, pContext->GetHighlight());
    // The rectangle shows the strip the pane would take at the bottom.
    const CRect rcStrip = ScreenRect(pContext->GetDragWnd());
    EXPECT_EQ(pContext->GetTargetRect(), rcStrip);
    EXPECT_EQ(rcSite.bottom, rcStrip.bottom);
    EXPECT_EQ(rcSite.Width(), rcStrip.Width());
    // The strip keeps the height the pane had while floating and takes the full width of the site.
    EXPECT_EQ(rcFloat.Height(), rcStrip.Height());
    // Converts in place: from here on ptBottom is a client point of the band, which still sits in
    // the floating frame.
    Band()->ScreenToClient(&ptBottom);
    Band()->SendMessage(WM_LBUTTONUP, 0, At(ptBottom));
    EXPECT_FALSE(m_pPane->IsFloating());
    EXPECT_EQ(xtpPaneDockBottom, m_pPane->GetDirection());
    EXPECT_EQ(::GetParent(m_pPane->GetContainer()->m_hWnd), m_pFrame->m_hWnd);
}

TEST_F(DockingWindowsTest, ADropOnTheCentreStickerOfAnotherContainerMakesThePaneATab)
{
    // The dragged pane is docked at the bottom and the target at the top, so the work area between
    // them gives a place where no container is under the cursor.
    CWnd content2;
    CXTPDockingPane* pTop = AddTopPaneWithStickers(content2);
    ASSERT_NE(pTop, nullptr);
    CXTPDockingPaneTabbedContainer* pTarget = pTop->GetContainer();
    ASSERT_NE(pTarget, m_pPane->GetContainer());
    CXTPDockingPaneContext* pContext = m_manager.GetDockingContext();

    // Over the work area there is no container: the centre of the site tabs nowhere.
    const CRect rcSite = SiteOnScreen();
    DragBandTo(Band(), CPoint(rcSite.left + 300, rcSite.top + 300), FALSE);
    EXPECT_EQ(nullptr, pContext->GetTargetContainer());
    CPoint ptSiteCentre = rcSite.CenterPoint();
    CPoint pt(ptSiteCentre);
    Band()->ScreenToClient(&pt);
    Band()->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(pt));
    // A target of 0 means that no sticker would take the drop.
    EXPECT_EQ(0, pContext->GetTarget()) << "no container under the cursor, nothing to tab into";

    // Over the top pane's container the centre sticker moves onto it and takes the drop.
    const CPoint ptCentre = ScreenRect(pTarget).CenterPoint();
    pt = ptCentre;
    Band()->ScreenToClient(&pt);
    Band()->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(pt));
    EXPECT_EQ(pTarget, pContext->GetTargetContainer());
    EXPECT_EQ(xtpStickerCenter, pContext->GetHighlight());
    ASSERT_NE(pContext->GetStickerWnd(xtpStickerCenter), nullptr);
    EXPECT_EQ(ptCentre, ScreenRect(pContext->GetStickerWnd(xtpStickerCenter)).CenterPoint());
    EXPECT_EQ(pContext->GetStickerRect(xtpStickerCenter), ScreenRect(pContext->GetStickerWnd(xtpStickerCenter)));
    // A tab shares the whole container, so the drop rectangle is the container's and not a part of
    // it as with the side stickers.
    EXPECT_EQ(ScreenRect(pTarget), pContext->GetTargetRect()) << "the drop would fill the container";
    Band()->SendMessage(WM_LBUTTONUP, 0, At(pt));

    EXPECT_FALSE(pContext->IsDragging());
    EXPECT_EQ(nullptr, pContext->GetTargetContainer());
    EXPECT_FALSE(m_pPane->IsFloating());
    // The pane gives up its own container and joins the target's, so the pointer taken before the
    // drag now also answers for this pane.
    ASSERT_EQ(pTarget, m_pPane->GetContainer());
    EXPECT_EQ(2, pTarget->GetPaneCount());
    EXPECT_EQ(m_pPane, pTarget->GetSelected()) << "the dropped pane comes to the front";
    // A tab takes over the direction of the container it joins: docked at the bottom before, at
    // the top now.
    EXPECT_EQ(xtpPaneDockTop, m_pPane->GetDirection());
    EXPECT_TRUE(m_content.IsWindowVisible());
    EXPECT_FALSE(content2.IsWindowVisible());
    // Tab rectangles are empty while a container has a single pane, so one that is not empty shows
    // the strip has appeared.
    EXPECT_FALSE(pTarget->GetTabRect(1).IsRectEmpty()) << "the container shows tabs";
    // content2 is a local object and goes out of scope before TearDown. The manager lets go of its
    // pane first, and then the window is destroyed while its object still exists.
    m_manager.DestroyAll();
    content2.DestroyWindow();
}

TEST_F(DockingWindowsTest, ASideStickerOfAContainerDocksThePaneAtThatSideOfIt)
{
    CWnd content2;
    CXTPDockingPane* pTop = AddTopPaneWithStickers(content2);
    ASSERT_NE(pTop, nullptr);
    CXTPDockingPaneTabbedContainer* pTarget = pTop->GetContainer();
    // Noted before the drop, because both panes will have to fit exactly into this place
    // afterwards.
    const CRect rcTopBefore = ScreenRect(pTarget);
    CXTPDockingPaneContext* pContext = m_manager.GetDockingContext();
    const CRect rcSite = SiteOnScreen();

    // Away from containers the side stickers sit at the site's edges.
    DragBandTo(Band(), CPoint(rcSite.left + 300, rcSite.top + 300), FALSE);
    // With no container under the cursor the stickers belong to the site as a whole, and a drop on
    // one would dock at the site's edge.
    ASSERT_EQ(nullptr, pContext->GetTargetContainer());
    EXPECT_EQ(rcSite.left, pContext->GetStickerRect(xtpStickerLeft).left);
    EXPECT_EQ(rcSite.bottom, pContext->GetStickerRect(xtpStickerBottom).bottom);

    // Over the top container the five stickers gather around its centre.
    const CPoint ptCentre = rcTopBefore.CenterPoint();
    CPoint pt(ptCentre);
    Band()->ScreenToClient(&pt);
    Band()->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(pt));
    ASSERT_EQ(pTarget, pContext->GetTargetContainer());
    const CRect rcCentre = pContext->GetStickerRect(xtpStickerCenter);
    // The side stickers are copies of the centre one, shifted by 32 pixels. With the centre
    // sticker's left edge at 400, the left one begins at 368 and the right one at 432.
    struct { int nHit; CPoint ptOffset; } cross[] = {
        {xtpStickerLeft, CPoint(-32, 0)}, {xtpStickerRight, CPoint(32, 0)},
        {xtpStickerTop, CPoint(0, -32)}, {xtpStickerBottom, CPoint(0, 32)},
    };
    for (const auto& c : cross)
    {
        CRect rcExpected(rcCentre);
        rcExpected.OffsetRect(c.ptOffset);
        EXPECT_EQ(rcExpected, pContext->GetStickerRect(c.nHit)) << c.nHit;
        ASSERT_NE(nullptr, pContext->GetStickerWnd(c.nHit));
        EXPECT_EQ(rcExpected, ScreenRect(pContext->GetStickerWnd(c.nHit))) << "the popup moved with it";
        // The hit test has to agree with the moved rectangles, or a drop would go to the stickers'
        // former places at the site's edges.
        EXPECT_EQ(c.nHit, pContext->StickerHit(rcExpected.CenterPoint()));
    }

    // On the container's left sticker: the drop would take the container's left half.
    pt = pContext->GetStickerRect(xtpStickerLeft).CenterPoint();
    Band()->ScreenToClient(&pt);
    Band()->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(pt));
    // The left sticker still lies over the container, so moving onto it does not change the
    // target.
    EXPECT_EQ(pTarget, pContext->GetTargetContainer());
    EXPECT_EQ(xtpStickerLeft, pContext->GetHighlight());
    CRect rcLeftHalf(rcTopBefore);
    // Integer division rounds down: a container 785 wide offers a left half of 392.
    rcLeftHalf.right = rcLeftHalf.left + rcTopBefore.Width() / 2;
    EXPECT_EQ(rcLeftHalf, pContext->GetTargetRect());
    EXPECT_EQ(rcLeftHalf, ScreenRect(pContext->GetDragWnd()));
    Band()->SendMessage(WM_LBUTTONUP, 0, At(pt));

    // Docked at the container's left: both share the top place, the bottom is free.
    EXPECT_FALSE(m_pPane->IsFloating());
    // The pane is tied to its neighbour and not to the site. Its direction now tells the side of
    // that neighbour, which is why it is left although both panes lie at the top of the site.
    EXPECT_EQ(pTop, m_pPane->GetDockedBeside());
    EXPECT_EQ(xtpPaneDockLeft, m_pPane->GetDirection());
    EXPECT_NE(pTarget, m_pPane->GetContainer()) << "not a tab";
    const CRect rcPane = ScreenRect(m_pPane->GetContainer()), rcTop = ScreenRect(pTarget);
    EXPECT_EQ(rcTopBefore.top, rcPane.top);
    EXPECT_EQ(rcTopBefore.bottom, rcPane.bottom);
    EXPECT_EQ(rcTopBefore.left, rcPane.left);
    // The two containers meet at one edge, and together they cover exactly the former place of the
    // top container.
    EXPECT_EQ(rcPane.right, rcTop.left);
    EXPECT_EQ(rcTopBefore.right, rcTop.right);
    EXPECT_EQ(rcTopBefore.top, rcTop.top);
    EXPECT_TRUE(m_content.IsWindowVisible());
    EXPECT_TRUE(content2.IsWindowVisible());
    CRect rcAll;
    m_pFrame->GetClientRect(&rcAll);
    // The pane has left the bottom, so the work area reaches down to the client area's edge again.
    EXPECT_EQ(rcAll.bottom, m_pFrame->m_rcWork.bottom) << "nothing left at the bottom";

    // The neighbour closed: the pane keeps the site's left edge.
    m_manager.ClosePane(pTop);
    EXPECT_FALSE(content2.IsWindowVisible());
    // With the neighbour closed, the pane's own direction counts against the site. It was docked
    // at the left, so its container runs along the left edge from the top to the bottom.
    EXPECT_EQ(rcAll.left, SiteRect(m_pPane->GetContainer()).left);
    EXPECT_EQ(rcAll.top, SiteRect(m_pPane->GetContainer()).top);
    EXPECT_EQ(rcAll.bottom, SiteRect(m_pPane->GetContainer()).bottom);
    // Destroying the neighbour leaves no pane beside it.
    m_manager.DestroyPane(pTop);
    // The link to the neighbour must be cleared when that pane is destroyed, or it would point to
    // a pane that no longer exists.
    EXPECT_EQ(nullptr, m_pPane->GetDockedBeside());
    m_manager.DestroyAll();
    content2.DestroyWindow();
}

// The vertical counterpart of the left sticker: the place is divided into an upper part for the
// neighbour and a lower part for the dropped pane.
TEST_F(DockingWindowsTest, TheBottomStickerOfAContainerPutsThePaneBelowItInItsPlace)
{
    CWnd content2;
    CXTPDockingPane* pTop = AddTopPaneWithStickers(content2);
    ASSERT_NE(pTop, nullptr);
    const CRect rcTopBefore = ScreenRect(pTop->GetContainer());
    CXTPDockingPaneContext* pContext = m_manager.GetDockingContext();
    DragBandTo(Band(), rcTopBefore.CenterPoint(), FALSE);
    ASSERT_EQ(pTop->GetContainer(), pContext->GetTargetContainer());
    // Read only after the drag has reached the container, because the stickers gather around its
    // centre at that moment; before that the bottom sticker is at the site's edge.
    CPoint pt = pContext->GetStickerRect(xtpStickerBottom).CenterPoint();
    Band()->ScreenToClient(&pt);
    Band()->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(pt));
    EXPECT_EQ(xtpStickerBottom, pContext->GetTarget());
    Band()->SendMessage(WM_LBUTTONUP, 0, At(pt));
    EXPECT_EQ(pTop, m_pPane->GetDockedBeside());
    EXPECT_EQ(xtpPaneDockBottom, m_pPane->GetDirection());
    const CRect rcPane = ScreenRect(m_pPane->GetContainer()), rcTop = ScreenRect(pTop->GetContainer());
    EXPECT_EQ(rcTopBefore.bottom, rcPane.bottom);
    EXPECT_EQ(rcTop.bottom, rcPane.top);
    EXPECT_EQ(rcTopBefore.top, rcTop.top);
    EXPECT_EQ(rcTopBefore.Width(), rcPane.Width());
    // With a band of 20 the top container is 140 high and the pane would want 116. Half of the
    // place is 70, so the pane is cut to that, and the check allows one pixel of rounding either
    // way.
    EXPECT_GE(rcPane.Height(), rcTopBefore.Height() / 2 - 1) << "at most half of the place";
    EXPECT_LE(rcPane.Height(), rcTopBefore.Height() / 2 + 1);
    // Docking it at the site's edge again ends the pairing.
    m_manager.DockPane(m_pPane, xtpPaneDockBottom);
    EXPECT_EQ(nullptr, m_pPane->GetDockedBeside());
    // Once the pairing has ended the neighbour fills its whole former place again.
    EXPECT_EQ(rcTopBefore, ScreenRect(pTop->GetContainer()));
    m_manager.DestroyAll();
    content2.DestroyWindow();
}

TEST_F(DockingWindowsTest, EscapeCancelsADragAndNothingMoves)
{
    m_manager.SetAlphaDockingContext(TRUE);
    const CRect rcSite = SiteOnScreen();
    DragBandTo(Band(), CPoint(rcSite.left + 200, rcSite.top + 150), FALSE);
    ASSERT_TRUE(m_manager.GetDockingContext()->IsDragging());
    // Sent to the band, the window that handles the drag. Escape has to end it without a release
    // of the button.
    Band()->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(m_manager.GetDockingContext()->IsDragging());
    EXPECT_EQ(m_manager.GetDockingContext()->GetDragWnd(), nullptr);
    EXPECT_FALSE(m_pPane->IsFloating());
    // The mouse capture must be given back as well; otherwise mouse input would keep going to the
    // band after the drag has ended.
    EXPECT_NE(::GetCapture(), Band()->m_hWnd);
}

// The toggle keeps the geometry in both directions: the floating frame takes the docked
// container's screen rectangle, and docking again restores the same rectangle at the bottom.
TEST_F(DockingWindowsTest, ADoubleClickOnTheBandFloatsThePaneAndAnotherDocksIt)
{
    const CRect rcDocked = ScreenRect(m_pPane->GetContainer());
    Band()->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 5));
    ASSERT_TRUE(m_pPane->IsFloating());
    EXPECT_EQ(rcDocked, ScreenRect(m_pPane->GetFloatingFrame())) << "it floats where it was";
    EXPECT_TRUE(m_content.IsWindowVisible());
    // Over a button a double click is no toggle.
    CXTPDockingPaneCaptionWnd* pBand = Band();
    // The click lands on the close button, yet the pane must neither dock nor stop floating.
    pBand->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(pBand->GetButtonAt(0)->m_rc.CenterPoint()));
    EXPECT_TRUE(m_pPane->IsFloating());
    pBand->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 5));
    EXPECT_FALSE(m_pPane->IsFloating());
    EXPECT_EQ(xtpPaneDockBottom, m_pPane->GetDirection());
    EXPECT_EQ(rcDocked, ScreenRect(m_pPane->GetContainer()));
}

TEST_F(DockingWindowsTest, TheFloatingFrameComesFromTheFactoryAndHoldsTheContainer)
{
    // A second manager on the same frame. The frame still points to the fixture's manager, so its
    // RecalcLayout doesn't place this one's panes; the test has to call this manager directly and
    // clean up after it.
    CFactoryManager manager;
    ASSERT_TRUE(manager.InstallDockingPanes(m_pFrame));
    CXTPDockingPane* pPane = manager.CreatePane(7000, CRect(0, 0, 300, 80), xtpPaneDockTop);
    CWnd content;
    ASSERT_TRUE(content.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD, CRect(0, 0, 10, 10), m_pFrame, 2));
    pPane->Attach(&content);
    // The counter lives as long as the process, so only the difference from this value counts.
    const int nMade = CCountedMiniWnd::s_nMade;
    manager.FloatPane(pPane, CRect(100, 100, 400, 220));
    EXPECT_EQ(nMade + 1, CCountedMiniWnd::s_nMade);
    // The cast succeeds only if the frame really is the derived class made by the factory.
    ASSERT_NE(dynamic_cast<CCountedMiniWnd*>(pPane->GetMiniFrame()), nullptr);
    EXPECT_TRUE(pPane->GetMiniFrame()->GetExStyle() & WS_EX_TOOLWINDOW);
    // The rectangle given to FloatPane is the outer one of the frame in screen coordinates; the
    // container gets only the client area inside it.
    EXPECT_EQ(CRect(100, 100, 400, 220), ScreenRect(pPane->GetMiniFrame()));
    CRect rcClient;
    pPane->GetMiniFrame()->GetClientRect(&rcClient);
    CXTPDockingPaneTabbedContainer* pContainer = pPane->GetContainer();
    EXPECT_EQ(rcClient.Size(), ScreenRect(pContainer).Size()) << "the container fills the frame";
    EXPECT_TRUE(content.IsWindowVisible());
    // In a floating frame the band has no pin.
    EXPECT_EQ(1, pContainer->GetCaptionWnd()->GetButtonCount());
    EXPECT_EQ(XTP_IDS_DOCKINGPANE_CLOSE, pContainer->GetCaptionWnd()->GetButtonAt(0)->m_nID);
    // Floating again reuses the frame.
    manager.DockPane(pPane, xtpPaneDockTop);
    // Docking keeps the frame for later. The second float moves it to the new rectangle, and the
    // count stays at one.
    manager.FloatPane(pPane, CRect(120, 120, 420, 240));
    EXPECT_EQ(nMade + 1, CCountedMiniWnd::s_nMade);
    manager.DestroyAll();
    EXPECT_TRUE(::IsWindow(content.m_hWnd)) << "the pane's window is not the frame's to destroy";
    content.DestroyWindow();
}

TEST_F(DockingWindowsTest, TabsOfSeveralPanesShareOneContainer)
{
    CWnd content2;
    // Naming a neighbour makes the new pane a tab in the neighbour's container instead of giving
    // it a container of its own.
    CXTPDockingPane* pSecond = AddSecondPane(content2, 96, xtpPaneDockBottom, m_pPane);
    ASSERT_NE(pSecond, nullptr);
    CXTPDockingPaneTabbedContainer* pContainer = m_pPane->GetContainer();
    ASSERT_EQ(pContainer, pSecond->GetContainer());
    ASSERT_EQ(2, pContainer->GetPaneCount());
    EXPECT_EQ(pSecond, pContainer->GetSelected()) << "the pane tabbed in comes to the front";
    EXPECT_TRUE(content2.IsWindowVisible());
    EXPECT_FALSE(m_content.IsWindowVisible());
    // The container has one band for all its panes, and the band shows the title of the selected
    // one.
    EXPECT_EQ(CString("快速查詢"), pContainer->GetCaptionWnd()->GetTitle());
    const int nTab = m_manager.GetPaintManager()->GetTabHeight();
    const int nCaption = m_manager.GetPaintManager()->GetCaptionHeight();
    // With a band of 20 and a tab strip of 22 the container would be 96 + 20 + 22 = 138 high; the
    // content keeps its 96.
    EXPECT_EQ(96 + nCaption + nTab, ScreenRect(pContainer).Height()) << "band and tabs in addition";
    const CRect rcTab0 = pContainer->GetTabRect(0);
    CRect rcClient;
    pContainer->GetClientRect(&rcClient);
    EXPECT_EQ(rcClient.bottom, rcTab0.bottom);
    EXPECT_EQ(nTab, rcTab0.Height());
    // A gap between the tabs is allowed, an overlap is not.
    EXPECT_LE(rcTab0.right, pContainer->GetTabRect(1).left);

    // A click on the first tab brings the first pane back.
    pContainer->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(rcTab0.CenterPoint()));
    EXPECT_EQ(m_pPane, pContainer->GetSelected());
    EXPECT_TRUE(m_content.IsWindowVisible());
    EXPECT_FALSE(content2.IsWindowVisible());
    // Selecting a tab also makes its pane the active one of the manager.
    EXPECT_EQ(m_pPane, m_manager.GetActivePane());

    // The tabs' pixels: the selected tab in its colour, the other in the strip's.
    CDibCanvas canvas(rcClient.Width(), rcClient.Height());
    const CRect rcTabs(rcClient.left, rcClient.bottom - nTab, rcClient.right, rcClient.bottom);
    m_manager.GetPaintManager()->DrawTabs(canvas.DC(), pContainer, rcTabs);
    // The sample lies just inside the tab's upper left corner, where its fill shows and not its
    // text.
    EXPECT_EQ(m_manager.GetPaintManager()->m_clrTabSelected, canvas.Pixel(rcTab0.left + 3, rcTab0.top + 2));
    EXPECT_EQ(m_manager.GetPaintManager()->m_clrTabFace, canvas.Pixel(pContainer->GetTabRect(1).left + 3, rcTab0.top + 2));

    // Closing the front tab shows the other; taking a pane out leaves one pane without tabs.
    m_manager.ClosePane(m_pPane);
    EXPECT_EQ(pSecond, pContainer->GetSelected());
    EXPECT_TRUE(content2.IsWindowVisible());
    m_manager.ShowPane(m_pPane);
    m_manager.DetachPane(pSecond);
    EXPECT_EQ(1, pContainer->GetPaneCount());
    // A detached pane gets a container of its own, and the one it left stops showing tabs because
    // a single pane remains.
    EXPECT_NE(pContainer, pSecond->GetContainer());
    EXPECT_TRUE(pContainer->GetTabRect(0).IsRectEmpty());

    // A site that cancels the attaching action keeps the pane in its own container.
    m_pFrame->m_nCancelAction = xtpPaneActionAttaching;
    m_manager.AttachPane(pSecond, m_pPane);
    EXPECT_NE(pContainer, pSecond->GetContainer());
    EXPECT_EQ(1, pContainer->GetPaneCount());
    EXPECT_EQ(xtpPaneActionAttaching, m_pFrame->m_nLastAction);
    EXPECT_EQ(pSecond, m_pFrame->m_pLastActionPane);
    // Without this reset the frame would refuse the next attempt as well.
    m_pFrame->m_nCancelAction = 0;
    m_manager.AttachPane(pSecond, m_pPane);
    EXPECT_EQ(pContainer, pSecond->GetContainer());
    m_manager.DestroyAll();
    content2.DestroyWindow();
}

TEST_F(DockingWindowsTest, TheAutoHidePanelSlidesThePaneOutAndBackWhenTheFocusLeaves)
{
    CRect rcAll;
    m_pFrame->GetClientRect(&rcAll);
    // Hiding means auto-hide here: the pane leaves its docked place but keeps a tab in the panel
    // at the edge where it was docked.
    m_manager.HidePane(m_pPane);
    CXTPDockingPaneAutoHidePanel* pPanel = m_manager.GetAutoHidePanel(xtpPaneDockBottom);
    ASSERT_NE(pPanel, nullptr);
    ASSERT_TRUE(pPanel->IsWindowVisible());
    EXPECT_EQ(CRect(rcAll.left, rcAll.bottom - CXTPDockingPaneAutoHidePanel::PanelSize, rcAll.right, rcAll.bottom),
              SiteRect(pPanel));
    EXPECT_EQ(rcAll.bottom - CXTPDockingPaneAutoHidePanel::PanelSize, m_pFrame->m_rcWork.bottom)
        << "the panel's strip is taken, the pane's room given back";
    EXPECT_FALSE(pPanel->IsSlidOut());
    EXPECT_FALSE(m_content.IsWindowVisible());

    // A click on the pane's tab slides it out above the panel.
    const CRect rcTab = pPanel->GetTabRect(0);
    ASSERT_FALSE(rcTab.IsRectEmpty());
    // The panel opens on the button press, without waiting for the release.
    pPanel->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(rcTab.CenterPoint()));
    ASSERT_TRUE(pPanel->IsSlidOut());
    EXPECT_TRUE(m_pPane->IsSlidOut());
    EXPECT_TRUE(m_content.IsWindowVisible());
    const CRect rcSlide = SiteRect(pPanel->GetSlideWnd());
    // The slide window ends where the panel begins, so the tabs stay visible and can be clicked.
    EXPECT_EQ(SiteRect(pPanel).top, rcSlide.bottom);
    // The pane slides out with its docked height of 96 and its caption band on top of it.
    EXPECT_EQ(96 + m_manager.GetPaintManager()->GetCaptionHeight(), rcSlide.Height());
    // While it is out, the container lives in the slide window, much as it lives in a mini frame
    // when floating.
    EXPECT_EQ(::GetParent(m_pPane->GetContainer()->m_hWnd), pPanel->GetSlideWnd()->m_hWnd);

    // The focus and the mouse elsewhere: with the switch off it stays, with it on it slides back.
    m_pFrame->SetFocus();
    ::SetCursorPos(rcAll.left + 2, 2);
    // A static switch, shared by every panel in the process. It is set to TRUE again below, so
    // later tests don't run with it off.
    CXTPDockingPaneAutoHidePanel::m_bCloseActiveWindow = FALSE;
    // Sends the timer message by hand, so the check runs at once and the test doesn't have to wait
    // for the real timer.
    pPanel->GetSlideWnd()->SendMessage(WM_TIMER, CXTPDockingPaneAutoHidePanel::TimerCheck);
    EXPECT_TRUE(pPanel->IsSlidOut());
    CXTPDockingPaneAutoHidePanel::m_bCloseActiveWindow = TRUE;
    // The focus inside keeps it out.
    m_content.SetFocus();
    // Same switch and same message as in the final check; only the focus differs, so the focus
    // inside the pane is what holds it out.
    pPanel->GetSlideWnd()->SendMessage(WM_TIMER, CXTPDockingPaneAutoHidePanel::TimerCheck);
    EXPECT_TRUE(pPanel->IsSlidOut());
    m_pFrame->SetFocus();
    pPanel->GetSlideWnd()->SendMessage(WM_TIMER, CXTPDockingPaneAutoHidePanel::TimerCheck);
    EXPECT_FALSE(pPanel->IsSlidOut());
    EXPECT_FALSE(m_pPane->IsSlidOut());
    // Sliding back is not docking: the pane remains in auto-hide and can be slid out again from
    // its tab.
    EXPECT_TRUE(m_pPane->IsHidden());
    EXPECT_FALSE(m_content.IsWindowVisible());

    // Docked again the panel has nothing left and gives its strip back.
    m_manager.ToggleAutoHide(m_pPane);
    EXPECT_FALSE(pPanel->IsWindowVisible());
    EXPECT_TRUE(m_content.IsWindowVisible());
}

TEST_F(DockingWindowsTest, TheAutoHidePanelComesFromTheFactory)
{
    class CPanelManager : public CXTPDockingPaneManager
    {
    public:
        int m_nMade = 0;

    protected:
        // Counts the request and leaves the making of the panel to the base class, so the manager
        // works with a normal panel.
        CXTPDockingPaneAutoHidePanel* OnCreateAutoHidePanel(XTPDockingPaneDirection direction) override
        {
            ++m_nMade;
            return CXTPDockingPaneManager::OnCreateAutoHidePanel(direction);
        }
    } manager;
    ASSERT_TRUE(manager.InstallDockingPanes(m_pFrame));
    CXTPDockingPane* pPane = manager.CreatePane(7001, CRect(0, 0, 200, 80), xtpPaneDockLeft);
    // Panels are made on demand: there is none until a pane is hidden at that edge.
    EXPECT_EQ(nullptr, manager.GetAutoHidePanel(xtpPaneDockLeft));
    manager.HidePane(pPane);
    CRect rc;
    // Called directly, because the frame's RecalcLayout serves only the fixture's manager. Hiding
    // and this layout together may ask the factory for just one panel.
    manager.LayoutDockedPanes(rc);
    EXPECT_EQ(1, manager.m_nMade);
    ASSERT_NE(nullptr, manager.GetAutoHidePanel(xtpPaneDockLeft));
    EXPECT_EQ(xtpPaneDockLeft, manager.GetAutoHidePanel(xtpPaneDockLeft)->GetDirection());
    // The other edges stay without a panel, since no pane is hidden there.
    EXPECT_EQ(nullptr, manager.GetAutoHidePanel(xtpPaneDockBottom));
}

TEST_F(DockingWindowsTest, ASplitterDragSetsThePanesHeightWithinItsLimits)
{
    // The upper and lower limits for the drag. The heights of 150 and 40 apply to the content,
    // without the caption band.
    m_pPane->SetMaxTrackSize(CSize(32000, 150));
    m_pPane->SetMinTrackSize(CSize(0, 40));
    const CRect rcSplit = m_manager.GetSplitterRect(m_pPane);
    ASSERT_FALSE(rcSplit.IsRectEmpty());
    // The splitter is a child window of the frame, found here by a point in its middle so that the
    // test can send the mouse messages to it.
    HWND hSplit = ::ChildWindowFromPointEx(m_pFrame->m_hWnd, rcSplit.CenterPoint(), CWP_SKIPINVISIBLE);
    ASSERT_NE(hSplit, (HWND)NULL);
    const CRect rcContainer = ScreenRect(m_pPane->GetContainer());
    struct Case
    {
        int dy;        // cursor movement upward from the splitter
        int height;    // the pane's height after it
    };
    // Each case starts at 96. Moving up by 30 gives 126 and down by 20 gives 76; up by 200 would
    // give 296 and is held at 150, and down by 90 would give 6 and is raised to 40.
    const Case cases[] = {{30, 126}, {-20, 76}, {200, 150}, {-90, 40}};
    for (const Case& c : cases)
    {
        m_pPane->SetMinTrackSize(CSize(0, 40));
        CPoint pt(10, 0);
        ::SendMessage(hSplit, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        // The new extent runs from the container's bottom to the cursor.
        CPoint ptScreen(rcContainer.left + 10, rcContainer.top - c.dy);
        // Each splitter message carries a point relative to the splitter, so the screen position
        // of the cursor is converted first.
        pt = ptScreen;
        ::ScreenToClient(hSplit, &pt);
        ::SendMessage(hSplit, WM_MOUSEMOVE, MK_LBUTTON, At(pt));
        ::SendMessage(hSplit, WM_LBUTTONUP, 0, At(pt));
        // The pane's dock rectangle and the real content window must both have the new height, so
        // the drag has to reach the layout and not just the stored value.
        EXPECT_EQ(c.height, m_pPane->GetDockRect().Height()) << c.dy;
        EXPECT_EQ(c.height, SiteRect(&m_content).Height()) << c.dy;
        // back to 96 for the next case
        m_manager.SetPaneExtent(m_pPane, 96 + m_pPane->GetContainer()->GetFrameHeight());
        // The reset moves the splitter, so its window is looked up again at the new place before
        // the next case. The extent passed above includes the frame height, while the pane's own
        // height doesn't.
        hSplit = ::ChildWindowFromPointEx(m_pFrame->m_hWnd, m_manager.GetSplitterRect(m_pPane).CenterPoint(),
                                          CWP_SKIPINVISIBLE);
    }
}

/////////////////////////////////////////////////////////////////////////////
// Themes

class DockingThemes : public DockingWindowsTest
{
};

// Draws the same band with the default theme and with the Office 2003 theme and compares the top
// and bottom rows in the middle of the band, away from the title and the buttons.
TEST_F(DockingThemes, TheOffice2003CaptionIsAGradientAndThePlainOneIsFlat)
{
    CXTPDockingPaneCaptionWnd* pBand = Band();
    CRect rc;
    pBand->GetClientRect(&rc);
    {
        CDibCanvas canvas(rc.Width(), rc.Height());
        m_manager.GetPaintManager()->DrawCaption(canvas.DC(), pBand);
        EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), canvas.Pixel(rc.Width() / 2, 0));
        EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), canvas.Pixel(rc.Width() / 2, rc.Height() - 1));
    }
    m_manager.SetTheme(new CXTPDockingPaneOffice2003Theme);
    // Asked for after SetTheme, which replaces the paint manager; a pointer taken earlier would
    // belong to the former theme.
    CXTPDockingPanePaintManager* pTheme = m_manager.GetPaintManager();
    ASSERT_TRUE(pTheme->IsKindOf(RUNTIME_CLASS(CXTPDockingPaneOffice2003Theme)));
    CDibCanvas canvas(rc.Width(), rc.Height());
    pTheme->DrawCaption(canvas.DC(), pBand);
    // The gradient runs from top to bottom, so its first colour must appear exactly in the first
    // row and its second one exactly in the last.
    EXPECT_EQ(pTheme->m_clrCaptionFrom, canvas.Pixel(rc.Width() / 2, 0));
    EXPECT_EQ(pTheme->m_clrCaptionTo, canvas.Pixel(rc.Width() / 2, rc.Height() - 1));
    EXPECT_NE(canvas.Pixel(rc.Width() / 2, 0), canvas.Pixel(rc.Width() / 2, rc.Height() - 1));
    // The title's text is drawn in the caption's text colour somewhere near the left.
    bool bText = false;
    // The font decides where the strokes fall, so a region is searched instead of one fixed point.
    // A single pixel in the exact text colour is enough, and both loops stop at it.
    for (int x = 4; x < 60 && !bText; ++x)
        for (int y = 0; y < rc.Height() && !bText; ++y)
            bText = canvas.Pixel(x, y) == pTheme->m_clrCaptionText;
    EXPECT_TRUE(bText);
}

TEST_F(DockingThemes, CaptionButtonsShowTheirStateColoursOrTheAlternatives)
{
    m_manager.SetTheme(new CXTPDockingPaneOffice2003Theme);
    CXTPDockingPanePaintManager* pTheme = m_manager.GetPaintManager();
    CXTPDockingPaneCaptionButton button;
    button.m_nID = XTP_IDS_DOCKINGPANE_CLOSE;
    // The button belongs to no band. Its ID selects the glyph, and the rectangle and the two state
    // flags decide the rest, so it can be drawn on its own.
    button.m_rc.SetRect(2, 2, 16, 16);
    struct Case
    {
        BOOL hot, pushed, noColor;
        COLORREF expected;
    };
    // Pushed wins over hot when both are set. When a state colour is XTP_DOCKING_NOCOLOR, the
    // alternative colour for that state takes its place.
    const Case cases[] = {
        {TRUE, FALSE, FALSE, pTheme->m_clrButtonHot},
        {FALSE, TRUE, FALSE, pTheme->m_clrButtonPushed},
        {TRUE, TRUE, FALSE, pTheme->m_clrButtonPushed},
        {TRUE, FALSE, TRUE, pTheme->m_clrButtonHotAlt},
        {FALSE, TRUE, TRUE, pTheme->m_clrButtonPushedAlt},
        {FALSE, FALSE, FALSE, RGB(255, 255, 255)},   // no state: nothing under the glyph
    };
    // The loop overwrites the theme's own colours, so the originals are kept here and put back for
    // each case that needs them.
    const COLORREF clrHot = pTheme->m_clrButtonHot, clrPushed = pTheme->m_clrButtonPushed;
    for (const Case& c : cases)
    {
        pTheme->m_clrButtonHot = c.noColor ? XTP_DOCKING_NOCOLOR : clrHot;
        pTheme->m_clrButtonPushed = c.noColor ? XTP_DOCKING_NOCOLOR : clrPushed;
        button.m_bHot = c.hot;
        button.m_bPushed = c.pushed;
        // A new canvas for each case, so no fill from the case before can show; the last case
        // expects the bare white background.
        CDibCanvas canvas(20, 20);
        pTheme->DrawCaptionButton(canvas.DC(), &button);
        // The point (4, 8) is inside the button, left of the glyph, and shows the state's fill.
        // The centre of the rectangle from 2 to 16 is (9, 9), where the glyph is tested below.
        EXPECT_EQ(c.expected, canvas.Pixel(4, 8)) << c.hot << c.pushed << c.noColor;
        // the close glyph crosses the centre
        EXPECT_EQ(pTheme->m_clrButton, canvas.Pixel(9, 9));
    }
}

TEST_F(DockingThemes, AThemedFloatingFrameHasItsBorderInTheThemesColours)
{
    m_manager.SetTheme(new CXTPDockingPaneOffice2003Theme);
    CXTPDockingPanePaintManager* pTheme = m_manager.GetPaintManager();
    {
        CDibCanvas canvas(60, 40);
        // A colour the theme is not expected to use, so a pixel that still has it was not painted
        // over.
        canvas.DC()->FillSolidRect(0, 0, 60, 40, RGB(1, 2, 3));
        // The outer rectangle is 60 by 40 and the client area is inset by 4 on each side. Column 0
        // and row 39 are therefore on the outer line, column 2 and row 1 in the border, and (30,
        // 20) in the client area.
        pTheme->DrawFloatingFrame(canvas.DC(), CRect(0, 0, 60, 40), CRect(4, 4, 56, 36));
        EXPECT_EQ(pTheme->m_clrButtonFrame, canvas.Pixel(0, 20)) << "the outer line";
        EXPECT_EQ(pTheme->m_clrButtonFrame, canvas.Pixel(30, 39));
        EXPECT_EQ(pTheme->m_clrCaptionTo, canvas.Pixel(2, 20)) << "the border";
        EXPECT_EQ(pTheme->m_clrCaptionTo, canvas.Pixel(30, 1));
        EXPECT_EQ(RGB(1, 2, 3), canvas.Pixel(30, 20)) << "the client area is left alone";
    }
    // The floating frame itself: its non-client paint is the theme's only with themed frames.
    m_manager.SetThemedFloatingFrames(TRUE);
    m_manager.FloatPane(m_pPane, CRect(100, 100, 400, 220));
    CWnd* pFrame = m_pPane->GetFloatingFrame();
    ASSERT_NE(pFrame, nullptr);
    // The pixels below are read from the window on the screen, so the frame is put on top where
    // other windows don't cover it.
    pFrame->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // A wParam of 1 asks for the whole frame to be painted, and a result of 0 says the message was
    // handled.
    EXPECT_EQ(0, pFrame->SendMessage(WM_NCPAINT, 1, 0));
    // A window DC covers the non-client area too, with its origin at the frame's outer corner, so
    // x = 0 is the outer line and x = 2 the border.
    CWindowDC dc(pFrame);
    EXPECT_EQ(pTheme->m_clrButtonFrame, dc.GetPixel(0, 30));
    EXPECT_EQ(pTheme->m_clrCaptionTo, dc.GetPixel(2, 30));
}

TEST_F(DockingThemes, TheSplitterIsDrawnByTheTheme)
{
    CRect rc(0, 0, 40, 4);
    {
        CDibCanvas canvas(40, 4);
        // The default look is raised: a light line in the first row and a dark one in the last row
        // of the 4 pixel high strip.
        m_manager.GetPaintManager()->DrawSplitter(canvas.DC(), rc, TRUE);
        EXPECT_EQ(::GetSysColor(COLOR_3DHILIGHT), canvas.Pixel(20, 0));
        EXPECT_EQ(::GetSysColor(COLOR_3DSHADOW), canvas.Pixel(20, 3));
    }
    m_manager.SetTheme(new CXTPDockingPaneOffice2003Theme);
    CDibCanvas canvas(40, 4);
    m_manager.GetPaintManager()->DrawSplitter(canvas.DC(), rc, TRUE);
    // The same bottom row that was dark in the default look now has the theme's splitter colour.
    EXPECT_EQ(m_manager.GetPaintManager()->m_clrSplitter, canvas.Pixel(20, 3));
}

} // namespace
