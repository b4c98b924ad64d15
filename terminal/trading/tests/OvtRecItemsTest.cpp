// The order grid's columns and cells in a grid of a test parent: buttons, check boxes, side
// radios, choices, spins and prices, drawn into memory and clicked through the grid's messages;
// and the order-entry row's cells by deal kind.
#include <gtest/gtest.h>

#include <NumSpinCtrl.h>
#include <Order.h>
#include <StockMgr2.h>
#include <OvtPicker.h>
#include <ovTrade.h>

#include "OvtInplaceEdit.h"
#include "OvtRecItems.h"
#include "OvtReportCol.h"
#include "OvtReportCtrl.h"
#include "ReportRecordItems.h"
#include "StockTradeRec.h"

#include <memory>
#include <vector>

namespace {

// The grid's parent: records every notification; answers 1377 with choiceAnswer.
class CGridCellHost : public CWnd
{
public:
    // One received notification. The fields are copied out because the structure behind lParam may
    // be gone once the message is handled; pItem stays a borrowed pointer. For button clicks pt.x
    // holds the button's ID, not a mouse position.
    struct Note
    {
        int nCode;
        POINT pt;
        CXTPReportRecordItem* pItem;
    };
    std::vector<Note> notes;
    LRESULT choiceAnswer = 1;
    LRESULT buttonAnswer = 0;
    LRESULT otherAnswer = 0;
    // Counts the button clicks for which ReleasePostedNotify returned TRUE, so a test can check
    // that a posted click was freed exactly once.
    int nReleased = 0;

    // Returns just the codes in order of arrival, so one comparison with a vector catches a
    // missing, an extra and a misplaced notification alike.
    std::vector<int> Codes() const
    {
        std::vector<int> v;
        for (const Note& n : notes)
            v.push_back(n.nCode);
        return v;
    }

protected:
    // Takes WM_NOTIFY before MFC can route it and returns the answer chosen by the test. Cells act
    // on that answer: the in-place button test, for instance, sets otherAnswer to 1 to keep the
    // picker closed.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY)
        {
            const XTP_NM_REPORTRECORDITEM* p = reinterpret_cast<const XTP_NM_REPORTRECORDITEM*>(lParam);
            notes.push_back({(int)p->hdr.code, p->pt, p->pItem});
            LRESULT lResult = (int)p->hdr.code == OVT_NM_CHOICECHANGED ? choiceAnswer
                              : (int)p->hdr.code == OVT_NM_BUTTONCLICK ? buttonAnswer
                                                                        : otherAnswer;
            // Must come after p has been read and the answer chosen: for a posted click this call
            // frees the structure, and p may not be touched afterwards.
            if ((int)p->hdr.code == OVT_NM_BUTTONCLICK && COvtReportCtrl::ReleasePostedNotify(lParam))
                ++nReleased;
            return lResult;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A 32-bit memory bitmap to draw cells into.
class CCellCanvas
{
public:
    CCellCanvas(int cx, int cy)
    {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = cx;
        // A negative height stores the rows from the top down; drawing coordinates count from the
        // top left corner either way.
        bi.bmiHeader.biHeight = -cy;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        void* pBits = NULL;
        // A 32-bit section keeps each colour exactly as drawn, whatever the screen's depth, so
        // pixels can be compared with equality.
        m_hBmp = ::CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, &pBits, NULL, 0);
        dc.CreateCompatibleDC(NULL);
        // The DC's first bitmap is kept because a bitmap cannot be deleted while it is selected;
        // the destructor puts the old one back before deleting m_hBmp.
        m_hOld = ::SelectObject(dc.GetSafeHdc(), m_hBmp);
        // The ground colour equals none of the CCellColours colours, so a pixel the cell left
        // untouched cannot pass for a drawn one.
        dc.FillSolidRect(0, 0, cx, cy, RGB(1, 2, 3));
    }
    ~CCellCanvas()
    {
        ::SelectObject(dc.GetSafeHdc(), m_hOld);
        dc.DeleteDC();
        ::DeleteObject(m_hBmp);
    }
    // Returns CLR_INVALID for a point outside the bitmap, which fails a comparison with a real
    // colour.
    COLORREF At(int x, int y) { return dc.GetPixel(x, y); }
    CDC dc;

private:
    HBITMAP m_hBmp;
    HGDIOBJ m_hOld;
};

// Distinct trading colours for the numbers the cells and rows use.
class CCellColours
{
public:
    // Replaces the colour set shared by the whole process. The old text is read before SetColor
    // overwrites it, and the destructor sets it again so that later tests see the colours they
    // expect.
    CCellColours()
    {
        m_strSaved = CDealMgr::oColor.GetColorText();
        CString strText = "<colorset>";
        for (int n : {0, 1, 2, 3, 4, 5, 6, 14, 39, 40})
        {
            CString strRow;
            // Uses the same formula as Colour(), so the set and the expected values agree. Number
            // 39 gives red 10 + 5 * 39 = 205, green 139 and blue 200.
            strRow.Format("<color ID='%d' Name='c%d' Value='%d,%d,%d,0'/>", n, n, Red(n), 100 + n, 200);
            strText += strRow;
        }
        CDealMgr::oColor.SetColor(strText + "</colorset>");
    }
    ~CCellColours() { CDealMgr::oColor.SetColor(m_strSaved); }
    // Steps of 5 keep the colours apart. The result fits a colour byte up to n = 49, which gives
    // 255; a larger number would need another formula.
    static int Red(int n) { return 10 + 5 * n; }
    static COLORREF Colour(int n) { return RGB(Red(n), 100 + n, 200); }

private:
    CString m_strSaved;
};

// Builds an order for a row: kind 0 is securities, 1 futures, 2 options, 4 overseas. The tests
// hand the pointer to a CStockTradeRec and do not delete it. Further fields such as nTradeType,
// nOpenClose or bFlags2 have to be set before the row is constructed, since the row picks its
// cells and texts from them at that moment.
COrder* EntryRowOrder(int nDealKind, char cSide, int nVolume, double dPrice)
{
    COrder* p = new COrder;
    p->nDealKind = nDealKind;
    p->cSide = cSide;
    p->nVolume = nVolume;
    p->dPrice = dPrice;
    p->strSymbolID = "2330.TW";
    p->strSymbolName = "TSMC";
    p->strAccountID = "9801234";
    p->nPriceDecimals = 2;
    return p;
}

// Fixture with a real, visible host window and a grid of eleven columns, so that clicks, painting
// and in-place editing run through real window messages. Tests either add a record to the grid,
// populate and paint it, or draw a single cell into a canvas with DrawCell and call its handlers
// directly.
class GridCells : public testing::Test
{
protected:
    void SetUp() override
    {
        // The host has to be visible: a hidden window gets no paint message, and then neither rows
        // nor buttons would be laid out.
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1000, 300),
                                  NULL, 0));
        ASSERT_TRUE(grid.CreateGrid(&host, 6947, CRect(0, 0, 1000, 300), 32, 16, 68));
        grid.AllowEdit(TRUE);
        grid.FocusSubItems(TRUE);
        // The class decides the column's kind; nItem is both the number Column() looks up and the
        // index of the record's cell shown there. The indexes follow the cells of a securities
        // row; futures and options rows place their cells differently.
        struct Def { CRuntimeClass* pClass; int nItem; const char* caption; int cx; BOOL bEdit; BOOL bSort; } defs[] = {
            {RUNTIME_CLASS(COvtRepColCheck), 0, "", 24, TRUE, FALSE},
            {RUNTIME_CLASS(COvtReportCol), 1, "Act", 120, TRUE, FALSE},
            {RUNTIME_CLASS(COvtReportCol), 2, "Account", 70, FALSE, TRUE},
            {RUNTIME_CLASS(COvtRepColOT), 3, "Type", 60, TRUE, FALSE},
            {RUNTIME_CLASS(COvtRepColBS), 4, "Side", 110, TRUE, FALSE},
            {RUNTIME_CLASS(COvtReportCol), 5, "Market", 50, FALSE, FALSE},
            {RUNTIME_CLASS(COvtReportCol), 6, "Symbol", 90, FALSE, TRUE},
            {RUNTIME_CLASS(COvtReportCol), 7, "Last", 60, FALSE, TRUE},
            {RUNTIME_CLASS(COvtRepColVol), 8, "Volume", 100, TRUE, TRUE},
            {RUNTIME_CLASS(COvtRepColPrice), 9, "Price", 220, TRUE, FALSE},
            {RUNTIME_CLASS(COvtReportCol), 10, "Currency", 60, FALSE, FALSE},
        };
        for (const Def& d : defs)
        {
            // Created through the runtime class so that one loop can build every kind of column.
            // AddColumn hands the object to the grid, which deletes it.
            COvtReportCol* pCol = static_cast<COvtReportCol*>(d.pClass->CreateObject());
            ASSERT_TRUE(pCol->Init(d.nItem, d.caption, d.cx, 0, -1, d.bSort, 0, d.bEdit, TRUE, TRUE));
            grid.AddColumn(pCol);
        }
    }
    void TearDown() override
    {
        // The stock pool is shared by all tests, so it is emptied here. Destroying the host also
        // destroys the grid's window, its child.
        StockMgr().RemoveAll();
        host.DestroyWindow();
    }
    // Looks the column up by its item index, not by its position on the screen.
    CXTPReportColumn* Column(int nItem) { return grid.GetColumns()->Find(nItem); }
    // Draws one cell of a record into the canvas at rc.
    void DrawCell(CCellCanvas& canvas, CXTPReportRecordItem* pItem, int nItem, const CRect& rc)
    {
        // No row is passed, so whatever depends on the order has to be found through the item's
        // own record. The column must match the cell's kind, because cells such as the side radios
        // and price choices take their choices from it.
        XTP_REPORTRECORDITEM_DRAWARGS args;
        args.pDC = &canvas.dc;
        args.pControl = &grid;
        args.pColumn = Column(nItem);
        args.pItem = pItem;
        args.rcItem = rc;
        pItem->Draw(&args);
    }
    // Paints the grid so that rows, cells and drawn buttons are laid out.
    void Paint()
    {
        // UpdateWindow paints at once instead of waiting for the message loop, so rectangles
        // computed while drawing can be read straight afterwards.
        grid.Invalidate();
        grid.UpdateWindow();
    }
    // Members are destroyed in reverse order: the colours are restored first, then the grid object
    // goes, then the host. The windows are already destroyed by TearDown at that point.
    CGridCellHost host;
    COvtReportCtrl grid;
    CCellColours colours;
};

// The structure is zeroed first, so the button starts unpressed and with an empty rc; the
// rectangle gets its value when the cell is drawn.
OVT_REC_BUTTON Button(int nID, int nIcon)
{
    OVT_REC_BUTTON b = {};
    b.nID = nID;
    b.nIcon = nIcon;
    b.bFramed = TRUE;
    return b;
}

} // namespace

TEST_F(GridCells, ColumnsTakeTheirDefinitionAndTheirKindsChoices)
{
    COvtReportCol* pAccount = DYNAMIC_DOWNCAST(COvtReportCol, Column(2));
    ASSERT_NE(nullptr, pAccount);
    EXPECT_EQ(70, pAccount->GetWidth());
    EXPECT_STREQ("Account", pAccount->GetCaption());
    EXPECT_FALSE(pAccount->GetEditOptions()->m_bAllowEdit);
    COvtReportCol col;
    // Here 7 is the icon, 2 equals DT_RIGHT and sets the alignment of both cells and header, and
    // the last two FALSE values turn off visibility and auto-sizing.
    col.Init(3, "x", 40, 0, 7, TRUE, 2, TRUE, FALSE, FALSE);
    EXPECT_EQ(DT_RIGHT, col.GetAlignment());
    EXPECT_EQ(DT_RIGHT, col.GetHeaderAlignment());
    EXPECT_EQ(7, col.GetIconID());
    EXPECT_FALSE(col.IsVisible());
    EXPECT_FALSE(col.IsAutoSize());
    EXPECT_TRUE(col.GetEditOptions()->m_bAllowEdit);
    EXPECT_TRUE(col.IsSortedIncreasing());
    // NULL is refused. A second picker replaces the first, and the test deletes neither: they
    // belong to the column.
    EXPECT_FALSE(col.SetPicker(NULL));
    EXPECT_TRUE(col.SetPicker(new COvtVolPicker(&grid, 0)));
    EXPECT_TRUE(col.SetPicker(new COvtPricePicker2(&grid, 0)));
    EXPECT_TRUE(col.GetPicker()->IsKindOf(RUNTIME_CLASS(COvtPricePicker2)));

    // kinds: free typing, choices only, drop button, choices, auto-size
    struct Kind { int nItem; BOOL bTyping, bChoicesOnly; int nButtons, nChoices; BOOL bAuto; } kinds[] = {
        {0, FALSE, FALSE, 0, 0, FALSE}, {3, FALSE, TRUE, 1, 0, TRUE}, {4, FALSE, TRUE, 0, 2, FALSE},
        {8, TRUE, FALSE, 1, 0, FALSE},  {9, TRUE, FALSE, 1, 3, FALSE},
    };
    // SetUp gave all five columns the same TRUE for editing and for the last two Init arguments,
    // so the differences checked here come from the column classes themselves.
    for (const Kind& k : kinds)
    {
        CXTPReportColumn* p = Column(k.nItem);
        CXTPReportRecordItemEditOptions* pOptions = p->GetEditOptions();
        EXPECT_EQ(k.bTyping, pOptions->m_bAllowEdit) << k.nItem;
        EXPECT_EQ(k.bChoicesOnly, pOptions->m_bConstraintEdit) << k.nItem;
        EXPECT_EQ(k.nButtons, pOptions->GetButtonCount()) << k.nItem;
        EXPECT_EQ(k.nChoices, pOptions->GetConstraints()->GetCount()) << k.nItem;
        EXPECT_EQ(k.bAuto, p->IsAutoSize()) << k.nItem;
    }
    CXTPReportRecordItemConstraints* pSides = Column(4)->GetEditOptions()->GetConstraints();
    // The choice's data is the order's side character. Buy comes first, which matches the radio
    // cell: slot 0 is 'B' and slot 1 is 'S'.
    EXPECT_EQ((DWORD_PTR)'B', pSides->GetAt(0)->m_dwData);
    EXPECT_EQ((DWORD_PTR)'S', pSides->GetAt(1)->m_dwData);
    EXPECT_FALSE(pSides->GetAt(0)->m_strConstraint.IsEmpty());

    COvtRepColPrice* pPrice = DYNAMIC_DOWNCAST(COvtRepColPrice, Column(9));
    CXTPReportRecordItemConstraints* pChoices = pPrice->GetEditOptions()->GetConstraints();
    // Mode 1 is the default and offers three choices with data 0, 1 and 2.
    EXPECT_EQ(1, pPrice->GetPriceMode());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ((DWORD_PTR)i, pChoices->GetAt(i)->m_dwData);
    // Changing the mode refills the same list object, so pChoices stays valid while its contents
    // change: mode 0 leaves a single choice with data 4.
    pPrice->SetPriceMode(0);
    ASSERT_EQ(1, pChoices->GetCount());
    EXPECT_EQ((DWORD_PTR)4, pChoices->GetAt(0)->m_dwData);
    pPrice->ShowPriceChoices(FALSE);
    EXPECT_EQ(0, pChoices->GetCount());
    pPrice->ShowPriceChoices(TRUE);
    // One choice and not three: showing the choices again refills them for the current mode, so
    // hiding them did not reset mode 0.
    EXPECT_EQ(1, pChoices->GetCount());

    COvtRepColPriceMK market;
    market.Init(9, "p", 100, 0, -1, FALSE, 0, TRUE);
    // FALSE adds nothing; TRUE adds one choice with data 5.
    market.AddMarketChoice(FALSE);
    EXPECT_EQ(0, market.GetEditOptions()->GetConstraints()->GetCount());
    market.AddMarketChoice(TRUE);
    ASSERT_EQ(1, market.GetEditOptions()->GetConstraints()->GetCount());
    EXPECT_EQ((DWORD_PTR)5, market.GetEditOptions()->GetConstraints()->GetAt(0)->m_dwData);
}

// Layout happens while drawing, so the rectangles are read after DrawCell. Button 0 has icon -1
// and uses no width, so button 1 also starts at the cell's left edge, 10. Button 1 takes 38
// pixels, which puts button 2 at 10 + 38 = 48.
TEST_F(GridCells, AButtonWithoutIconTakesNoRoom)
{
    OVT_REC_BUTTON b[3] = {Button(6901, -1), Button(6905, 5), Button(6908, 7)};
    CPtrArray buttons;
    for (OVT_REC_BUTTON& x : b)
        buttons.Add(&x);
    COvtRecItemButtons cell(&buttons);
    // The button without icon still counts and keeps its index, so indexes do not shift when an
    // icon is missing.
    ASSERT_EQ(3, cell.GetButtonCount());
    CCellCanvas canvas(200, 30);
    DrawCell(canvas, &cell, 1, CRect(10, 5, 130, 25));
    EXPECT_EQ(10, cell.GetButton(0)->rc.left);
    EXPECT_EQ(10, cell.GetButton(1)->rc.left);
    EXPECT_EQ(48, cell.GetButton(2)->rc.left);
    // An index equal to the count or below zero gives NULL instead of reading past the list.
    EXPECT_EQ(NULL, cell.GetButton(3));
    EXPECT_EQ(NULL, cell.GetButton(-1));
    // the cell's face between the frames
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), canvas.At(120, 15));
}

TEST_F(GridCells, PressingAndReleasingAButtonSendsItsIdAsX)
{
    OVT_REC_BUTTON b[3] = {Button(6901, -1), Button(6905, 5), Button(6908, 7)};
    CPtrArray buttons;
    for (OVT_REC_BUTTON& x : b)
        buttons.Add(&x);
    // The row is allocated with new because AddRecord passes it to the grid, which releases it.
    CStockTradeRec* pRow = new CStockTradeRec(1, &buttons, EntryRowOrder(0, 'B', 1000, 590));
    grid.AddRecord(pRow);
    // The order matters: Populate makes a row from the record, Paint draws it, and drawing fills
    // in the button rectangles read below. Without either step the rectangles would stay empty.
    grid.Populate();
    Paint();
    COvtRecItemButtons* pCell = DYNAMIC_DOWNCAST(COvtRecItemButtons, pRow->GetItem(1));
    ASSERT_NE(nullptr, pCell);
    const CPoint pt = pCell->GetButton(2)->rc.CenterPoint();
    ASSERT_FALSE(pCell->GetButton(2)->rc.IsRectEmpty());
    // the first press focuses the row, the second presses the button
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    // Drops whatever the focusing click sent, so the count below covers the second click alone.
    host.notes.clear();
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_TRUE(pCell->GetButton(2)->bPressed);
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    ASSERT_EQ(1u, host.notes.size());
    EXPECT_EQ(OVT_NM_BUTTONCLICK, host.notes[0].nCode);
    // The ID travels in pt.x and pt.y stays 0; a handler in the parent must not take them for a
    // mouse position.
    EXPECT_EQ(6908, host.notes[0].pt.x);
    EXPECT_EQ(0, host.notes[0].pt.y);
    EXPECT_FALSE(pCell->GetButton(2)->bPressed);
}

// The posting variant of the button cell queues its notification instead of sending it, so the
// handler runs after the click is finished. The structure has to outlive the click, and the
// receiver frees it through ReleasePostedNotify.
TEST_F(GridCells, APostedButtonClickIsFreedByItsReceiver)
{
    OVT_REC_BUTTON b = Button(6905, 5);
    CPtrArray buttons;
    buttons.Add(&b);
    CStockTradeRec* pRow = new CStockTradeRec;
    COvtRecItemButtonsPost* pCell = new COvtRecItemButtonsPost(&buttons);
    // A filler for item 0, so that the button cell gets index 1 and lands in the button column.
    pRow->AddItem(new CXTPReportRecordItemText(""));
    pRow->AddItem(pCell);
    grid.AddRecord(pRow);
    grid.Populate();
    Paint();
    const CPoint pt = pCell->GetButton(0)->rc.CenterPoint();
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    // nothing sent: it waits in the queue
    EXPECT_TRUE(host.notes.empty());
    MSG msg;
    // Takes just the host's messages from the queue; dispatching them brings the waiting click to
    // CGridCellHost::WindowProc, which records and then releases it.
    while (::PeekMessage(&msg, host.GetSafeHwnd(), 0, 0, PM_REMOVE))
        ::DispatchMessage(&msg);
    ASSERT_EQ(1u, host.notes.size());
    EXPECT_EQ(6905, host.notes[0].pt.x);
    EXPECT_EQ(1, host.nReleased);
}

TEST_F(GridCells, CheckCellsSendTheirToggleThenAClick)
{
    COvtRecItemCheck* pPlain = new COvtRecItemCheck(FALSE, "");
    COvtRecItemCheck* pTexted = new COvtRecItemCheck(TRUE, "all");
    // The record owns both cells once they are added and releases them when the test ends. It is
    // not in the grid, so the handlers are called directly.
    CStockTradeRec row;
    row.AddItem(pPlain);
    row.AddItem(pTexted);
    CCellCanvas canvas(100, 40);
    DrawCell(canvas, pPlain, 0, CRect(0, 0, 24, 20));
    // centred, one pixel left of the exact centre
    EXPECT_EQ(5, pPlain->GetCheckboxRect().left);
    DrawCell(canvas, pTexted, 0, CRect(0, 20, 60, 40));
    // With a text the box moves from the centre to the left, 2 pixels from the edge, to leave room
    // for the words.
    EXPECT_EQ(2, pTexted->GetCheckboxRect().left);
    struct Case { COvtRecItemCheck* pCell; int nToggle; BOOL bAfter; } cases[] = {
        {pPlain, XTP_NM_REPORT_CHECKED, TRUE}, {pTexted, OVT_NM_CHOICECHANGED, FALSE}};
    // The plain cell starts unchecked and reports XTP_NM_REPORT_CHECKED; the one with text starts
    // checked and reports OVT_NM_CHOICECHANGED. A parent that handles both kinds has to listen for
    // both codes.
    for (const Case& c : cases)
    {
        host.notes.clear();
        XTP_REPORTRECORDITEM_CLICKARGS args;
        args.pControl = &grid;
        args.pColumn = Column(0);
        args.pItem = c.pCell;
        args.ptClient = c.pCell->GetCheckboxRect().CenterPoint();
        c.pCell->OnClick(&args);
        // The toggle comes before the click, so a parent handling NM_CLICK already knows of the
        // change.
        EXPECT_EQ(std::vector<int>({c.nToggle, (int)NM_CLICK}), host.Codes());
        EXPECT_EQ(c.bAfter, c.pCell->IsChecked());
        // beside the glyph: only the click
        host.notes.clear();
        // A point 30 pixels right of the box misses it: the state stays and just the click is
        // told.
        args.ptClient = CPoint(c.pCell->GetCheckboxRect().right + 30, c.pCell->GetCheckboxRect().top);
        c.pCell->OnClick(&args);
        EXPECT_EQ(std::vector<int>({(int)NM_CLICK}), host.Codes());
    }
}

TEST_F(GridCells, SpinCellsShowTheirValueWithoutTrailingZeros)
{
    struct Case { double d; const char* text; } cases[] = {{1.5, "1.5"}, {2, "2"}, {0, "0"}, {590.25, "590.25"}};
    for (const Case& c : cases)
    {
        COvtRecItemComboSpin cell(c.d, 2);
        EXPECT_STREQ(c.text, cell.GetCaption(Column(8))) << c.d;
        // The caption comes from the value alone, so the column may be NULL.
        EXPECT_STREQ(c.text, cell.GetCaption(NULL)) << c.d;
    }
    COvtRecItemComboSpin cell(0, 2);
    // Without bounds the text is simply parsed into the value, and no arguments are needed.
    cell.OnEditChanged(NULL, "12.75");
    EXPECT_EQ(12.75, cell.GetValue());
    // a market price shows nothing
    COvtRecItemComboSpinRadio market(590, 4, TRUE, 1);
    // The second argument is the price type: type 4 hides the number without losing it, since
    // going back to type 0 shows 590 again.
    EXPECT_STREQ("", market.GetCaption(Column(9)));
    market.SetPriceType(0);
    EXPECT_STREQ("590", market.GetCaption(Column(9)));
}

TEST_F(GridCells, ABoundedVolumeGoesBackToItsFirstValue)
{
    CTableNumSpinCtrl* pSpin = grid.GetSpinCtrl(TRUE);
    ASSERT_NE(nullptr, pSpin);
    // Kind 4, overseas: the spin's maximum becomes the order's own volume, 5000. The cell under
    // test is added behind the row's regular cells.
    CStockTradeRec* pRow = new CStockTradeRec(1, NULL, EntryRowOrder(4, 'B', 5000, 10));
    COvtRecItemComboSpinVol* pCell = new COvtRecItemComboSpinVol(5000, 2);
    pRow->AddItem(pCell);
    grid.AddRecord(pRow);
    // Sets the spin to the range 1 to 5000 in steps of 1 and leaves it without a table provider;
    // OnEditChanged below depends on these bounds.
    ASSERT_TRUE(pCell->SetupSpin(pSpin, pRow));
    double dMin = 0, dMax = 0, dDelta = 0;
    pSpin->GetRangeAndDelta(dMin, dMax, dDelta);
    EXPECT_EQ(1, dMin);
    EXPECT_EQ(5000, dMax);
    EXPECT_EQ(1, dDelta);
    EXPECT_EQ(NULL, pSpin->GetTableProvider());
    XTP_REPORTRECORDITEM_ARGS args;
    args.pControl = &grid;
    pCell->OnEditChanged(&args, "9000");
    EXPECT_EQ(5000, pCell->GetValue());
    // Being restored is not the same as being clamped: 0 would be clamped to 1, but the cell
    // returns to 5000. The 9000 above cannot show the difference, as the first value is also the
    // maximum.
    pCell->OnEditChanged(&args, "0");
    EXPECT_EQ(5000, pCell->GetValue());
    pCell->OnEditChanged(&args, "3000");
    EXPECT_EQ(3000, pCell->GetValue());
    // a domestic row: 1 to the order's maximum
    CStockTradeRec* pDomestic = new CStockTradeRec(1, NULL, EntryRowOrder(0, 'B', 1000, 10));
    grid.AddRecord(pDomestic);
    // The range follows the row passed in, not the cell: the same cell with 5000 in it now gets
    // 499 as its upper limit.
    ASSERT_TRUE(pCell->SetupSpin(pSpin, pDomestic));
    pSpin->GetRangeAndDelta(dMin, dMax, dDelta);
    EXPECT_EQ(499, dMax);
    // no order, no spin window
    CStockTradeRec empty;
    EXPECT_FALSE(pCell->SetupSpin(pSpin, &empty));
    EXPECT_FALSE(pCell->SetupSpin(NULL, pRow));
}

TEST_F(GridCells, PriceChoicesToggleOrStayExclusive)
{
    CStockTradeRec* pRow = new CStockTradeRec;
    // The two cells differ just in the third argument: FALSE lets a click on the chosen price type
    // clear it, TRUE keeps one type chosen.
    COvtRecItemComboSpinRadio* pToggle = new COvtRecItemComboSpinRadio(590, 1, FALSE, 1);
    COvtRecItemComboSpinRadio* pRadio = new COvtRecItemComboSpinRadio(590, 1, TRUE, 1);
    pRow->AddItem(pToggle);
    pRow->AddItem(pRadio);
    grid.AddRecord(pRow);
    // where the second choice (limit-up, data 1) lies: right to left from the cell's right edge
    CClientDC dc(&grid);
    // The cell measures its choices in the grid's text font, so the test has to measure with the
    // same font to hit them. The old font goes back before the DC is released.
    CFont* pOld = dc.SelectObject(grid.GetPaintManager()->GetTextFont());
    CXTPReportRecordItemConstraints* pChoices = Column(9)->GetEditOptions()->GetConstraints();
    const int cxDown = dc.GetTextExtent(pChoices->GetAt(2)->m_strConstraint).cx;
    const int cxUp = dc.GetTextExtent(pChoices->GetAt(1)->m_strConstraint).cx;
    dc.SelectObject(pOld);
    const CRect rc(0, 20, 220, 40);
    // Steps left over the last choice and 18 pixels of spacing to the middle of the one before it.
    // If both texts were 30 wide, x would be 220 - 30 - 18 - 15 = 157.
    const CPoint ptUp(rc.right - cxDown - 18 - cxUp / 2, 30);
    XTP_REPORTRECORDITEM_CLICKARGS args;
    args.pControl = &grid;
    args.pColumn = Column(9);
    args.rcItem = rc;
    args.ptClient = ptUp;
    args.pItem = pToggle;
    pToggle->OnClick(&args);
    // Clicking the chosen type 1 clears it to 0, a plain price; the next click sets it to 1 again.
    // The first click tells the host exactly once.
    EXPECT_EQ(0, pToggle->GetPriceType());
    ASSERT_EQ(1u, host.notes.size());
    EXPECT_EQ(OVT_NM_CHOICECHANGED, host.notes[0].nCode);
    pToggle->OnClick(&args);
    EXPECT_EQ(1, pToggle->GetPriceType());
    // exclusive: the chosen one stays and nothing is told
    host.notes.clear();
    args.pItem = pRadio;
    pRadio->OnClick(&args);
    EXPECT_EQ(1, pRadio->GetPriceType());
    // Other notifications are allowed here; the check is that the first one is not a choice
    // change.
    EXPECT_TRUE(host.Codes().empty() || host.notes[0].nCode != OVT_NM_CHOICECHANGED);
    host.notes.clear();
    // The last choice, data 2, lies at the right edge, so half its text width back from there hits
    // it.
    args.ptClient = CPoint(rc.right - cxDown / 2 - 2, 30);
    pRadio->OnClick(&args);
    EXPECT_EQ(2, pRadio->GetPriceType());
    ASSERT_FALSE(host.notes.empty());
    EXPECT_EQ(OVT_NM_CHOICECHANGED, host.notes[0].nCode);
}

TEST_F(GridCells, ALivePriceColumnSortsByNumber)
{
    const char* prices[] = {"12.5", "9.8", "--", "100"};
    for (const char* p : prices)
    {
        CStockTradeRec* pRow = new CStockTradeRec(1, NULL, EntryRowOrder(0, 'B', 1000, 10));
        // Item 7 is a text cell although it shows a price, which is why its order needs a numeric
        // comparison of its own.
        static_cast<CXTPReportRecordItemText*>(pRow->GetItem(7))->SetValue(p);
        grid.AddRecord(pRow);
    }
    // Populate does the sorting, so the sort column is added before it.
    grid.GetColumns()->GetSortOrder()->Add(Column(7));
    grid.Populate();
    ASSERT_EQ(4, grid.GetRows()->GetCount());
    // Sorted as text, "100" would come before "12.5" and "9.8" last. By number 9.8 < 12.5 < 100,
    // and the "--" that holds no number goes to the front.
    const char* expected[] = {"--", "9.8", "12.5", "100"};
    for (int i = 0; i < 4; ++i)
    {
        CXTPReportRecord* pRecord = grid.GetRows()->GetAt(i)->GetRecord();
        EXPECT_STREQ(expected[i], pRecord->GetItem(7)->GetCaption(Column(7))) << i;
    }
    CReportRecordItemPrice a("12.5"), b("9.8");
    EXPECT_EQ(1, a.Compare(NULL, &b));
    EXPECT_EQ(-1, b.Compare(NULL, &a));
    // Comparing with no cell counts as equal instead of failing.
    EXPECT_EQ(0, a.Compare(NULL, NULL));
}

TEST_F(GridCells, SideRadiosAreBackedBySide)
{
    CCellCanvas canvas(120, 60);
    // Slot 0 is backed by colour 2, slot 1 by colour 3, and -1, nothing chosen, by colour 6.
    struct Case { int nIndex; int nColour; } cases[] = {{0, 2}, {1, 3}, {-1, 6}};
    int y = 0;
    for (const Case& c : cases)
    {
        COvtRecItemRadio cell(c.nIndex);
        DrawCell(canvas, &cell, 4, CRect(0, y, 110, y + 20));
        // Reads a pixel close to the top right corner, inside the 110-wide cell but away from the
        // circles and texts, so it shows the background.
        EXPECT_EQ(CCellColours::Colour(c.nColour), canvas.At(108, y + 1)) << c.nIndex;
        y += 20;
    }
    // a click on the other slot chooses it and tells the host
    CStockTradeRec* pRow = new CStockTradeRec;
    COvtRecItemRadio* pCell = new COvtRecItemRadio(0);
    pRow->AddItem(pCell);
    grid.AddRecord(pRow);
    XTP_REPORTRECORDITEM_CLICKARGS args;
    args.pControl = &grid;
    args.pColumn = Column(4);
    args.rcItem = CRect(0, 0, 110, 20);
    // x = 80 lies in the right half of the 110-pixel cell, which belongs to slot 1.
    args.ptClient = CPoint(80, 10);
    pCell->OnClick(&args);
    EXPECT_EQ(1, pCell->GetIndex());
    EXPECT_EQ(std::vector<int>({OVT_NM_CHOICECHANGED}), host.Codes());
    // Clicking the slot already chosen changes nothing and tells nothing, so the count stays at 1.
    pCell->OnClick(&args);
    EXPECT_EQ(1u, host.notes.size());
    COvtRecItemRadio other(0);
    EXPECT_EQ(1, pCell->Compare(NULL, &other));
}

TEST_F(GridCells, RowsAreBackedBySideAndWithoutOrder)
{
    CCellCanvas canvas(60, 80);
    struct Case { char side; int nColour; } cases[] = {{'B', 39}, {'S', 40}, {'N', 4}};
    int y = 0;
    // These rows are not added to the grid, so the test has to free them; the vector keeps them
    // alive until it ends.
    std::vector<std::unique_ptr<CStockTradeRec>> rows;
    for (const Case& c : cases)
    {
        rows.emplace_back(new CStockTradeRec(1, NULL, EntryRowOrder(0, c.side, 1000, 10)));
        DrawCell(canvas, rows.back()->GetItem(2), 2, CRect(0, y, 60, y + 20));
        // A pixel near the bottom right corner, clear of the account text, shows the row's
        // background: 39 for buy, 40 for sell, 4 for 'N'.
        EXPECT_EQ(CCellColours::Colour(c.nColour), canvas.At(58, y + 18)) << c.side;
        y += 20;
    }
    CStockTradeRec* pEmpty = new CStockTradeRec(1, NULL, NULL);
    // Without an order the row creates no cells. One is added by hand so that there is something
    // to draw, and it gets colour 14.
    EXPECT_EQ(0, pEmpty->GetItemCount());
    rows.emplace_back(pEmpty);
    pEmpty->AddItem(new CXTPReportRecordItemText("x"));
    DrawCell(canvas, pEmpty->GetItem(0), 2, CRect(0, y, 60, y + 20));
    EXPECT_EQ(CCellColours::Colour(14), canvas.At(58, y + 18));
}

TEST_F(GridCells, EntryRowsOfEachDealKind)
{
    // securities: 3,000 shares are 3 lots; an odd lot stays in shares
    CStockTradeRec stock(1, NULL, EntryRowOrder(0, 'S', 3000, 590.5));
    // Securities and overseas rows have eleven cells, futures and options rows ten. Code that
    // addresses cells by index has to know the row's kind first.
    ASSERT_EQ(11, stock.GetItemCount());
    EXPECT_STREQ("3", stock.GetItem(8)->GetCaption(Column(8)));
    EXPECT_STREQ("590.5", stock.GetItem(9)->GetCaption(Column(9)));
    // The symbol cell drops the ".TW" suffix and adds the name.
    EXPECT_STREQ("2330 TSMC", stock.GetItem(6)->GetCaption(NULL));
    EXPECT_EQ(1, DYNAMIC_DOWNCAST(COvtRecItemRadio, stock.GetItem(4))->GetIndex());
    EXPECT_TRUE(stock.GetItem(0)->IsChecked());
    const CRuntimeClass* stockKinds[11] = {
        RUNTIME_CLASS(COvtRecItemCheck),        RUNTIME_CLASS(COvtRecItemButtons), RUNTIME_CLASS(CXTPReportRecordItemText),
        RUNTIME_CLASS(COvtRecItemComboOT),      RUNTIME_CLASS(COvtRecItemRadio),   RUNTIME_CLASS(CXTPReportRecordItemText),
        RUNTIME_CLASS(CReportRecordItemProdID), RUNTIME_CLASS(CReportRecordItemPriceRT), RUNTIME_CLASS(COvtRecItemComboSpin),
        RUNTIME_CLASS(COvtRecItemComboSpinRadio), RUNTIME_CLASS(CXTPReportRecordItemText)};
    // IsKindOf also accepts derived classes, so a cell may be replaced by a more specialised one
    // without breaking this check.
    for (int i = 0; i < 11; ++i)
        EXPECT_TRUE(stock.GetItem(i)->IsKindOf(stockKinds[i])) << i;
    COvtRecItemComboSpinRadio* pPrice = DYNAMIC_DOWNCAST(COvtRecItemComboSpinRadio, stock.GetItem(9));
    EXPECT_TRUE(pPrice->IsExclusive());
    EXPECT_FALSE(pPrice->IsHideChoices());

    COrder* pOdd = EntryRowOrder(0, 'B', 300, 10);
    // Set before the row is built: trade type 1 keeps 300 as shares, where the lot division used
    // above for 3,000 shares would not give a whole number.
    pOdd->nTradeType = 1;
    CStockTradeRec odd(0, NULL, pOdd);
    EXPECT_STREQ("300", odd.GetItem(8)->GetCaption(Column(8)));
    EXPECT_FALSE(odd.GetItem(0)->IsChecked());

    // overseas: no exclusive choices; hidden unless the market offers them
    COrder* pOverseas = EntryRowOrder(4, 'B', 300, 10);
    CStockTradeRec overseas(1, NULL, pOverseas);
    pPrice = DYNAMIC_DOWNCAST(COvtRecItemComboSpinRadio, overseas.GetItem(9));
    // Not exclusive means that a second click on a price choice can clear it, as in the toggle
    // test above.
    EXPECT_FALSE(pPrice->IsExclusive());
    EXPECT_TRUE(pPrice->IsHideChoices());
    EXPECT_STREQ("300", overseas.GetItem(8)->GetCaption(Column(8)));
    COrder* pOffered = EntryRowOrder(4, 'B', 300, 10);
    pOffered->nPriceChoice = 1;
    CStockTradeRec offered(1, NULL, pOffered);
    EXPECT_FALSE(DYNAMIC_DOWNCAST(COvtRecItemComboSpinRadio, offered.GetItem(9))->IsHideChoices());

    // futures: fixed empty texts at 8 and 9; options: open/close and time in force
    // futures count contracts: the order's quantity as it is
    CStockTradeRec futures(1, NULL, EntryRowOrder(1, 'B', 2, 17000));
    ASSERT_EQ(10, futures.GetItemCount());
    EXPECT_STREQ("2", futures.GetItem(6)->GetCaption(NULL));
    // In a futures row the side sits at index 3 and the quantity at 6, not at 4 and 8 as for
    // securities.
    EXPECT_TRUE(futures.GetItem(3)->IsKindOf(RUNTIME_CLASS(COvtRecItemRadio)));
    for (int i : {8, 9})
    {
        EXPECT_FALSE(futures.GetItem(i)->IsEditable()) << i;
        EXPECT_FALSE(futures.GetItem(i)->IsFocusable()) << i;
        EXPECT_STREQ("", futures.GetItem(i)->GetCaption(NULL)) << i;
    }
    COrder* pOption = EntryRowOrder(2, 'S', 1000, 150);
    pOption->nOpenClose = 1;
    // The time in force is held as a character: 'F' shows FOK, 'I' shows IOC and 'R' shows ROD.
    pOption->nTimeInForce = 'F';
    CStockTradeRec option(1, NULL, pOption);
    ASSERT_EQ(10, option.GetItemCount());
    EXPECT_TRUE(option.GetItem(8)->IsKindOf(RUNTIME_CLASS(COvtRecItemComboOC)));
    EXPECT_STREQ("FOK", option.GetItem(9)->GetCaption(Column(9)));

    // a strategy leg: no account, the product button, a fixed open/close text
    COrder* pLeg = EntryRowOrder(2, 'B', 1000, 150);
    // The leg flag changes the layout: with no account cell the side moves up to index 2 and the
    // product to 3, and the product button fills index 4, so the row still has ten cells.
    pLeg->bFlags2 = ORDER_OPT2_LEG;
    pLeg->nOpenClose = 0;
    pLeg->nTimeInForce = 'I';
    CStockTradeRec leg(1, NULL, pLeg);
    ASSERT_EQ(10, leg.GetItemCount());
    EXPECT_TRUE(leg.GetItem(2)->IsKindOf(RUNTIME_CLASS(COvtRecItemRadio)));
    EXPECT_TRUE(leg.GetItem(3)->IsKindOf(RUNTIME_CLASS(CReportRecordItemProdID)));
    COvtRecItemButton* pProduct = DYNAMIC_DOWNCAST(COvtRecItemButton, leg.GetItem(4));
    ASSERT_NE(nullptr, pProduct);
    EXPECT_EQ(6950, pProduct->GetID());
    EXPECT_FALSE(leg.GetItem(8)->IsEditable());
    // The open/close cell is locked but not blank, unlike the fixed cells of a futures row.
    EXPECT_FALSE(leg.GetItem(8)->GetCaption(NULL).IsEmpty());
    EXPECT_STREQ("IOC", leg.GetItem(9)->GetCaption(Column(9)));

    CStockTradeRec none(1, NULL, NULL);
    EXPECT_EQ(0, none.GetItemCount());
}

TEST_F(GridCells, TheSpinStepsByTheCellBeingEdited)
{
    // An entry for 2330.TW left in the pool could supply its own tick, so the pool is emptied
    // first. The step then comes from the order's two decimals: 590.50 + 0.01 = 590.51.
    StockMgr().RemoveAll();
    CStockTradeRec row(1, NULL, EntryRowOrder(0, 'B', 3000, 590.5));
    // not pooled: ticks of the order's decimals, lots of 1 up to the maximum
    EXPECT_DOUBLE_EQ(590.51, row.StepValue(1, row.GetItem(9), 590.5));
    EXPECT_DOUBLE_EQ(4, row.StepValue(1, row.GetItem(8), 3));
    // StepValue returns the new value, not the step. It gives 0 for a cell that has no spin, for a
    // cell of another row and for NULL.
    EXPECT_DOUBLE_EQ(0, row.StepValue(1, row.GetItem(2), 3));
    COvtRecItemComboSpin foreign(1, 2);
    EXPECT_DOUBLE_EQ(0, row.StepValue(1, &foreign, 3));
    EXPECT_DOUBLE_EQ(0, row.StepValue(1, NULL, 3));
}

TEST_F(GridCells, ChoiceCaptionsFromTheirListsOrTheColumn)
{
    // The order type list covers 0 to 6; the values on either side of it, -1 and 7, give an empty
    // text.
    struct Case { int nValue; bool bEmpty; } ot[] = {{0, false}, {6, false}, {7, true}, {-1, true}};
    for (const Case& c : ot)
    {
        COvtRecItemComboOT cell(c.nValue);
        EXPECT_EQ(c.bEmpty, cell.GetCaption(Column(3)).IsEmpty()) << c.nValue;
        // Even a valid value has no caption without a column, unlike the spin cells.
        EXPECT_TRUE(cell.GetCaption(NULL).IsEmpty());
    }
    COvtRecItemComboOC oc(3);
    EXPECT_TRUE(oc.GetCaption(Column(3)).IsEmpty());
    COvtRecItemComboTIF tif('X');
    EXPECT_TRUE(tif.GetCaption(Column(3)).IsEmpty());
    COvtRecItemComboTIF rod('R');
    EXPECT_STREQ("ROD", rod.GetCaption(Column(3)));
    // a plain choice cell: the caption of the column's choice with its value
    COvtRecItemCombo side('S');
    EXPECT_EQ(Column(4)->GetEditOptions()->GetConstraints()->GetAt(1)->m_strConstraint, side.GetCaption(Column(4)));
    XTP_REPORTRECORDITEM_ARGS args;
    args.pColumn = Column(4);
    // Editing looks the typed text up among the column's choices and stores the data of the match,
    // here 'B'. Just the column is needed in the arguments.
    side.OnEditChanged(&args, Column(4)->GetEditOptions()->GetConstraints()->GetAt(0)->m_strConstraint);
    EXPECT_EQ('B', side.GetValue());
    // A text that matches no choice leaves the old value in place.
    side.OnEditChanged(&args, "none");
    EXPECT_EQ('B', side.GetValue());
    EXPECT_TRUE(side.GetCaption(NULL).IsEmpty());
}

TEST_F(GridCells, NumberCellsAndSymbolSorting)
{
    // This form groups thousands and keeps the trailing zeros, while CQuickRecordItemNumber below
    // strips them unless it is given a format.
    CReportRecordItemNumber fixed(1234.5, 2);
    EXPECT_STREQ("1,234.50", fixed.GetCaption(NULL));
    CReportRecordItemNumber asIs(7, "%.0f", -1);
    EXPECT_STREQ("7", asIs.GetCaption(NULL));
    // A caption set by hand takes precedence over the formatted number.
    asIs.SetCaption("seven");
    EXPECT_STREQ("seven", asIs.GetCaption(NULL));
    struct Case { double d; const char* text; } quick[] = {{2.5, "2.5"}, {3, "3"}, {100, "100"}, {0.125, "0.125"}};
    for (const Case& c : quick)
    {
        CQuickRecordItemNumber cell(c.d);
        EXPECT_STREQ(c.text, cell.GetCaption(NULL)) << c.d;
    }
    CQuickRecordItemNumber formatted(1200, "%.0f");
    EXPECT_STREQ("1200", formatted.GetCaption(NULL));

    COrder* pA = EntryRowOrder(0, 'B', 1000, 1);
    pA->strSymbolID = "2317.TW";
    CStockTradeRec a(1, NULL, pA), b(1, NULL, EntryRowOrder(0, 'B', 1000, 1));
    CStockTradeRec none;
    CReportRecordItemProdID* pLoose = new CReportRecordItemProdID("x");
    none.AddItem(pLoose);
    // Sorting goes by the symbol of each row's order: 2317 comes before 2330.
    EXPECT_LT(a.GetItem(6)->Compare(NULL, b.GetItem(6)), 0);
    EXPECT_GT(b.GetItem(6)->Compare(NULL, a.GetItem(6)), 0);
    // The loose cell's row has no order, so there is no symbol to compare and the two count as
    // equal.
    EXPECT_EQ(0, a.GetItem(6)->Compare(NULL, pLoose));
}

TEST_F(GridCells, APickedNumberGoesIntoTheSpinAndTheEditHasTheFocus)
{
    CStockTradeRec* pRow = new CStockTradeRec(1, NULL, EntryRowOrder(4, 'B', 2000, 10));
    grid.AddRecord(pRow);
    grid.Populate();
    Paint();
    // The host has to be active before the grid can take the focus, and the focus check at the end
    // relies on it.
    host.SetActiveWindow();
    grid.SetFocus();
    XTP_REPORTRECORDITEM_ARGS args(&grid, grid.GetRows()->GetAt(0), Column(8));
    args.pItem = pRow->GetItem(8);
    // The cell's rectangle is put together from the row's top and bottom and the column's left and
    // right edges.
    args.rcItem = grid.GetRows()->GetAt(0)->GetRect();
    args.rcItem.left = Column(8)->GetRect().left;
    args.rcItem.right = Column(8)->GetRect().right;
    grid.EditItem(&args);
    CXTPReportInplaceEdit* pEdit = grid.GetInplaceEdit();
    ASSERT_TRUE(pEdit != NULL && pEdit->GetSafeHwnd() != NULL && pEdit->IsWindowVisible());
    CTableNumSpinCtrl* pSpin = grid.GetSpinCtrl(FALSE);
    ASSERT_TRUE(pSpin != NULL && pSpin->GetSafeHwnd() != NULL);
    EXPECT_TRUE(pSpin->IsWindowVisible());
    // The spin is attached to the in-place edit as its buddy and keeps the cell as user data;
    // these links let a picked number reach both the edit and the cell.
    EXPECT_EQ(pEdit->GetSafeHwnd(), pSpin->GetBuddy()->GetSafeHwnd());
    EXPECT_EQ(pRow->GetItem(8), pSpin->GetUserData());

    COvtVolPicker picker(&grid, 2);
    ASSERT_TRUE(picker.Popup(CRect(0, 0, 10, 10), "2000"));
    // Choosing writes the number to the spin and the edit, then returns the focus to the edit, so
    // the user can go on typing.
    picker.Choose("5000");
    EXPECT_EQ(5000, pSpin->GetValue());
    CString strText;
    pEdit->GetWindowText(strText);
    EXPECT_STREQ("5000", strText);
    EXPECT_EQ(pEdit->GetSafeHwnd(), ::GetFocus());
    int nStart = -1, nEnd = -1;
    pEdit->GetSel(nStart, nEnd);
    EXPECT_EQ(0, nStart);
    // All four characters of "5000" are selected, so the next key replaces the number instead of
    // adding to it.
    EXPECT_EQ(4, nEnd);
}

TEST_F(GridCells, AnEditedSpinTellsItsChangeAndItsDropButtonPopsThePicker)
{
    CStockTradeRec* pRow = new CStockTradeRec(1, NULL, EntryRowOrder(4, 'B', 2000, 10));
    grid.AddRecord(pRow);
    grid.Populate();
    Paint();
    COvtPricePicker2* pPicker = new COvtPricePicker2(&grid, 4);
    static_cast<COvtReportCol*>(Column(9))->SetPicker(pPicker);
    // Builds the arguments for editing a cell of the first row. It reads row and column
    // rectangles, so it may be called just after Populate and Paint.
    auto editArgs = [&](int nItem) {
        XTP_REPORTRECORDITEM_ARGS args(&grid, grid.GetRows()->GetAt(0), Column(nItem));
        args.pItem = pRow->GetItem(nItem);
        args.rcItem = grid.GetRows()->GetAt(0)->GetRect();
        args.rcItem.left = Column(nItem)->GetRect().left;
        args.rcItem.right = Column(nItem)->GetRect().right;
        return args;
    };
    // the volume: a typed value that differs is applied and told (-57), the same one is not
    XTP_REPORTRECORDITEM_ARGS volume = editArgs(8);
    grid.EditItem(&volume);
    CXTPReportInplaceEdit* pEdit = grid.GetInplaceEdit();
    ASSERT_TRUE(pEdit != NULL && pEdit->GetSafeHwnd() != NULL);
    COvtRecItemComboSpin* pVolume = DYNAMIC_DOWNCAST(COvtRecItemComboSpin, pRow->GetItem(8));
    // every change of the edit's text validates the cell at once
    host.notes.clear();
    pEdit->SetWindowText("7");
    EXPECT_EQ(7, pVolume->GetValue());
    EXPECT_EQ(std::vector<int>({XTP_NM_REPORT_VALUECHANGED}), host.Codes());
    host.notes.clear();
    // The edit still shows 7 and the cell already holds 7, so validating again finds no difference
    // and sends nothing.
    pVolume->OnValidateEdit(&volume);
    EXPECT_TRUE(host.notes.empty());
    // Ends the volume edit before the price edit begins, as both use the grid's one in-place edit.
    grid.EditItem(NULL);

    // the price's drop button: the host is asked first (-58); answered 1, nothing else happens
    XTP_REPORTRECORDITEM_ARGS price = editArgs(9);
    grid.EditItem(&price);
    // The drop button has a window while its cell is being edited, so it is fetched after
    // EditItem.
    CXTPReportInplaceButton* pButton = Column(9)->GetEditOptions()->GetButton(0);
    ASSERT_TRUE(pButton != NULL && pButton->GetSafeHwnd() != NULL);
    COvtRecItemComboSpin* pPrice = DYNAMIC_DOWNCAST(COvtRecItemComboSpin, pRow->GetItem(9));
    host.notes.clear();
    host.otherAnswer = 1;
    pPrice->OnInplaceButtonDown(pButton);
    EXPECT_EQ(std::vector<int>({XTP_NM_REPORT_INPLACEBUTTONDOWN}), host.Codes());
    EXPECT_FALSE(pPicker->IsShown());
    // answered 0: the picker pops up with the row as its provider
    host.otherAnswer = 0;
    pPrice->OnInplaceButtonDown(pButton);
    EXPECT_TRUE(pPicker->IsShown());
    // The cast selects the provider part of the row, whose address can differ from that of the row
    // itself; comparing the same base type avoids a false mismatch.
    EXPECT_EQ(static_cast<CPickerDataProvider*>(pRow), pPicker->GetProvider());
}

TEST_F(GridCells, HiddenPriceChoicesLeaveTheirRoomEmpty)
{
    CCellCanvas canvas(220, 40);
    // The hidden cell is the non-exclusive kind, as in an overseas row. Both are drawn with the
    // same column, so the choices' strip covers the same x range in each.
    COvtRecItemComboSpinRadio shown(10, 0, TRUE, 1);
    COvtRecItemComboSpinRadio hidden(10, 0, FALSE, 1);
    hidden.SetHideChoices(TRUE);
    DrawCell(canvas, &shown, 9, CRect(0, 0, 220, 20));
    DrawCell(canvas, &hidden, 9, CRect(0, 20, 220, 40));
    // the choices' strip: something drawn in the shown one, only the face in the hidden one
    int nShown = 0, nHidden = 0;
    const COLORREF crFace = ::GetSysColor(COLOR_BTNFACE);
    // Scans the right part of both cells, leaving out the outer pixels so that borders do not
    // count. The same y is 20 lower for the hidden cell.
    for (int x = 110; x < 216; ++x)
    {
        for (int y = 2; y < 18; ++y)
        {
            nShown += canvas.At(x, y) != crFace;
            nHidden += canvas.At(x, 20 + y) != crFace;
        }
    }
    // A limit of 20 pixels asks for real text or glyphs, not a stray pixel or two.
    EXPECT_GT(nShown, 20);
    EXPECT_EQ(0, nHidden);
}

TEST_F(GridCells, APushButtonSendsItsIdOnlyWhilePressed)
{
    // The push button appears in rows of a strategy leg, at index 4.
    COrder* pLeg = EntryRowOrder(2, 'B', 1000, 85.5);
    pLeg->bFlags2 = ORDER_OPT2_LEG;
    CStockTradeRec* pRow = new CStockTradeRec(1, NULL, pLeg);
    grid.AddRecord(pRow);
    grid.Populate();
    COvtRecItemButton* pButton = DYNAMIC_DOWNCAST(COvtRecItemButton, pRow->GetItem(4));
    ASSERT_NE(nullptr, pButton);
    CCellCanvas canvas(100, 30);
    DrawCell(canvas, pButton, 4, CRect(10, 5, 70, 25));
    // Drawing stores the button's rectangle, one pixel short of the cell at the right and bottom:
    // 70 becomes 69 and 25 becomes 24. The presses below are tested against it, so the cell has to
    // be drawn first.
    EXPECT_EQ(CRect(10, 5, 69, 24), pButton->GetButtonRect());
    XTP_REPORTRECORDITEM_CLICKARGS args;
    args.pControl = &grid;
    args.pRow = grid.GetRows()->GetAt(0);
    args.pColumn = Column(4);
    args.pItem = pButton;
    // not pressed: nothing
    pButton->OnClick(&args);
    EXPECT_TRUE(host.notes.empty());
    // a press outside does not press it
    pButton->OnMouseMove(XTP_REPORT_MOUSE_PRESS, CPoint(80, 10), &grid);
    EXPECT_FALSE(pButton->IsPressed());
    pButton->OnMouseMove(XTP_REPORT_MOUSE_PRESS, CPoint(30, 10), &grid);
    EXPECT_TRUE(pButton->IsPressed());
    pButton->OnClick(&args);
    ASSERT_EQ(1u, host.notes.size());
    EXPECT_EQ(OVT_NM_BUTTONCLICK, host.notes[0].nCode);
    EXPECT_EQ(6950, host.notes[0].pt.x);
    // The click clears the pressed state after sending, so one press gives one notification.
    EXPECT_FALSE(pButton->IsPressed());
    pButton->OnMouseMove(XTP_REPORT_MOUSE_PRESS, CPoint(30, 10), &grid);
    // A release without a click clears the state too; otherwise the next click would send the ID
    // without a fresh press.
    pButton->OnMouseMove(XTP_REPORT_MOUSE_RELEASE, CPoint(30, 10), &grid);
    EXPECT_FALSE(pButton->IsPressed());
}
