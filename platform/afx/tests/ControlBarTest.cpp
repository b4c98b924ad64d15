// Control bars: strips of a frame's client area along its edges, a dialog bar from a template,
// and the frame showing and hiding them.
#include <gtest/gtest.h>

#include <afxext.h>

#include "DialogTestResources.h"

#include <vector>

namespace {

class CBarFrame : public CFrameWnd
{
public:
    std::vector<UINT> m_commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        m_commands.push_back(LOWORD(wParam));
        return CFrameWnd::OnCommand(wParam, lParam);
    }
};

class CStripBar : public CControlBar
{
public:
    BOOL Create(CWnd* pParent, DWORD dwStyle, UINT nID, int nSize)
    {
        m_sizeDefault = CSize(nSize, nSize);
        return CreateEx(0, AfxRegisterWndClass(0), "", TakeBarStyle(dwStyle), CRect(0, 0, 0, 0), pParent, nID);
    }
    using CControlBar::TakeBarStyle;
};

CRect ChildRect(CWnd& parent, CWnd& child)
{
    CRect rc;
    child.GetWindowRect(&rc);
    parent.ScreenToClient(&rc);
    return rc;
}

TEST(ControlBar, BarsTakeTheirEdgesAndTheFrameHidesThem)
{
    CBarFrame* pFrame = new CBarFrame;   // deleted with its window
    ASSERT_TRUE(pFrame->Create(NULL, "bars", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    CRect client;
    pFrame->GetClientRect(&client);
    CStripBar top, bottom, left;
    ASSERT_TRUE(top.Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE810, 30));
    ASSERT_TRUE(bottom.Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 0xE811, 22));
    ASSERT_TRUE(left.Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_LEFT, 0xE812, 40));
    EXPECT_EQ(top.GetBarStyle(), (DWORD)CBRS_TOP);
    EXPECT_EQ(top.GetStyle() & 0xFFFF, 0u);   // bar bits are not window bits
    pFrame->RecalcLayout();
    EXPECT_EQ(ChildRect(*pFrame, top), CRect(0, 0, client.right, 30));
    EXPECT_EQ(ChildRect(*pFrame, bottom), CRect(0, client.bottom - 22, client.right, client.bottom));
    EXPECT_EQ(ChildRect(*pFrame, left), CRect(0, 30, 40, client.bottom - 22));

    pFrame->ShowControlBar(&top, FALSE, FALSE);
    EXPECT_FALSE(top.IsVisible());
    EXPECT_EQ(ChildRect(*pFrame, left), CRect(0, 0, 40, client.bottom - 22));
    pFrame->ShowControlBar(&top, TRUE, FALSE);
    EXPECT_TRUE(top.IsVisible());
    EXPECT_EQ(ChildRect(*pFrame, left), CRect(0, 30, 40, client.bottom - 22));
    pFrame->ShowControlBar(NULL, TRUE, FALSE);   // nothing
    pFrame->DestroyWindow();
}

TEST(ControlBar, DialogBarIsAChildWhoseButtonsCommandTheFrame)
{
    CBarFrame* pFrame = new CBarFrame;
    ASSERT_TRUE(pFrame->Create(NULL, "dialog bar", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 400)));
    CDialogBar bar;
    ASSERT_TRUE(bar.Create(pFrame, IDD_DLG_MODELESS, CBRS_TOP, 59425));
    EXPECT_EQ(::GetParent(bar.m_hWnd), pFrame->m_hWnd);
    EXPECT_EQ(bar.GetDlgCtrlID(), 59425);
    EXPECT_TRUE(bar.GetStyle() & WS_CHILD);
    EXPECT_FALSE(bar.IsVisible());   // created hidden without WS_VISIBLE
    EXPECT_GT(bar.CalcFixedLayout(FALSE, TRUE).cy, 0);

    pFrame->ShowControlBar(&bar, TRUE, FALSE);
    EXPECT_TRUE(bar.IsVisible());
    EXPECT_EQ(ChildRect(*pFrame, bar).top, 0);
    ::SendMessage(bar.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_MODELESS_BUTTON, BN_CLICKED),
                  (LPARAM)::GetDlgItem(bar.m_hWnd, IDC_MODELESS_BUTTON));
    ASSERT_EQ(pFrame->m_commands.size(), 1u);
    EXPECT_EQ(pFrame->m_commands[0], (UINT)IDC_MODELESS_BUTTON);

    CDialogBar missing;
    EXPECT_FALSE(missing.Create(pFrame, 9999, CBRS_TOP, 1));
    EXPECT_FALSE(missing.Create(NULL, IDD_DLG_MODELESS, CBRS_TOP, 1));
    pFrame->DestroyWindow();
}

} // namespace
