// CViewTitleListView: columns and the themed header, the header's sort cycle, the default order
// by sequence number, symbol sort, side colours, the item height and clearing with pooled quotes.
#include "ViewTitleListView.h"

#include <afxpriv.h>
#include <gtest/gtest.h>
#include <Order.h>
#include <StockMgr2.h>
#include <ovStock.h>
#include <ovTrade.h>

#include "HeaderRecords.h"
#include "ScriptedDayQuote.h"
#include "ScriptedStockFeed.h"

namespace {

// A fill list of two columns: symbol and price.
class CListTestView : public CViewTitleListView
{
public:
    // The row keeps the order's pointer as its item data, and the view deletes the order when the
    // row is cleared or the window destroyed. If the insertion fails, the pointer is not stored
    // and the order stays with the caller.
    BOOL AddOrderRow(COrder* pOrder) override
    {
        const int nItem = m_wndList.InsertItem(m_wndList.GetItemCount(), pOrder->strSymbolID);
        if (nItem < 0)
            return FALSE;
        m_wndList.SetItemText(nItem, 1, pOrder->strPrice);
        m_wndList.SetItemData(nItem, (DWORD_PTR)pOrder);
        return TRUE;
    }
};

// The second entry comes back in the column test as the caption 價格 with a width of 90, aligned to
// the right.
const VIEW_LIST_COLUMN kColumns[] = {{57885, 0, 120}, {37597, 1, 90}};

class ViewTitleListViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                    CRect(0, 0, 500, 400), NULL, 0));
        m_pView = new CListTestView;   // deleted with its window
        ASSERT_TRUE(m_pView->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 480, 380), &m_host, 0xE900));
        ASSERT_TRUE(m_pView->SetupColumns(kColumns, 2));
        // symbol, price, sequence number
        const struct
        {
            const char* symbol;
            const char* price;
            int seq;
            char side;
        } rows[] = {{"b.TW", "30", 3, 'S'}, {"A.TW", "5", 1, 'B'}, {"c.TW", "100", 2, 'N'}, {"a.TW", "7", 4, 'B'}};
        // The data gives each order its own result: as added b, A, c, a; by sequence number A, c,
        // b, a; by price as text 100, 30, 5, 7. "A.TW" and "a.TW" are equal when case is ignored,
        // which shows how ties are treated.
        for (const auto& r : rows)
        {
            COrder* pOrder = new COrder;
            pOrder->strSymbolID = r.symbol;
            pOrder->strPrice = r.price;
            pOrder->nSeqNo = r.seq;
            pOrder->cSide = r.side;
            ASSERT_TRUE(m_pView->AddOrderRow(pOrder));
        }
    }
    void TearDown() override
    {
        // Destroying the host destroys the view and with it the orders; the pool is emptied after
        // that.
        m_host.DestroyWindow();
        StockMgr().RemoveAll();
    }
    // Each symbol is followed by a space, so the expected texts end with one too.
    CString Rows()
    {
        CString s;
        CXTListCtrl& list = m_pView->GetList();
        for (int i = 0; i < list.GetItemCount(); ++i)
            s += list.GetItemText(i, 0) + " ";
        return s;
    }
    void ClickHeader(int nColumn)
    {
        CHeaderCtrl* pHeader = m_pView->GetList().GetHeaderCtrl();
        CRect rc;
        pHeader->GetItemRect(nColumn, &rc);
        // Real mouse messages take the same way as a user's click. The header reports an item
        // click only after both button down and button up, and the centre of the item keeps clear
        // of the dividers, where a press would start resizing.
        const LPARAM pt = MAKELPARAM(rc.CenterPoint().x, rc.CenterPoint().y);
        pHeader->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, pt);
        pHeader->SendMessage(WM_LBUTTONUP, 0, pt);
    }
    CWnd m_host;
    CListTestView* m_pView = nullptr;
};

} // namespace

TEST_F(ViewTitleListViewTest, ColumnsStylesAndTheQuoteHeaderTheme)
{
    CXTListCtrl& list = m_pView->GetList();
    EXPECT_EQ((UINT)IDC_VIEW_LIST, (UINT)list.GetDlgCtrlID());
    EXPECT_EQ((DWORD)(LVS_SINGLESEL | LVS_SHOWSELALWAYS), list.GetStyle() & (LVS_SINGLESEL | LVS_SHOWSELALWAYS));
    EXPECT_EQ(0u, list.GetStyle() & LVS_OWNERDRAWFIXED);
    EXPECT_EQ(0x421u, list.GetExtendedStyle() & 0x421u);
    EXPECT_EQ(10, list.GetMinimumColSize());
    ASSERT_NE(nullptr, m_pView->GetHeader().GetTheme());
    EXPECT_EQ(4, m_pView->GetHeader().GetTheme()->GetStyle());
    // The themed header object must be attached to the list's own header window and not to a
    // second one.
    EXPECT_EQ(m_pView->GetHeader().GetSafeHwnd(), list.GetHeaderCtrl()->GetSafeHwnd());
    LVCOLUMNA col = {};
    char sz[64] = "";
    col.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
    // The list copies the caption into this buffer, so both the pointer and its size have to be
    // set before the call.
    col.pszText = sz;
    col.cchTextMax = sizeof(sz);
    ASSERT_TRUE(list.GetColumn(1, &col));
    EXPECT_STREQ("價格", sz);
    EXPECT_EQ(LVCFMT_RIGHT, col.fmt & LVCFMT_JUSTIFYMASK);
    EXPECT_EQ(90, col.cx);
    EXPECT_EQ(-1, m_pView->GetSortColumn());
    EXPECT_TRUE(m_pView->IsSortAscending());
}

TEST_F(ViewTitleListViewTest, ThreeClicksGiveAscendingDescendingAndTheDefaultOrder)
{
    // Until the first click the rows stand as they were added; the sequence order comes only with
    // the third click.
    EXPECT_STREQ("b.TW A.TW c.TW a.TW ", Rows());
    ClickHeader(0);
    EXPECT_EQ(0, m_pView->GetSortColumn());
    EXPECT_TRUE(m_pView->IsSortAscending());
    EXPECT_STREQ("A.TW a.TW b.TW c.TW ", Rows());
    EXPECT_EQ(0, m_pView->GetHeader().GetSortedCol());
    ClickHeader(0);
    EXPECT_FALSE(m_pView->IsSortAscending());
    // "A.TW" stays ahead of "a.TW" in this direction as well, so equal symbols keep their places
    // and are not turned round.
    EXPECT_STREQ("c.TW b.TW A.TW a.TW ", Rows());
    ClickHeader(0);
    EXPECT_EQ(-1, m_pView->GetSortColumn());
    EXPECT_EQ(-1, m_pView->GetHeader().GetSortedCol());
    // the default order: by sequence number
    EXPECT_STREQ("A.TW c.TW b.TW a.TW ", Rows());
    // another column: the arrow's direction (ascending after the default order)
    ClickHeader(1);
    EXPECT_EQ(1, m_pView->GetSortColumn());
    EXPECT_TRUE(m_pView->IsSortAscending());
}

TEST_F(ViewTitleListViewTest, AClickOnAnotherColumnSortsInTheArrowsDirection)
{
    ClickHeader(0);
    ClickHeader(0);   // descending
    // A new column does not start the cycle again: it takes over the descending direction left by
    // the second click on column 0.
    ClickHeader(1);
    EXPECT_EQ(1, m_pView->GetSortColumn());
    EXPECT_FALSE(m_pView->IsSortAscending());
    // texts compared as texts: "7" > "5" > "30" > "100"
    EXPECT_STREQ("a.TW A.TW b.TW c.TW ", Rows());
    // the wide form of the notice does the same
    NMHEADERW nm = {};
    nm.hdr.hwndFrom = m_pView->GetHeader().GetSafeHwnd();
    nm.hdr.code = HDN_ITEMCLICKW;
    // Column 1 is already sorted descending, so this notice is the last step of the cycle and
    // brings back the default order, shown as -1.
    nm.iItem = 1;
    m_pView->SendMessage(WM_NOTIFY, 0, (LPARAM)&nm);
    EXPECT_EQ(-1, m_pView->GetSortColumn());
}

TEST_F(ViewTitleListViewTest, SymbolSortIgnoresCaseAndKeepsTheOrders)
{
    // Sorting may move the rows but must neither copy nor delete their orders, so the live count
    // has to stay the same.
    const long nLive = COrder::GetLiveCount();
    EXPECT_EQ(1, m_pView->SortBySymbol(&m_pView->GetList(), TRUE));
    const CString strUp = Rows();
    // This sort, unlike the header's, may leave the two equal symbols either way round, so both
    // results are accepted. For the same reason only the first ten characters, "c.TW b.TW ", are
    // compared in the descending case.
    EXPECT_TRUE(strUp == "A.TW a.TW b.TW c.TW " || strUp == "a.TW A.TW b.TW c.TW ") << (LPCSTR)strUp;
    EXPECT_EQ(1, m_pView->SortBySymbol(&m_pView->GetList(), FALSE));
    EXPECT_STREQ("c.TW b.TW ", Rows().Left(10));
    EXPECT_EQ(nLive, COrder::GetLiveCount());
    EXPECT_EQ(1, m_pView->RestoreDefaultOrder());
    EXPECT_STREQ("A.TW c.TW b.TW a.TW ", Rows());
}

TEST_F(ViewTitleListViewTest, RowsColouredBySide)
{
    const CString strColors = CDealMgr::oColor.GetColorText();
    // Colour 39 is the background for buying and 40 the one for selling; the palette in use before
    // is put back at the end.
    CDealMgr::oColor.SetColor("<colorset><color ID='39' Value='255,128,128,0'/><color ID='40' Value='128,255,128,0'/></colorset>");
    CXTListCtrl& list = m_pView->GetList();
    EXPECT_EQ(CLR_NONE, m_pView->GetRowBackColor(0));
    m_pView->ColorRowsBySide();
    EXPECT_EQ(RGB(128, 255, 128), m_pView->GetRowBackColor(0));   // sell
    EXPECT_EQ(RGB(255, 128, 128), m_pView->GetRowBackColor(1));   // buy
    // Row 2 has the side 'N', neither buy nor sell, and keeps the default background.
    EXPECT_EQ(CLR_NONE, m_pView->GetRowBackColor(2));

    // the list's painting: each row's cells on its side's background
    CRect rcClient;
    list.GetClientRect(&rcClient);
    CClientDC screen(&list);
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(&screen));
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, rcClient.Width(), rcClient.Height()));
    CBitmap* pOld = mem.SelectObject(&bmp);
    // The list paints into the bitmap, background included, so the result does not depend on what
    // covers the window on the screen.
    list.SendMessage(WM_PRINTCLIENT, (WPARAM)mem.GetSafeHdc(), PRF_CLIENT | PRF_ERASEBKGND);
    // Looks at the price cell only, a little inside its edges, so that borders and neighbouring
    // rows do not count.
    auto count = [&](int nItem, COLORREF cr) {
        CRect rc;
        list.GetSubItemRect(nItem, 1, LVIR_BOUNDS, rc);
        int n = 0;
        for (int y = rc.top + 1; y < rc.bottom - 1; ++y)
            for (int x = rc.left + 2; x < rc.right - 2; ++x)
                n += mem.GetPixel(x, y) == cr ? 1 : 0;
        return n;
    };
    EXPECT_GT(count(0, RGB(128, 255, 128)), 100);
    EXPECT_GT(count(1, RGB(255, 128, 128)), 100);
    EXPECT_EQ(0, count(2, RGB(255, 128, 128)));
    EXPECT_EQ(0, count(2, RGB(128, 255, 128)));
    mem.SelectObject(pOld);
    CDealMgr::oColor.SetColor(strColors);
}

TEST_F(ViewTitleListViewTest, ItemHeightIsSixFifthsOfAWideCharacter)
{
    MEASUREITEMSTRUCT mis = {};
    mis.CtlType = ODT_LISTVIEW;
    mis.CtlID = IDC_VIEW_LIST;
    EXPECT_EQ(1, m_pView->SendMessage(WM_MEASUREITEM, IDC_VIEW_LIST, (LPARAM)&mis));
    CClientDC dc(m_pView);
    CFont* pFont = m_pView->GetFont();
    // The expected height must be measured in the font the view uses; a view without a font falls
    // back to the default GUI font.
    CFont* pOld = dc.SelectObject(pFont != NULL ? pFont : CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
    const int cy = dc.GetTextExtent("國").cy;
    dc.SelectObject(pOld);
    // Whole-number arithmetic rounds down: a character 16 high gives 192 / 10 = 19.
    EXPECT_EQ((UINT)(cy * 12 / 10), mis.itemHeight);
    EXPECT_GT(mis.itemHeight, (UINT)cy);
}

TEST_F(ViewTitleListViewTest, ClearingDeletesTheOrdersAndReleasesOnePoolEntryEach)
{
    CScriptedStockFeed feed;
    for (const char* pszID : {"A.TW", "b.TW", "LEG2.TF"})
        SetScriptedListedStock(feed, pszID, ScriptedLimitHeader(20261216, 59000, 64900, 53100));
    ovStockSetFeed(&feed);
    // The rows are still as added, so item 0 is b.TW. It becomes a combination whose second leg
    // has its own entry in the pool.
    CXTListCtrl& list = m_pView->GetList();
    ((COrder*)list.GetItemData(0))->nDealKind = KR_DEAL_OPTCOMB;
    ((COrder*)list.GetItemData(0))->strSymbolID2 = "LEG2.TF";
    // The pool starts with three entries. Clearing releases those of A.TW and b.TW, which leaves
    // one. c.TW was never pooled, so clearing must also cope with a symbol that has no entry.
    for (const char* pszID : {"A.TW", "b.TW", "LEG2.TF"})
        ASSERT_TRUE(StockMgr().AddPoolStockKey(pszID));
    m_pView->SetPooledQuotes(TRUE);
    // Sorting first gives the clearing a sort column and an arrow to reset.
    ClickHeader(0);
    const long nLive = COrder::GetLiveCount();
    m_pView->ClearRows();
    EXPECT_EQ(0, list.GetItemCount());
    EXPECT_EQ(nLive - 4, COrder::GetLiveCount());
    // one entry per order, also for a combination: its second leg stays
    EXPECT_EQ(1, StockMgr().GetPoolCount());
    EXPECT_NE(nullptr, StockMgr().GetPoolStockKey("LEG2.TF"));
    EXPECT_EQ(-1, m_pView->GetSortColumn());
    EXPECT_EQ(-1, m_pView->GetHeader().GetSortedCol());
    StockMgr().RemoveAll();
    CStockKey::FreeInfoData();
    // The feed is a local object, so the library must let go of it before the test returns.
    ovStockSetFeed(NULL);
}

TEST_F(ViewTitleListViewTest, DestroyingTheViewDeletesItsOrdersAndItemChangesAreAllowed)
{
    NMLISTVIEW nm = {};
    nm.hdr.hwndFrom = m_pView->GetList().GetSafeHwnd();
    nm.hdr.idFrom = IDC_VIEW_LIST;
    nm.hdr.code = LVN_ITEMCHANGING;
    // A result of 0 lets the list carry out the change; any other value would forbid it, and rows
    // could not be selected.
    EXPECT_EQ(0, m_pView->SendMessage(WM_NOTIFY, IDC_VIEW_LIST, (LPARAM)&nm));
    const long nLive = COrder::GetLiveCount();
    // The view deletes itself here, so m_pView must not be used afterwards; TearDown touches only
    // m_host.
    m_pView->DestroyWindow();
    EXPECT_EQ(nLive - 4, COrder::GetLiveCount());
}
