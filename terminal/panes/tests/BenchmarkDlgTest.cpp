// The benchmark dialog (352) driven by messages: names from the symbol table, the check box that
// enables the list, what OK and Cancel leave in the dialog; and the symbol's stored benchmark
// flags read back from the stock library's symbol file.
#include "BenchmarkDlg.h"

#include "BenchmarkList.h"
#include "HeaderRecords.h"
#include "ScriptedStockFeed.h"
#include "TestFolder.h"
#include "TestPump.h"
#include "TestQuoteData.h"
#include "ovCommon.h"
#include "ovStock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each dialog test opens a modeless CBenchmarkDlg through Open or OpenOn, drives it with sent
// messages and then reads m_nShow and GetList() from the dialog object, which stays alive after
// its window is hidden. SetUp has to start the quote data before a dialog is made, since the names
// come from its symbol table. Message boxes are answered by a preset reply and logged, so a
// refused OK shows up as a logged text. The stock test uses no window: it writes string arrays
// through a stock key and checks what CBenchmarkList makes of them.
class BenchmarkDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ovSetMessageAnswer(IDOK);
        ovClearMessageLog();
        ASSERT_TRUE(m_data.Start(m_folder, "[Lists]\r\n1=L01;Big;0050.TW\r\n[Default]\r\nID=L01\r\n"));
        CSymbolTableMgr* pTable = m_data->GetSymbolTable();
        ASSERT_TRUE(pTable != NULL);
        std::string cell = "0050.TW";
        // The symbol is handed over as one cell of 15 characters: the 7 of "0050.TW" and 8 spaces.
        cell.resize(15, ' ');
        ASSERT_TRUE(pTable->AddSymbols(1, cell.c_str(), 1));
        // IX0001 is given neither an entry nor a title here, so Open's list has one symbol with a
        // name and one without.
        ASSERT_TRUE(pTable->SetSymbolTitle("0050.TW", "台灣五十"));
    }
    void TearDown() override
    {
        // m_dlg is null if no dialog was opened, and m_hWnd is NULL if Create failed. The window
        // goes here, while m_data still exists.
        if (m_dlg && m_dlg->m_hWnd != NULL)
            m_dlg->DestroyWindow();
        ovSetMessageAnswer(0);
        ovClearMessageLog();
    }
    // The dialog on a list of the two symbols (flags as given), shown.
    void Open(int nShow, int nFlag0 = 1, int nFlag1 = 0)
    {
        CBenchmarkList list;
        list.Add(nFlag0, "0050.TW");
        list.Add(nFlag1, "IX0001");
        OpenOn(list, nShow);
    }
    void OpenOn(const CBenchmarkList& list, int nShow)
    {
        m_dlg.reset(new CBenchmarkDlg(list, nShow, NULL));
        // Create returns with the dialog open, where DoModal would block, so the test body can go
        // on sending it messages.
        ASSERT_TRUE(m_dlg->Create(CBenchmarkDlg::IDD, NULL));
        m_dlg->ShowWindow(SW_SHOW);
        PumpMessages();
    }
    CCheckListBox& Box() { return m_dlg->GetListBox(); }
    CString ItemText(int nID)
    {
        CString s;
        m_dlg->GetDlgItemText(nID, s);
        return s;
    }
    // Sends just the click notification, as a button would to its parent. SendMessage returns
    // after the handler has run, so the outcome can be checked without pumping.
    void Press(int nID) { m_dlg->SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), 0); }
    void ClickShow()
    {
        // BM_CLICK goes to the button itself, so its tick changes as well as the parent being
        // notified; Press would send only the notification.
        m_dlg->GetDlgItem(CBenchmarkDlg::IDC_SHOW)->SendMessage(BM_CLICK);
        PumpMessages();
    }
    // The texts of the boxes shown, in order.
    static std::vector<CString> Messages()
    {
        std::vector<CString> texts;
        for (int i = 0; i < ovGetMessageCount(); ++i)
        {
            OVMessageRecord rec;
            if (ovGetMessage(i, &rec))
                texts.push_back(rec.strText);
        }
        return texts;
    }

    // Members are destroyed in reverse order, so the folder outlives the quote data started on it
    // and the dialog.
    CTestFolder m_folder{"benchdlg"};
    CTestQuoteData m_data;
    std::unique_ptr<CBenchmarkDlg> m_dlg;
};

TEST_F(BenchmarkDlgTest, TheListNamesEachSymbolFromTheSymbolTableOrByItsID)
{
    Open(1);
    CString strCaption;
    m_dlg->GetWindowText(strCaption);
    EXPECT_EQ(CString("選擇參考指標商品"), strCaption);
    EXPECT_EQ(CString("繪製參考指標(&D)"), ItemText(CBenchmarkDlg::IDC_SHOW));
    EXPECT_EQ(CString("完成"), ItemText(IDOK));
    EXPECT_EQ(CString("取消"), ItemText(IDCANCEL));
    EXPECT_EQ(BST_CHECKED, m_dlg->IsDlgButtonChecked(CBenchmarkDlg::IDC_SHOW));
    ASSERT_EQ(2, Box().GetCount());
    EXPECT_TRUE(Box().IsWindowEnabled());
    CString s;
    Box().GetText(0, s);
    EXPECT_EQ(CString("台灣五十"), s);
    Box().GetText(1, s);
    EXPECT_EQ(CString("IX0001"), s); // not in the symbol table
    EXPECT_EQ(BST_CHECKED, Box().GetCheck(0));
    EXPECT_EQ(BST_UNCHECKED, Box().GetCheck(1));
}

TEST_F(BenchmarkDlgTest, TheCheckBoxEnablesTheList)
{
    Open(0);
    EXPECT_EQ(BST_UNCHECKED, m_dlg->IsDlgButtonChecked(CBenchmarkDlg::IDC_SHOW));
    EXPECT_FALSE(Box().IsWindowEnabled());
    // A shown flag of 0 still ticks its entries as the list has them.
    EXPECT_EQ(BST_CHECKED, Box().GetCheck(0));
    ClickShow();
    EXPECT_EQ(BST_CHECKED, m_dlg->IsDlgButtonChecked(CBenchmarkDlg::IDC_SHOW));
    EXPECT_TRUE(Box().IsWindowEnabled());
    ClickShow();
    EXPECT_FALSE(Box().IsWindowEnabled());
}

TEST_F(BenchmarkDlgTest, DrawingWithNothingTickedShowsTheMessageAndStaysOpen)
{
    Open(1, 0, 0);
    Press(IDOK);
    const std::vector<CString> texts = Messages();
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ(CString("請選擇至少一個參考指標商品"), texts[0]);
    EXPECT_TRUE(m_dlg->IsWindowVisible());
    // Ticking one accepts: the flags follow the ticks.
    Box().SetCheck(1, BST_CHECKED);
    Press(IDOK);
    // The log is not cleared between the two presses, so a count still at 1 means the second OK
    // raised no box.
    EXPECT_EQ(1u, Messages().size());
    EXPECT_FALSE(m_dlg->IsWindowVisible());
    EXPECT_EQ(1, m_dlg->m_nShow);
    EXPECT_EQ(0, m_dlg->GetList().GetFlag(0));
    EXPECT_EQ(1, m_dlg->GetList().GetFlag(1));
}

TEST_F(BenchmarkDlgTest, DrawingWithAnEmptyListShowsTheMessage)
{
    CBenchmarkList none;
    OpenOn(none, 1);
    ASSERT_EQ(0, Box().GetCount());
    Press(IDOK);
    EXPECT_EQ(1u, Messages().size());
    EXPECT_TRUE(m_dlg->IsWindowVisible());
}

TEST_F(BenchmarkDlgTest, NotDrawingAcceptsNoneTicked)
{
    Open(1);
    ClickShow();
    // The click has already disabled the list, but SetCheck still changes the tick. With drawing
    // off, OK then accepts flags 0 and 0, which it refuses while drawing is on.
    Box().SetCheck(0, BST_UNCHECKED);
    Press(IDOK);
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(m_dlg->IsWindowVisible());
    EXPECT_EQ(0, m_dlg->m_nShow);
    EXPECT_EQ(0, m_dlg->GetList().GetFlag(0));
    EXPECT_EQ(0, m_dlg->GetList().GetFlag(1));
    EXPECT_EQ(CString("0050.TW"), m_dlg->GetList().GetSymbolID(0));
}

TEST_F(BenchmarkDlgTest, CancelLeavesTheChoiceAsItWas)
{
    Open(1);
    // Both ticks and the check box are turned round, so each of the three values checked below
    // would differ if Cancel stored them.
    Box().SetCheck(0, BST_UNCHECKED);
    Box().SetCheck(1, BST_CHECKED);
    ClickShow();
    Press(IDCANCEL);
    EXPECT_FALSE(m_dlg->IsWindowVisible());
    EXPECT_EQ(1, m_dlg->m_nShow);
    EXPECT_EQ(1, m_dlg->GetList().GetFlag(0));
    EXPECT_EQ(0, m_dlg->GetList().GetFlag(1));
}

// The stock library's symbol file of a test, with the scripted feed's symbol 2317.TW.
class BenchmarkStockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CScriptedStockFeed::Symbol& s = m_feed.symbols["2317.TW"];
        s.nSymbolType = 1;
        s.nHeaderType = 2;
        s.nHeaderSize = (int)sizeof(RTHeader2);
        RTHeader2 h;
        // Header fields not set below stay zero.
        memset(&h, 0, sizeof(h));
        h.p.nPreClose = 1000;
        h.nLotSize = 1000;
        const BYTE* p = reinterpret_cast<const BYTE*>(&h);
        // The vector takes its own copy of the header bytes, as h ends with SetUp.
        m_feed.quotes["2317.TW"] = std::vector<BYTE>(p, p + sizeof(h));
        ovStockSetFeed(&m_feed);
        ASSERT_TRUE(ovStockSetSymbolFile(m_folder.File("symbols.dat").c_str()));
    }
    void TearDown() override
    {
        ovStockSetSymbolFile(NULL);
        // The feed is a member of this fixture, so the library must let go of its address before
        // the fixture is destroyed.
        ovStockSetFeed(NULL);
    }
    CTestFolder m_folder{"benchstock"};
    CScriptedStockFeed m_feed;
};

TEST_F(BenchmarkStockTest, OnlyAStoredFlagOfOneLoadsAsShown)
{
    CStockKey key;
    ASSERT_TRUE(key.Setup("2317.TW", 1, NULL, "app"));
    CStringArray ids, flags;
    // IDs and flags are stored as two parallel arrays of strings, matched by index.
    const char* const stored[][2] = {{"TSE.TW", "1"}, {"OTC.TW", "2"}, {"0050.TW", "0"}};
    for (const auto& e : stored)
    {
        ids.Add(e[0]);
        flags.Add(e[1]);
    }
    ASSERT_TRUE(key.fnStockDataSetStringArray("Benchmark", ids));
    ASSERT_TRUE(key.fnStockDataSetStringArray("BenchmarkFlag", flags));
    CBenchmarkList list;
    // An entry already in the list must be replaced by loading: the count below is 3, not 4.
    list.Add(1, "old");
    ASSERT_TRUE(list.LoadFromStock(&key));
    ASSERT_EQ(3, list.GetCount());
    EXPECT_EQ(CString("TSE.TW"), list.GetSymbolID(0));
    EXPECT_EQ(1, list.GetFlag(0));
    EXPECT_EQ(CString("OTC.TW"), list.GetSymbolID(1));
    // The stored "2" loads as 0, not as any non-zero value counting as shown.
    EXPECT_EQ(0, list.GetFlag(1));
    EXPECT_EQ(0, list.GetFlag(2));
    EXPECT_EQ(1, list.GetShownCount());
    // Written back and read again from the file.
    list.SetFlag(2, 1);
    ASSERT_TRUE(list.SaveToStock(&key));
    // Switching the file off and on again makes the second load depend on what was saved. The same
    // key is used throughout, without another Setup.
    ASSERT_TRUE(ovStockSetSymbolFile(NULL));
    ASSERT_TRUE(ovStockSetSymbolFile(m_folder.File("symbols.dat").c_str()));
    CBenchmarkList again;
    ASSERT_TRUE(again.LoadFromStock(&key));
    ASSERT_EQ(3, again.GetCount());
    EXPECT_EQ(1, again.GetFlag(0));
    // The flags are now 1, 0, 1: only index 2 was changed, and the former "2" stays not shown
    // after the round trip.
    EXPECT_EQ(0, again.GetFlag(1));
    EXPECT_EQ(1, again.GetFlag(2));
    EXPECT_EQ(CString("0050.TW"), again.GetSymbolID(2));
}

} // namespace
