#include "TSPaneWnd.h"
#include "TSListWnd.h"
#include "TSTableWnd.h"
#include "StockList.h"

#include <gtest/gtest.h>

// Outside a page cell the pane has no settings: no fonts, unknown columns; its marquee and
// tables find it as their pane and hear its symbol list.
TEST(TSPaneWnd, ChildWindowsFindThePaneAndItAnswersWithoutSettings)
{
    // The pane deletes itself when its window is destroyed.
    CTSPaneWnd& pane = *new CTSPaneWnd;
    ASSERT_TRUE(pane.CreateEx(0, AfxRegisterWndClass(0), "ts pane", WS_POPUP, 0, 0, 300, 200, NULL, NULL));
    CTSListWnd list;
    ASSERT_TRUE(list.Create(&pane, 0, 7003));
    CTSTableWnd table;
    ASSERT_EQ(0, table.Create(&pane, CRect(0, 0, 200, 100), 9032));
    EXPECT_EQ(static_cast<ITSPaneHost*>(&pane), FindTSPaneHost(&list));
    EXPECT_EQ(static_cast<ITSPaneHost*>(&pane), FindTSPaneHost(&table));
    EXPECT_FALSE(pane.HasTSModeData());
    EXPECT_EQ(nullptr, pane.GetTSFont(0));
    EXPECT_EQ(nullptr, pane.NewTSFont(1));
    EXPECT_EQ((int)0x80000000, pane.GetColumnKind(0));
    EXPECT_EQ((int)0x80000000, pane.GetColumnField(0));
    EXPECT_FALSE(pane.IsMenuOpen());
    EXPECT_EQ(nullptr, pane.GetSymbolList());
    CStockList* pSymbols = new CStockList;
    pane.SetSymbolList(pSymbols);
    EXPECT_EQ(2, pSymbols->GetRefCount()) << "the pane holds a reference";
    pSymbols->Release();
    EXPECT_EQ(pSymbols, static_cast<ITSPaneHost&>(pane).GetSymbolList());
    EXPECT_EQ(16, table.GetTextHeight());
    table.DestroyWindow();
    list.DestroyWindow();
    pane.DestroyWindow();
}
