// The active report dialog's symbol names: filled from the quote-data manager's symbol table,
// cleared and refilled on exchange-symbol changes.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "ActiveReportDlg.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"
#include "AppGlobals.h"
#include "ovSymbol.h"

namespace {

std::string Cells(std::initializer_list<const char*> ids)
{
    std::string s;
    for (const char* id : ids) {
        std::string cell(id);
        cell.resize(CActiveReportDlg::NAME_CELL_SIZE, ' ');
        s += cell;
    }
    return s;
}

// Ten symbol cells that end where readable memory ends: a read past them faults.
class CGuardedCells
{
public:
    explicit CGuardedCells(const std::string& cells)
    {
        SYSTEM_INFO si;
        ::GetSystemInfo(&si);
        m_nPage = si.dwPageSize;
        m_pBase = static_cast<BYTE*>(::VirtualAlloc(NULL, m_nPage * 2, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD dwOld = 0;
        ::VirtualProtect(m_pBase + m_nPage, m_nPage, PAGE_NOACCESS, &dwOld);
        m_pCells = m_pBase + m_nPage - cells.size();
        memcpy(m_pCells, cells.data(), cells.size());
    }
    ~CGuardedCells() { ::VirtualFree(m_pBase, 0, MEM_RELEASE); }
    const BYTE* Get() const { return m_pCells; }

private:
    DWORD m_nPage;
    BYTE* m_pBase;
    BYTE* m_pCells;
};

class ActiveReportNamesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "frame mgr", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
        ASSERT_TRUE(m_quotes.Create(&m_parent, 1001));
        // For its symbol table (without a login service the later steps fail).
        m_quotes.Init();
        ASSERT_TRUE(m_quotes.GetSymbolTable() != NULL);
        m_pSavedQuotes = GetQuoteDataMgr();
        SwapQuoteDataMgr(&m_quotes);
        AddToTable(1, {"2330.TW", "2317.TW"});
        AddToTable(7, {"TXF"});
        AddToTable(3, {"AAPL.US"});
    }
    void TearDown() override
    {
        SwapQuoteDataMgr(m_pSavedQuotes);
        m_quotes.Fini();
        m_parent.DestroyWindow();
    }
    void AddToTable(int nExch, std::initializer_list<const char*> ids)
    {
        const std::string cells = Cells(ids);
        ASSERT_TRUE(m_quotes.GetSymbolTable()->AddSymbols(nExch, cells.c_str(), (int)ids.size()));
    }
    static std::vector<std::string> Names(const CActiveReportDlg& dlg)
    {
        std::vector<std::string> names;
        for (int i = 0; i < dlg.GetRowCount(); ++i)
            names.push_back((LPCTSTR)dlg.GetRowName(i));
        return names;
    }

    CWnd m_parent;
    CQuoteDataMgr m_quotes;
    CQuoteDataMgr* m_pSavedQuotes = NULL;
};

}

TEST_F(ActiveReportNamesTest, RefreshFillsOnlyEmptyNamesFromTheSymbolOfTheRowsExchange)
{
    CActiveReportDlg dlg;
    EXPECT_EQ(0, dlg.AddRow("2330.TW", 1, "Cached"));
    EXPECT_EQ(1, dlg.AddRow(" 2317.TW ", 1));
    dlg.AddRow("TXF", 7);
    dlg.AddRow("2330.TW", 7);     // listed under another exchange
    dlg.AddRow("9999.TW", 1);     // not in the table
    EXPECT_EQ(CString("2317.TW"), dlg.GetRowID(1));

    // Without the quote-data manager nothing is looked up.
    SwapQuoteDataMgr(NULL);
    dlg.RefreshNames();
    EXPECT_EQ((std::vector<std::string>{"Cached", "", "", "", ""}), Names(dlg));
    SwapQuoteDataMgr(&m_quotes);

    dlg.RefreshNames();
    EXPECT_EQ((std::vector<std::string>{"Cached", "2317.TW", "TXF", "", ""}), Names(dlg));
    EXPECT_EQ(CString(), dlg.GetRowName(5));
    EXPECT_EQ(CString(), dlg.GetRowName(-1));

    // A symbol delivered later fills its row on the next refresh.
    AddToTable(1, {"9999.TW"});
    dlg.RefreshNames();
    EXPECT_EQ("9999.TW", Names(dlg)[4]);
}

TEST_F(ActiveReportNamesTest, SymbolChangesClearAndRefillNamesOfExchangesOneAndSeven)
{
    // Ten cells: 2330.TW first, 1101.TW (not in the table) last.
    const CGuardedCells cells(Cells({"2330.TW", "", "", "", "", "", "", "", "", "1101.TW"}));
    const std::vector<std::string> initial = {"Old2330", "Old2317", "", "", "", "Old1101", ""};
    struct Case
    {
        const char* what;
        int count;
        short exch;
        int type;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"update, first cell", 1, 1, 0, {"2330.TW", "Old2317", "TXF", "", "AAPL.US", "Old1101", ""}},
        {"update, all cells", 10, 7, 0, {"2330.TW", "Old2317", "TXF", "", "AAPL.US", "", ""}},
        {"add keeps cached names", 10, 1, 1, {"Old2330", "Old2317", "TXF", "", "AAPL.US", "Old1101", ""}},
        {"removal", 10, 1, 2, initial},
        {"other exchange", 10, 3, 0, initial},
        {"count above ten", 11, 1, 0, {"2330.TW", "Old2317", "TXF", "", "AAPL.US", "", ""}},
        {"huge count", INT_MAX, 1, 0, {"2330.TW", "Old2317", "TXF", "", "AAPL.US", "", ""}},
        {"negative count", -1, 1, 0, {"Old2330", "Old2317", "TXF", "", "AAPL.US", "Old1101", ""}},
    };
    for (const Case& c : cases)
    {
        CActiveReportDlg dlg;
        dlg.AddRow("2330.TW", 1, "Old2330");
        dlg.AddRow("2317.TW", 1, "Old2317");   // not among the cells
        dlg.AddRow("TXF", 7);
        dlg.AddRow("9999.TW", 1);              // not in the table
        dlg.AddRow("AAPL.US", 3);
        dlg.AddRow("1101.TW", 1, "Old1101");   // among the cells, not in the table
        dlg.AddRow("2330.TW", 7);              // the table lists it under exchange 1
        ASSERT_EQ(initial, Names(dlg));
        dlg.UpdateNames(c.count, cells.Get(), c.exch, c.type);
        EXPECT_EQ(c.names, Names(dlg)) << c.what;
    }
}
