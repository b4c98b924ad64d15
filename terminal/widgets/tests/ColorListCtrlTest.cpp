/*
 * Runs a real list control inside a pop-up parent window and checks its styles, the conversion
 * between text and colour, the drawn pixels and the colour pop-up. The fixture builds both windows
 * and four rows before each test, and the tests rely on those row numbers. Drawing is checked by
 * calling DrawItem directly on a bitmap's device context, so no screen content is involved. The
 * pop-up test sends mouse and key messages, pumps the queue, and then compares the cell text with
 * the codes the parent recorded.
 */
#include "ColorListCtrl.h"
#include "TestPump.h"

#include <MyXTColorPopup.h>

#include <gtest/gtest.h>

#include "DibCanvas.h"

#include <memory>

#include <vector>

namespace {

// The parent records the list's WM_COMMAND codes.
class CRecordingParent : public CWnd
{
public:
    // Notification code and sender window in order of arrival. Nothing clears it during a test, so
    // later checks use the next index.
    std::vector<std::pair<UINT, HWND>> m_codes;

protected:
    // 100 is the control ID the fixture gives the list, so commands with another ID are not
    // recorded. TRUE reports the command as handled without calling the base class.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == 100)
            m_codes.push_back(std::make_pair((UINT)HIWORD(wParam), (HWND)lParam));
        return TRUE;
    }
};

// A list of the colour dialogs: a palette for every colour cell; "*" stands for the
// red/green mark.
class CPaletteList : public CColorListCtrl
{
public:
    // A member and not a local array, because GetPopupColors hands out a pointer to it that is
    // used after the call returns.
    COLORREF m_palette[3] = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 128, 0)};
    BOOL GetPopupColors(int, int, int& nCount, const COLORREF*& pColors, LPARAM& lExtra) override
    {
        nCount = 3;
        pColors = m_palette;
        lExtra = 5;
        return TRUE;
    }
    COLORREF ParseColor(LPCTSTR pszText) override
    {
        // (COLORREF)-2 is 0xFFFFFFFE. It differs from the -1 returned for unreadable text and
        // cannot equal an RGB() value, whose top byte is 0.
        if (CString(pszText) == "*")
            return (COLORREF)-2;
        return CColorListCtrl::ParseColor(pszText);
    }
};

class ColorListCtrlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 200),
                                      NULL, 0));
        // The style asked for here is small icons, while StyleColumnsAndColourTexts expects a
        // single-selection, owner-drawn report list. The control therefore has to change the style
        // itself.
        ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | LVS_SMALLICON, CRect(0, 0, 400, 200), &m_parent, 100));
        m_list.InsertColumn(0, "名稱", LVCFMT_LEFT, 120);
        m_list.InsertColumn(1, "顏色", LVCFMT_LEFT, 120);
        m_list.InsertColumn(2, "說明", LVCFMT_RIGHT, 120);
        // One text per row: a readable colour, no text, the mark handled by CPaletteList, and a
        // text too short for six digits.
        const char* colors[] = {"00FF00", "", "*", "12"};
        for (int i = 0; i < 4; ++i)
        {
            m_list.InsertItem(i, "項目");
            m_list.SetItemText(i, 1, colors[i]);
            m_list.SetItemText(i, 2, "右");
        }
        // Has to follow the InsertColumn calls, since an index without a column is refused.
        ASSERT_TRUE(m_list.SetColorColumn(1));
    }
    void TearDown() override
    {
        // The child goes first; destroying the parent window would take the list's window with it.
        m_list.DestroyWindow();
        m_parent.DestroyWindow();
    }

    // The list's rows drawn into a white 32-bit bitmap of its client size.
    std::unique_ptr<CDibCanvas> Draw()
    {
        CRect rc;
        m_list.GetClientRect(&rc);
        auto canvas = std::make_unique<CDibCanvas>(rc.Width(), rc.Height());
        for (int i = 0; i < m_list.GetItemCount(); ++i)
        {
            // Zeroed, so itemState is 0 and the rows are drawn neither selected nor focused.
            DRAWITEMSTRUCT dis = {};
            dis.CtlType = ODT_LISTVIEW;
            dis.itemID = i;
            dis.itemAction = ODA_DRAWENTIRE;
            dis.hwndItem = m_list.m_hWnd;
            dis.hDC = canvas->DC()->GetSafeHdc();
            // The rectangle is in client coordinates and the canvas starts at the client origin,
            // so positions from Cell() can be used directly as pixel positions.
            m_list.GetItemRect(i, &dis.rcItem, LVIR_BOUNDS);
            m_list.DrawItem(&dis);
        }
        return canvas;
    }
    // The colour cell without 4 pixels at its left and right: a cell from 120 to 240 gives 124 to
    // 236.
    CRect Cell(int nRow)
    {
        CRect rc;
        m_list.GetSubItemRect(nRow, 1, LVIR_BOUNDS, rc);
        rc.DeflateRect(4, 0);
        return rc;
    }

    CRecordingParent m_parent;
    CPaletteList m_list;
};

TEST_F(ColorListCtrlTest, StyleColumnsAndColourTexts)
{
    DWORD dwStyle = m_list.GetStyle();
    EXPECT_EQ(dwStyle & (LVS_TYPEMASK | LVS_SINGLESEL | LVS_OWNERDRAWFIXED),
              (DWORD)(LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDRAWFIXED));
    EXPECT_EQ(m_list.GetColumnCount(), 3);
    EXPECT_FALSE(m_list.SetColorColumn(3));
    EXPECT_FALSE(m_list.SetColorColumn(-1));
    EXPECT_TRUE(m_list.IsColorColumn(1));
    EXPECT_FALSE(m_list.IsColorColumn(0));
    EXPECT_FALSE(m_list.IsColorColumn(5));

    // ParseColor is virtual, so this reference still reaches the override in CPaletteList. None of
    // the texts below is "*", so each one is passed on to the base parser.
    CColorListCtrl& base = m_list;
    struct Case
    {
        const char* text;
        // COLORREF keeps red in the lowest byte, so "FF0000" becomes 0x0000FF. Lower-case "ff0000"
        // gives 0 and not -1, fewer than six characters give -1, and of eight characters the first
        // six count.
        COLORREF clr;
    } cases[] = {{"FF0000", 0x0000FF}, {"ff0000", 0}, {"00FF00", 0x00FF00}, {"0000FF", 0xFF0000},
                 {"12345", (COLORREF)-1}, {"", (COLORREF)-1}, {"A1B2C3D4", RGB(0xA1, 0xB2, 0xC3)}};
    for (const Case& c : cases)
        EXPECT_EQ(base.ParseColor(c.text), c.clr) << c.text;
    CString str;
    // Red comes first, each part as two upper-case digits: 1, 0xAB and 255 become "01", "AB" and
    // "FF".
    base.FormatColor(str, RGB(1, 0xAB, 255));
    EXPECT_STREQ((LPCTSTR)str, "01ABFF");

    COLORREF clr = 0;
    EXPECT_TRUE(m_list.GetCellColor(0, 1, clr));
    EXPECT_EQ(clr, RGB(0, 255, 0));
    EXPECT_FALSE(m_list.GetCellColor(1, 1, clr));  // empty
    EXPECT_FALSE(m_list.GetCellColor(3, 1, clr));  // too short
    EXPECT_FALSE(m_list.GetCellColor(0, 0, clr));  // not a colour column
    // The colour is stored as the cell's text, which is why GetItemText can confirm it. A refused
    // call leaves the text as it was.
    EXPECT_TRUE(m_list.SetCellColor(1, 1, RGB(255, 0, 0)));
    EXPECT_STREQ((LPCTSTR)m_list.GetItemText(1, 1), "FF0000");
    EXPECT_FALSE(m_list.SetCellColor(1, 2, RGB(255, 0, 0)));
    EXPECT_STREQ((LPCTSTR)m_list.GetItemText(1, 2), "右");

    // The base list has no palette.
    CColorListCtrl plain;
    int nCount = 0;
    const COLORREF* pColors = NULL;
    LPARAM lExtra = 0;
    EXPECT_FALSE(plain.GetPopupColors(0, 1, nCount, pColors, lExtra));
    m_list.RefreshItemHeight();
}

TEST_F(ColorListCtrlTest, SwatchesFramesAndArrows)
{
    std::unique_ptr<CDibCanvas> canvas = Draw();
    // The strip width and frame colours are read from the system, so the expected values follow
    // the machine's settings.
    const int cxArrow = ::GetSystemMetrics(SM_CXHTHUMB);
    const COLORREF clrHighlight = ::GetSysColor(COLOR_BTNHIGHLIGHT) & 0xFFFFFF;
    const COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW) & 0xFFFFFF;
    const COLORREF clrArrow = ::GetSysColor(COLOR_BTNTEXT) & 0xFFFFFF;

    // Row 0 "00FF00": the 3-D frame, the black frame, a green swatch and the arrow strip.
    CRect rc = Cell(0);
    rc.DeflateRect(1, 1);
    const int yMid = (rc.top + rc.bottom) / 2;
    EXPECT_EQ(canvas->Pixel(rc.left, yMid), clrHighlight);
    EXPECT_EQ(canvas->Pixel(rc.right - 1, yMid), clrShadow);
    // With rc from 125 to 235 and a 17-pixel arrow, the strip runs from 235 - 1 - 17 = 217 to 234.
    // The right edge is exclusive.
    CRect rcArrow(rc.right - 1 - cxArrow, rc.top + 1, rc.right - 1, rc.bottom - 1);
    const int xArrow = (rcArrow.left + rcArrow.right) / 2;
    const int yArrow = (rcArrow.top + rcArrow.bottom) / 2;
    EXPECT_EQ(canvas->Pixel(xArrow, yArrow - 1), clrArrow);  // inside the triangle
    EXPECT_EQ(canvas->Pixel(xArrow, yArrow + 4), RGB(255, 255, 255));  // below its tip
    // Continuing those numbers, the swatch runs from 127 to 215, and the black frame is the pixel
    // just before it, at 126.
    CRect rcSwatch(rc.left + 2, rc.top + 2, rcArrow.left - 2, rc.bottom - 2);
    EXPECT_EQ(canvas->Pixel((rcSwatch.left + rcSwatch.right) / 2, yMid), RGB(0, 255, 0));
    EXPECT_EQ(canvas->Pixel(rcSwatch.left - 1, yMid), RGB(0, 0, 0));
    EXPECT_EQ(canvas->Pixel(rcSwatch.left + 1, yMid), RGB(0, 255, 0));

    // Row 1 empty and row 3 too short: white and black halves; row 2 "*" (-2): red and green.
    struct Split
    {
        int row;
        COLORREF left, right;
    } splits[] = {{1, RGB(255, 255, 255), RGB(0, 0, 0)}, {3, RGB(255, 255, 255), RGB(0, 0, 0)},
                  {2, RGB(255, 0, 0), RGB(0, 255, 0)}};
    for (const Split& s : splits)
    {
        CRect r = Cell(s.row);
        r.DeflateRect(1, 1);
        CRect sw(r.left + 2, r.top + 2, r.right - 1 - cxArrow - 2, r.bottom - 2);
        const int y = (r.top + r.bottom) / 2;
        // Sampled a little inside each end, away from the black frame and from the middle where
        // the halves meet: 129 and 212 for a swatch from 127 to 215.
        EXPECT_EQ(canvas->Pixel(sw.left + 2, y), s.left) << s.row;
        EXPECT_EQ(canvas->Pixel(sw.right - 3, y), s.right) << s.row;
    }

    // The text column: right-aligned text leaves the left of its cell white.
    CRect rcText;
    m_list.GetSubItemRect(0, 2, LVIR_BOUNDS, rcText);
    bool bInk = false;
    // A pixel of any colour but white counts as ink, so the check does not depend on the font or
    // on smoothing.
    for (int x = rcText.right - 30; x < rcText.right - 4; ++x)
        for (int y = rcText.top; y < rcText.bottom; ++y)
            bInk = bInk || canvas->Pixel(x, y) != RGB(255, 255, 255);
    EXPECT_TRUE(bInk);
    EXPECT_EQ(canvas->Pixel(rcText.left + 10, (rcText.top + rcText.bottom) / 2), RGB(255, 255, 255));
}

TEST_F(ColorListCtrlTest, ClickOpensThePopupAndAChoiceIsStored)
{
    CRect rc = Cell(1);
    CPoint pt((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    // The list view tracks the button until it is released.
    m_list.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    // SendMessage returns only when the handler is done, so the release has to be in the queue
    // already; otherwise the list view could go on waiting for it.
    m_list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    HWND hPopup = m_list.GetPopupWindow();
    ASSERT_NE(hPopup, (HWND)NULL);
    EXPECT_EQ(m_list.GetSelectedRow(), 1);
    int nRow = -1, nColumn = -1;
    EXPECT_TRUE(m_list.GetEditCell(nRow, nColumn));
    EXPECT_EQ(nRow, 1);
    EXPECT_EQ(nColumn, 1);

    // Colour 1 of the palette (blue) is chosen in the pop-up.
    RECT rcBlue = {CMyXTColorPopup::Margin + CMyXTColorPopup::CellSize, CMyXTColorPopup::Margin, 0, 0};
    ::SendMessageA(hPopup, WM_LBUTTONUP, 0, MAKELPARAM(rcBlue.left + 5, rcBlue.top + 5));
    EXPECT_FALSE(::IsWindow(hPopup));
    // The pop-up window is gone once the click returns, but the stored text and the parent's code
    // are checked only after the queue has been handled.
    PumpMessages();
    EXPECT_STREQ((LPCTSTR)m_list.GetItemText(1, 1), "0000FF");
    ASSERT_EQ(m_parent.m_codes.size(), 1u);
    EXPECT_EQ(m_parent.m_codes[0].first, (UINT)CLN_COLORCHANGED);
    EXPECT_EQ(m_parent.m_codes[0].second, m_list.m_hWnd);
    EXPECT_FALSE(m_list.GetEditCell(nRow, nColumn));

    // Opened again and closed without a choice.
    m_list.OpenColorPopup(0, 1);
    hPopup = m_list.GetPopupWindow();
    ASSERT_NE(hPopup, (HWND)NULL);
    ::SendMessageA(hPopup, WM_KEYDOWN, VK_ESCAPE, 0);
    PumpMessages();
    // Cancelling also notifies the parent, with its own code, and the cell keeps its text.
    ASSERT_EQ(m_parent.m_codes.size(), 2u);
    EXPECT_EQ(m_parent.m_codes[1].first, (UINT)CLN_COLORCANCELLED);
    EXPECT_STREQ((LPCTSTR)m_list.GetItemText(0, 1), "00FF00");

    // No pop-up for a text column.
    m_list.OpenColorPopup(0, 2);
    EXPECT_EQ(m_list.GetPopupWindow(), (HWND)NULL);
    m_list.ResetSelection();
    EXPECT_EQ(m_list.GetSelectedRow(), -1);
}

} // namespace
