#include "XTHeaderCtrl.h"

#include <gtest/gtest.h>

#include <initializer_list>


namespace {

// Drags the divider at the right of a column by dx pixels with mouse messages.
void DragDivider(CXTHeaderCtrl& header, CListCtrl& list, int nColumn, int dx)
{
    CRect rc;
    header.GetItemRect(nColumn, &rc);
    const int y = rc.CenterPoint().y;
    header.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rc.right, y));
    header.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(rc.right + dx / 2, y));
    header.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(rc.right + dx, y));
    header.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rc.right + dx, y));
    (void)list;
}

// A shown 400 x 200 report list in a window of its own, with the given columns.
struct ReportList
{
    CWnd parent;
    CListCtrl list;
    struct Column
    {
        const char* pszCaption;
        int nFormat;
        int nWidth;
    };
    explicit ReportList(std::initializer_list<Column> columns)
    {
        parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 200), NULL, 0);
        list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 400, 200), &parent, 1201);
        int i = 0;
        for (const Column& c : columns)
            list.InsertColumn(i++, c.pszCaption, c.nFormat, c.nWidth);
    }
    ~ReportList() { parent.DestroyWindow(); }
};

TEST(XTHeaderCtrlTest, AFrozenColumnKeepsItsWidthWhileAnotherIsResized)
{
    ReportList report({{"A", LVCFMT_LEFT, 100}, {"B", LVCFMT_LEFT, 100}});
    CListCtrl& list = report.list;
    ASSERT_TRUE(list.GetSafeHwnd() != NULL);
    CXTHeaderCtrl header;
    ASSERT_TRUE(header.SubclassListHeader(&list));
    header.FreezeColumn(0);
    EXPECT_TRUE(header.IsColumnFrozen(0));
    EXPECT_FALSE(header.IsColumnFrozen(1));

    DragDivider(header, list, 0, 30);
    EXPECT_EQ(100, list.GetColumnWidth(0));
    DragDivider(header, list, 1, 30);
    EXPECT_EQ(130, list.GetColumnWidth(1));
    // A thawed column sizes again.
    header.ThawColumn(0);
    DragDivider(header, list, 0, 20);
    EXPECT_EQ(120, list.GetColumnWidth(0));
    header.UnsubclassWindow();
}

TEST(XTHeaderCtrlTest, AListWithoutHeaderIsRefused)
{
    CXTHeaderCtrl header;
    EXPECT_FALSE(header.SubclassListHeader(NULL));
    CListCtrl list;
    EXPECT_FALSE(header.SubclassListHeader(&list));
}

// The header as the list paints it, in a memory bitmap of its client size.
struct HeaderPicture
{
    CDC dc;
    CBitmap bitmap;
    CRect rc;
    explicit HeaderPicture(CXTHeaderCtrl& header)
    {
        header.GetClientRect(&rc);
        CClientDC screen(&header);
        dc.CreateCompatibleDC(&screen);
        bitmap.CreateCompatibleBitmap(&screen, rc.Width(), rc.Height());
        dc.SelectObject(&bitmap);
        dc.FillSolidRect(rc, RGB(255, 0, 255));
        header.SendMessage(WM_PRINTCLIENT, (WPARAM)dc.GetSafeHdc(), PRF_CLIENT);
    }
    int CountOf(COLORREF colour)
    {
        int n = 0;
        for (int y = rc.top; y < rc.bottom; y++)
            for (int x = rc.left; x < rc.right; x++)
                n += dc.GetPixel(x, y) == colour;
        return n;
    }
};

TEST(XTHeaderCtrlTest, TheOffice2003ThemePaintsAGradientDividersABottomLineAndTheCaptions)
{
    ReportList report({{"Name", LVCFMT_LEFT, 100}, {"", LVCFMT_LEFT, 80}, {"Right", LVCFMT_RIGHT, 120}});
    CXTHeaderCtrl header;
    ASSERT_TRUE(header.SubclassListHeader(&report.list));
    EXPECT_EQ(CXTHeaderCtrl::themeDefault, header.GetTheme());
    header.SetTheme(CXTHeaderCtrl::themeOffice2003);
    {
        HeaderPicture pic(header);
        const CRect& rc = pic.rc;
        ASSERT_GT(rc.Height(), 8);
        const COLORREF clrTop = CXTHeaderCtrl::GetOffice2003Top();
        const COLORREF clrBottom = CXTHeaderCtrl::GetOffice2003Bottom();
        const COLORREF clrShadow = CXTHeaderCtrl::GetOffice2003Shadow();
        ASSERT_NE(clrTop, clrBottom);
        // Past the last column: the gradient from the light top to the face, and the bottom line.
        EXPECT_EQ(clrTop, pic.dc.GetPixel(350, 0));
        EXPECT_EQ(clrShadow, pic.dc.GetPixel(350, rc.bottom - 1));
        const COLORREF clrLow = pic.dc.GetPixel(350, rc.bottom - 2);
        EXPECT_NE(clrTop, clrLow);
        EXPECT_LE(abs(GetRValue(clrLow) - GetRValue(clrBottom)), 12);
        // Dividers: shadow at each column's last pixel, highlight after it, at mid-height.
        const int y = rc.Height() / 2;
        for (int x : {99, 179, 299})
        {
            EXPECT_EQ(clrShadow, pic.dc.GetPixel(x, y)) << x;
            EXPECT_EQ(CXTHeaderCtrl::GetOffice2003Light(), pic.dc.GetPixel(x + 1, y)) << x;
        }
        // Captions in the text colour: in the named columns, on the side of their alignment.
        auto inkIn = [&](int left, int right) {
            int n = 0;
            for (int yy = 1; yy < rc.bottom - 1; yy++)
                for (int x = left; x < right; x++)
                    n += pic.dc.GetPixel(x, yy) == ::GetSysColor(COLOR_BTNTEXT);
            return n;
        };
        EXPECT_GT(inkIn(2, 50), 0);
        EXPECT_EQ(0, inkIn(101, 178));
        EXPECT_EQ(0, inkIn(182, 240));
        EXPECT_GT(inkIn(240, 298), 0);
        // Nothing of the background the picture started with is left.
        EXPECT_EQ(0, pic.CountOf(RGB(255, 0, 255)));
    }
    // A press on a caption shows it pressed (the gradient turned over) until the button is let go.
    CRect rcItem;
    header.GetItemRect(1, &rcItem);
    header.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rcItem.CenterPoint().x, rcItem.CenterPoint().y));
    {
        HeaderPicture pic(header);
        EXPECT_EQ(CXTHeaderCtrl::GetOffice2003Bottom(), pic.dc.GetPixel(rcItem.CenterPoint().x, 0));
        EXPECT_EQ(CXTHeaderCtrl::GetOffice2003Top(), pic.dc.GetPixel(350, 0));
    }
    header.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rcItem.CenterPoint().x, rcItem.CenterPoint().y));
    {
        HeaderPicture pic(header);
        EXPECT_EQ(CXTHeaderCtrl::GetOffice2003Top(), pic.dc.GetPixel(rcItem.CenterPoint().x, 0));
    }
    // The plain theme leaves painting to the control.
    header.SetTheme(CXTHeaderCtrl::themeDefault);
    {
        HeaderPicture pic(header);
        EXPECT_NE(CXTHeaderCtrl::GetOffice2003Top(), pic.dc.GetPixel(350, 0));
    }
    header.UnsubclassWindow();
}

}  // namespace
