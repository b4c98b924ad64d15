// CSV export through the save dialog (driven as the user would: a name typed, OK pressed):
// commas out of cells, the product-code column, the .csv extension, CRLF lines without quoting,
// the remembered folder, the one-dialog guard, and a failed write that keeps the old file.
#include "ViewCsvExport.h"

#include <afxpriv.h>
#include <gtest/gtest.h>
#include <Order.h>
#include <ovCommon.h>
#include <ovTrade.h>

#include "CsvSaveDriver.h"
#include "DialogGuard.h"
#include "RegistryMgr.h"
#include "StockQueryRec.h"
#include "TestFolder.h"
#include "TestPump.h"
#include "ViewTitleReport.h"

namespace {

// Each test runs a real export against a grid or list on a hidden-process host window. A timer
// started before the export types g_strTypeName into the modal save dialog, and the test then
// reads the written file back from m_folder. m_registry and m_folder are built anew for each test,
// while the dialog and message counters are global and must be reset in SetUp.
class ViewCsvExportTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                    CRect(0, 0, 700, 400), NULL, 0));
        m_pView = new CViewTitleReport;   // deleted with its window
        // The view is a child of m_host, so it needs the host window first and goes down with it.
        ASSERT_TRUE(m_pView->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 680, 380), &m_host, 0xE900));
        ASSERT_TRUE(m_pView->SetupColumns(g_stockQueryColumns, 11));
        ovSetMessageAnswer(IDOK);
        ovClearMessageLog();
        // The counter and the name to type are globals that outlive a test. Without this reset the
        // expected counts would depend on the order the tests run in.
        g_nDialogs = 0;
        g_strTypeName.Empty();
    }
    void TearDown() override
    {
        // Destroying the host destroys the view's window too, and the view deletes itself with it;
        // a delete of m_pView here would free it twice.
        m_host.DestroyWindow();
        ovSetMessageAnswer(0);
        ovClearMessageLog();
    }
    void AddRow(const char* pszOrderNo, const char* pszSymbol, const char* pszStatus)
    {
        COrder* pOrder = new COrder;
        pOrder->strOrderNo = pszOrderNo;
        pOrder->strSymbolID = pszSymbol;
        pOrder->strSymbolName = "名";
        pOrder->strStatusText = pszStatus;
        pOrder->nStatusCode = 1;
        // The export of column 6 shows this volume as 2, so that caption counts in thousands.
        pOrder->nVolume = 2000;
        pOrder->cSide = 'B';
        m_pView->GetGrid()->AddRecord(new CStockQueryRec(0, NULL, pOrder, TRUE));
    }
    // Exports the grid's listed columns with the dialog answered by typing the path.
    void ExportReport(const std::string& path, std::initializer_list<int> cols, int nProduct)
    {
        CArray<int, int> columns;
        for (int c : cols)
            columns.Add(c);
        g_strTypeName = path.c_str();
        // The timer has to run before the export is called, because that call does not return
        // until the dialog has closed. With no window given, the callback is reached through the
        // dialog's own message loop, every 20 ms.
        const UINT_PTR nTimer = ::SetTimer(NULL, 0, 20, DriveSaveDialog);
        ViewExportReportCsv(m_pView, m_pView->GetGrid(), columns, nProduct);
        ::KillTimer(NULL, nTimer);
    }
    CTestAppRegistry m_registry;
    CTestFolder m_folder{"ovkcsv"};
    CWnd m_host;
    CViewTitleReport* m_pView = nullptr;
};

} // namespace

TEST_F(ViewCsvExportTest, ReportRowsWithoutCommasAndTheProductColumnAfterTheColumnNumberedTwo)
{
    // Both rows hold a comma inside a cell. Lines are written without quotes, so such a comma
    // would shift the later columns: "1,234" has to come out as 1234.
    AddRow("1,234", "2330.TW", "委託成功");
    AddRow("A9", "0005.HK", "部分,成交");
    // after the listed column whose number is 2, wherever it stands in the list
    ExportReport(m_folder.File("out.txt"), {3, 5, 2, 10}, 2);
    EXPECT_EQ(1, g_nDialogs);
    // An extension other than .csv is kept and .csv is added behind it, so out.txt gives
    // out.txt.csv.
    ASSERT_TRUE(m_folder.Exists("out.txt.csv"));
    EXPECT_FALSE(m_folder.Exists("out.txt"));
    // In the list 3, 5, 2, 10 the number 2 stands third, so the product code becomes the fourth
    // field. The order time is empty, which leaves the two commas in a row before 2330.TW.
    EXPECT_EQ(std::string("委託書號,股票名稱,委託時間,商品代碼,狀態\r\n"
                          "1234,2330 名,,2330.TW,委託成功\r\n"
                          "A9,0005 名,,0005.HK,部分成交\r\n"),
              m_folder.Read("out.txt.csv"));

    // The same two rows with column 2 in second place: the product code moves to third, which
    // shows that the column's number decides and not its position.
    ExportReport(m_folder.File("second.csv"), {3, 2, 5}, 2);
    EXPECT_EQ(std::string("委託書號,委託時間,商品代碼,股票名稱\r\n"
                          "1234,,2330.TW,2330 名\r\n"
                          "A9,,0005.HK,0005 名\r\n"),
              m_folder.Read("second.csv"));
}

TEST_F(ViewCsvExportTest, EmptyFirstCaptionsKeepTheirSeparatorAndNoListedColumnMeansNoProductColumn)
{
    AddRow("77", "2330.TW", "ok");
    // Column 0 has no caption and product column 9 is not in the list. The lines must still start
    // with a comma, which a separator rule looking only for empty text would lose, and no product
    // code appears.
    ExportReport(m_folder.File("check.CSV"), {0, 3, 6}, 9);
    // The extension is compared without regard to case, so .CSV gets no second ending.
    ASSERT_TRUE(m_folder.Exists("check.CSV"));
    EXPECT_FALSE(m_folder.Exists("check.CSV.csv"));
    EXPECT_EQ(std::string(",委託書號,原委託張數\r\n,77,2\r\n"), m_folder.Read("check.CSV"));
}

TEST_F(ViewCsvExportTest, AnEmptyGridGivesTheHeaderLineOnly)
{
    ExportReport(m_folder.File("empty.csv"), {3, 10}, 3);
    EXPECT_EQ(std::string("委託書號,商品代碼,狀態\r\n"), m_folder.Read("empty.csv"));
}

TEST_F(ViewCsvExportTest, CancelWritesNothing)
{
    AddRow("1", "2330.TW", "ok");
    // The empty name makes the driver cancel. The dialog count of 1 shows that the export got as
    // far as asking.
    ExportReport("", {3}, -1);
    EXPECT_EQ(1, g_nDialogs);
    WIN32_FIND_DATAA fd;
    HANDLE h = ::FindFirstFileA(m_folder.File("*").c_str(), &fd);
    int nFiles = 0;
    if (h != INVALID_HANDLE_VALUE)
    {
        // FindFirstFile has already delivered the first entry, so the body runs before
        // FindNextFile is asked. Folders, among them "." and "..", add 0.
        do
            nFiles += (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? 0 : 1;
        while (::FindNextFileA(h, &fd));
        ::FindClose(h);
    }
    EXPECT_EQ(0, nFiles);
}

TEST_F(ViewCsvExportTest, ANewFolderIsRememberedInTheRegistryAndForTheProcess)
{
    const std::string sub = m_folder.File("新資料夾");
    ASSERT_TRUE(::CreateDirectoryA(sub.c_str(), NULL));
    ExportReport(sub + "\\a.csv", {3}, -1);
    CRegistryMgr reg(HKEY_LOCAL_MACHINE, KEY_READ);
    // What is stored is the chosen file's folder, without the file name or a trailing backslash.
    EXPECT_STREQ(sub.c_str(), reg.GetProfileString("Settings", "USERFOLDER", ""));
    EXPECT_STREQ(sub.c_str(), ViewGetLastCsvFolder());
    EXPECT_EQ(std::string("委託書號\r\n"), m_folder.Read("新資料夾\\a.csv"));
}

TEST_F(ViewCsvExportTest, ASecondDialogIsRefusedByTheGuard)
{
    // This guard has to take the single dialog place before the export code asks for it.
    CDialogGuard other;   // a dialog already open
    ASSERT_TRUE(other.CheckSingle(NULL));
    g_strTypeName = m_folder.File("never.csv").c_str();
    // No dialog should open here, but if one did, the timer would answer it and raise g_nDialogs,
    // so the test would fail instead of hanging.
    const UINT_PTR nTimer = ::SetTimer(NULL, 0, 20, DriveSaveDialog);
    const CString strPath = ViewChooseCsvFile(m_pView, FALSE, "*.csv", NULL, NULL, "CSV File (*.csv) |*.csv||", 0x206);
    ::KillTimer(NULL, nTimer);
    EXPECT_STREQ("", strPath);
    EXPECT_EQ(0, g_nDialogs);
    ASSERT_EQ(1, ovGetMessageCount());
    OVMessageRecord record;
    ovGetMessage(0, &record);
    CString strRefusal;
    strRefusal.LoadString(OVK_MSG_CLOSE_DIALOGS_FIRST);
    EXPECT_STREQ(strRefusal, record.strText);
    EXPECT_FALSE(m_folder.Exists("never.csv"));
}

TEST_F(ViewCsvExportTest, ListExportTakesTheFirstColumnsAndTheOrdersSymbols)
{
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &m_host, 1201));
    list.InsertColumn(0, "成交時間", LVCFMT_LEFT, 80);
    list.InsertColumn(1, "成交股數", LVCFMT_RIGHT, 80);
    list.InsertColumn(2, "不匯出", LVCFMT_LEFT, 80);
    COrder orders[2];
    orders[0].strSymbolID = "2330.TW";
    orders[1].strSymbolID = "2317.TW";
    const char* texts[2][3] = {{"09:00:01", "1,000", "x"}, {"09:00:02", "12,345,678", "y"}};
    for (int i = 0; i < 2; ++i)
    {
        list.InsertItem(i, texts[i][0]);
        list.SetItemText(i, 1, texts[i][1]);
        list.SetItemText(i, 2, texts[i][2]);
        // The list has no product column of its own; the export reads the symbol from the order
        // whose address is the line's item data.
        list.SetItemData(i, (DWORD_PTR)&orders[i]);
    }
    g_strTypeName = m_folder.File("fills").c_str();
    const UINT_PTR nTimer = ::SetTimer(NULL, 0, 20, DriveSaveDialog);
    // Two columns are taken, so the third with x and y stays out, and the product code goes behind
    // column 0.
    ViewExportListCsv(m_pView, &list, 2, 0);
    ::KillTimer(NULL, nTimer);
    ASSERT_TRUE(m_folder.Exists("fills.csv"));
    EXPECT_EQ(std::string("成交時間,商品代碼,成交股數\r\n09:00:01,2330.TW,1000\r\n09:00:02,2317.TW,12345678\r\n"),
              m_folder.Read("fills.csv"));
}

TEST_F(ViewCsvExportTest, AFailedWriteShowsTheFileErrorAndKeepsTheOldFile)
{
    ASSERT_TRUE(m_folder.Write("kept.csv", "old content"));
    const std::string path = m_folder.File("kept.csv");
    // the target is a folder's name: nothing can replace it
    const std::string folderTarget = m_folder.File("dir.csv");
    ASSERT_TRUE(::CreateDirectoryA(folderTarget.c_str(), NULL));
    EXPECT_FALSE(ViewWriteCsvFile(m_pView, folderTarget.c_str(), "a,b\n"));
    EXPECT_EQ(1, ovGetMessageCount());
    // a folder that does not exist
    EXPECT_FALSE(ViewWriteCsvFile(m_pView, m_folder.File("missing\\x.csv").c_str(), "a,b\n"));
    // The log is not cleared between the two failures, so the count adds up: 1 after the folder
    // target, 2 after the missing folder.
    EXPECT_EQ(2, ovGetMessageCount());
    OVMessageRecord record;
    ovGetMessage(1, &record);
    EXPECT_FALSE(record.strText.IsEmpty());
    EXPECT_EQ(std::string("old content"), m_folder.Read("kept.csv"));
    // a good write replaces the file whole
    EXPECT_TRUE(ViewWriteCsvFile(m_pView, path.c_str(), "x\ny\n"));
    // Callers pass lines ending in \n and the file gets \r\n. The old text is longer than the new,
    // so any remainder of it would show here.
    EXPECT_EQ(std::string("x\r\ny\r\n"), m_folder.Read("kept.csv"));
    EXPECT_EQ(2, ovGetMessageCount());
}

TEST(CsvFields, AppendCsvFieldSeparatesFieldsButNotAtALineStart)
{
    CString s;
    AppendCsvField(s, "a");
    AppendCsvField(s, "b");
    // After a line break the next field is a first field again: "a,b\n" plus "c" gives no comma
    // before c.
    s += "\n";
    AppendCsvField(s, "c");
    EXPECT_STREQ("a,b\nc", s);
}
