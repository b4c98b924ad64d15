// Split buttons on a toolbar and nested popups in popup bars, through mouse and key messages and
// pixels: the face runs the command (unless the site's execute handler takes it), the arrow part
// opens the popup the site's init hook fills; a popup item opens its child popup.
#include <gtest/gtest.h>

#include <XTPCommandBars.h>
#include <XTPControlPopup.h>
#include <XTPFrameWnd.h>

#include "DibCanvas.h"
#include "XtpMenuKeys.h"

#include <memory>
#include <vector>

namespace {

const int kSplit = 7200;      // a split button whose popup the site fills
const int kPlain = 7201;      // a plain button
const int kTaken = 7202;      // a split button whose face the site's execute handler takes
const int kItemFirst = 7301;  // the items the site puts in kSplit's popup

// A frame that makes kSplit and kTaken split buttons, fills kSplit's popup, records commands
// and the popups shown, and types m_keys into a popup once it is idle.
class CSplitFrame : public CXTPFrameWnd
{
public:
    std::vector<UINT> m_commands;
    std::vector<std::vector<UINT>> m_menus;
    std::vector<UINT> m_keys = {VK_ESCAPE};
    std::vector<char> m_chars;                 // typed after the keys
    std::vector<CString> m_toldPopups;         // captions of the controls whose popups the site was told of
    int m_nExecuted = 0;
    bool m_bTyped = false;

protected:
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pInfo) override
    {
        if (nCode == MAKELONG(CBN_XTP_EXECUTE, WM_NOTIFY) && nID == (UINT)kTaken && pInfo == NULL)
        {
            ++m_nExecuted;
            *static_cast<AFX_NOTIFY*>(pExtra)->pResult = 1;
            return TRUE;
        }
        if (nCode == CN_UPDATE_COMMAND_UI && pInfo == NULL && nID >= (UINT)kSplit && nID <= (UINT)kItemFirst + 9)
        {
            static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
            return TRUE;
        }
        return CXTPFrameWnd::OnCmdMsg(nID, nCode, pExtra, pInfo);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message)
        {
        case XTPWM_CREATECONTROL:
        {
            XTP_COMMANDBARS_CREATECONTROL* pCreate = (XTP_COMMANDBARS_CREATECONTROL*)lParam;
            if (pCreate->bToolBar && (pCreate->nID == kSplit || pCreate->nID == kTaken))
            {
                pCreate->controlType = xtpControlSplitButtonPopup;
                return TRUE;
            }
            return FALSE;
        }
        case XTPWM_INITCOMMANDSPOPUP:
        {
            CXTPPopupBar* pPopup = (CXTPPopupBar*)lParam;
            CXTPControl* pOwner = pPopup->GetControlPopup();
            m_toldPopups.push_back(pOwner != nullptr ? pOwner->GetCaption() : CString("-"));
            if (pOwner != nullptr && pOwner->GetID() == kSplit)
            {
                pPopup->GetControls()->Add(xtpControlButton, kItemFirst, "一分鐘");
                pPopup->GetControls()->Add(xtpControlButton, kItemFirst + 1, "五分鐘");
            }
            return 0;
        }
        case WM_COMMAND:
            if (lParam == 0)
            {
                m_commands.push_back(LOWORD(wParam));
                return 0;
            }
            break;
        case WM_INITMENUPOPUP:
        {
            std::vector<UINT> ids;
            for (int i = 0; i < ::GetMenuItemCount((HMENU)wParam); ++i)
                ids.push_back(::GetMenuItemID((HMENU)wParam, i));
            m_menus.push_back(ids);
            break;
        }
        case WM_ENTERIDLE:
            if (wParam == MSGF_MENU && !m_bTyped)
            {
                m_bTyped = true;
                TypeIntoMenu((HWND)lParam, m_keys, m_chars);
            }
            break;
        }
        return CXTPFrameWnd::WindowProc(message, wParam, lParam);
    }
};

class XtpSplitButtonTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new CSplitFrame;
        ASSERT_TRUE(m_pFrame->Create(NULL, "split", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 300)));
        m_pFrame->m_bAutoMenuEnable = FALSE;
        ASSERT_TRUE(m_pFrame->InitCommandBars());
        m_pBars = m_pFrame->GetCommandBars();
        m_pBars->EnableDocking();
        m_pBar = m_pBars->Add("bar", xtpBarTop);
        ASSERT_NE(m_pBar, nullptr);
        const UINT ids[] = {(UINT)kSplit, (UINT)kPlain, 0, (UINT)kTaken};
        ASSERT_TRUE(m_pBar->SetButtons(ids, 4));
        for (int i = 0; i < m_pBar->GetControls()->GetCount(); ++i)
            m_pBar->GetControls()->GetAt(i)->SetCaption("返回");
        m_pFrame->RecalcLayout();
        m_pBar->LayoutControls();
    }
    void TearDown() override { m_pFrame->DestroyWindow(); }

    void Click(CPoint pt)
    {
        m_pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        m_pBar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }
    CXTPControl* Control(int nId) { return m_pBar->GetControls()->FindControl(nId); }

    CSplitFrame* m_pFrame = nullptr;
    CXTPCommandBars* m_pBars = nullptr;
    CXTPToolBar* m_pBar = nullptr;
};

TEST_F(XtpSplitButtonTest, TheArrowPartWidensTheButtonAndIsDrawn)
{
    CXTPControl* pSplit = Control(kSplit);
    CXTPControl* pPlain = Control(kPlain);
    ASSERT_TRUE(pSplit && pPlain);
    EXPECT_EQ(pSplit->GetType(), xtpControlSplitButtonPopup);
    EXPECT_EQ(pSplit->GetRect().Width(), pPlain->GetRect().Width() + CXTPCommandBar::SplitArrowWidth);
    CRect rcArrow = m_pBar->GetSplitArrowRect(pSplit);
    EXPECT_EQ(rcArrow.right, pSplit->GetRect().right);
    EXPECT_EQ(rcArrow.Width(), (int)CXTPCommandBar::SplitArrowWidth);
    EXPECT_TRUE(m_pBar->GetSplitArrowRect(pPlain).IsRectEmpty());

    CRect rcBar;
    m_pBar->GetClientRect(&rcBar);
    CDibCanvas canvas(rcBar.Width(), rcBar.Height());
    m_pBar->DrawBar(canvas.Hdc());
    const COLORREF text = XTPPaintManager()->GetTextColor(TRUE);
    // the triangle: 5 + 3 + 1 pixels in the text colour inside the arrow part
    CRect rcInner(rcArrow.left + 2, rcArrow.top, rcArrow.right, rcArrow.bottom);
    EXPECT_EQ(canvas.Count(rcInner, text), 9);
    // the face left of the arrow looks as the plain button does
    CRect rcFace = pSplit->GetRect();
    rcFace.right = rcArrow.left;
    EXPECT_GT(canvas.Count(pPlain->GetRect(), text), 20);
    EXPECT_EQ(canvas.Count(rcFace, text), canvas.Count(pPlain->GetRect(), text));
}

TEST_F(XtpSplitButtonTest, TheFaceRunsTheCommandAndTheArrowOpensThePopup)
{
    CXTPControl* pSplit = Control(kSplit);
    Click(CPoint(pSplit->GetRect().left + 3, pSplit->GetRect().CenterPoint().y));
    EXPECT_EQ(m_pFrame->m_commands, std::vector<UINT>{(UINT)kSplit});
    EXPECT_TRUE(m_pFrame->m_menus.empty());

    // the arrow: the popup filled by the site's hook; Down and Return choose the first item
    m_pFrame->m_commands.clear();
    m_pFrame->m_keys = {VK_DOWN, VK_RETURN};
    Click(m_pBar->GetSplitArrowRect(pSplit).CenterPoint());
    ASSERT_EQ(m_pFrame->m_menus.size(), 1u);
    EXPECT_EQ(m_pFrame->m_menus[0], (std::vector<UINT>{(UINT)kItemFirst, (UINT)kItemFirst + 1}));
    EXPECT_EQ(m_pFrame->m_commands, std::vector<UINT>{(UINT)kItemFirst});
}

TEST_F(XtpSplitButtonTest, AnExecuteHandlerTakesTheFaceAndAnEmptyPopupShowsNothing)
{
    CXTPControl* pTaken = Control(kTaken);
    Click(CPoint(pTaken->GetRect().left + 3, pTaken->GetRect().CenterPoint().y));
    EXPECT_EQ(m_pFrame->m_nExecuted, 1);
    EXPECT_TRUE(m_pFrame->m_commands.empty());
    // its arrow: the site puts nothing in the popup, so none shows
    Click(m_pBar->GetSplitArrowRect(pTaken).CenterPoint());
    EXPECT_TRUE(m_pFrame->m_menus.empty());
    EXPECT_TRUE(m_pFrame->m_commands.empty());
    // disabled, neither part does anything
    pTaken->SetEnabled(FALSE);
    Click(m_pBar->GetSplitArrowRect(pTaken).CenterPoint());
    Click(CPoint(pTaken->GetRect().left + 3, pTaken->GetRect().CenterPoint().y));
    EXPECT_EQ(m_pFrame->m_nExecuted, 1);
    EXPECT_TRUE(m_pFrame->m_commands.empty());
}

// A menu with a submenu: "開啟(&O)" 7310, then "週期(&P)" holding 7301 and 7302.
HMENU NestedMenu()
{
    HMENU hChild = ::CreatePopupMenu();
    ::AppendMenu(hChild, MF_STRING, kItemFirst, "一分鐘(&A)");
    ::AppendMenu(hChild, MF_STRING, kItemFirst + 1, "五分鐘(&B)");
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenu(hMenu, MF_STRING, kItemFirst + 9, "開啟(&O)");
    ::AppendMenu(hMenu, MF_POPUP, (UINT_PTR)hChild, "週期(&P)");
    return hMenu;
}

TEST_F(XtpSplitButtonTest, APopupItemOpensItsChildPopupByKeys)
{
    HMENU hMenu = NestedMenu();
    std::unique_ptr<CXTPPopupBar> pPopup(m_pBars->CreatePopupBar(hMenu));
    ::DestroyMenu(hMenu);   // the bars keep their own items
    ASSERT_EQ(pPopup->GetControls()->GetCount(), 2);
    CXTPControl* pItem = pPopup->GetControls()->GetAt(1);
    CXTPPopupBar* pChild = CXTPPopupBar::ChildPopupOf(pItem);
    ASSERT_NE(pChild, nullptr);
    EXPECT_EQ(pChild->GetControlPopup(), pItem);
    ASSERT_EQ(pChild->GetControls()->GetCount(), 2);
    EXPECT_EQ(pChild->GetControls()->GetAt(1)->GetID(), kItemFirst + 1);
    // the site was told of the child (by its control) and of the popup
    EXPECT_EQ(m_pFrame->m_toldPopups, (std::vector<CString>{"週期(&P)", "-"}));

    // P opens the child, B chooses its second item
    m_pFrame->m_keys = {};
    m_pFrame->m_chars = {'p', 'b'};
    pPopup->OnUpdateCmdUI(m_pFrame);
    UINT nCmd = CXTPCommandBars::TrackPopupMenu(pPopup.get(), 0, 40, 40, m_pFrame);
    EXPECT_EQ(nCmd, (UINT)kItemFirst + 1);
    EXPECT_EQ(m_pFrame->m_commands, std::vector<UINT>{(UINT)kItemFirst + 1});
    ASSERT_EQ(m_pFrame->m_menus.size(), 2u);
    EXPECT_EQ(m_pFrame->m_menus[1], (std::vector<UINT>{(UINT)kItemFirst, (UINT)kItemFirst + 1}));

    // by the arrow keys: Down twice reaches the popup item, Right opens it, Return chooses
    m_pFrame->m_commands.clear();
    m_pFrame->m_bTyped = false;
    m_pFrame->m_chars = {};
    m_pFrame->m_keys = {VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN};
    nCmd = CXTPCommandBars::TrackPopupMenu(pPopup.get(), TPM_RETURNCMD, 40, 40, m_pFrame);
    EXPECT_EQ(nCmd, (UINT)kItemFirst);
    EXPECT_TRUE(m_pFrame->m_commands.empty());   // only returned
}

TEST_F(XtpSplitButtonTest, AChildPopupsGalleryAndStatesReachTheMenu)
{
    std::unique_ptr<CXTPPopupBar> pPopup(CXTPPopupBar::CreatePopupBar(m_pBars));
    pPopup->GetControls()->Add(xtpControlButton, kItemFirst + 9, "開啟");
    CXTPControlPopup* pItem = static_cast<CXTPControlPopup*>(pPopup->GetControls()->Add(xtpControlPopup, 0, "顏色"));
    CXTPPopupBar* pChild = CXTPPopupBar::CreatePopupBar(m_pBars);
    pItem->SetCommandBar(pChild);
    CXTPControlGallery* pGallery =
        static_cast<CXTPControlGallery*>(pChild->GetControls()->Add(new CXTPControlGallery, 7400));
    pGallery->AddLabel("色系");
    pGallery->AddItem("黑", 1);
    pGallery->AddItem("藍", 2);
    pChild->GetControls()->Add(xtpControlButton, kItemFirst, "一分鐘")->SetEnabled(FALSE);
    // an empty child is left out
    CXTPControlPopup* pEmpty = static_cast<CXTPControlPopup*>(pPopup->GetControls()->Add(xtpControlPopup, 0, "空"));
    pEmpty->SetCommandBar(CXTPPopupBar::CreatePopupBar(m_pBars));

    HMENU hMenu = pPopup->BuildMenu();
    ASSERT_EQ(::GetMenuItemCount(hMenu), 2);
    HMENU hSub = ::GetSubMenu(hMenu, 1);
    ASSERT_NE(hSub, (HMENU)NULL);
    ASSERT_EQ(::GetMenuItemCount(hSub), 4);
    EXPECT_EQ(::GetMenuState(hSub, 0, MF_BYPOSITION) & MF_GRAYED, (UINT)MF_GRAYED);   // the label
    EXPECT_EQ(::GetMenuState(hSub, 3, MF_BYPOSITION) & MF_GRAYED, (UINT)MF_GRAYED);   // disabled
    UINT nSecond = ::GetMenuItemID(hSub, 2);
    ::DestroyMenu(hMenu);
    // the second gallery item's menu id selects it and gives the gallery's id
    EXPECT_EQ(pPopup->TranslateCommand(nSecond), 7400u);
    EXPECT_EQ(pGallery->GetSelectedItem(), 2);
    EXPECT_EQ(pPopup->TranslateCommand((UINT)kItemFirst), (UINT)kItemFirst);
}

}
