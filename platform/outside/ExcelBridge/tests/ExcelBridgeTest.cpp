// The add-in server: its dialogs answered by a user and by a script, the notifications it
// takes, and its DDE link server as a DDE client of another thread sees it.
#include "BridgeRes.h"
#include "ExcelBridge.h"
#include "RivirDdeServer.h"

#include <gtest/gtest.h>
#include <ddeml.h>

#include "TestPump.h"

#include <string>
#include <thread>

namespace
{
// Gives each test an initialised server and no script left over from another test.
class ExcelBridgeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ExcelBridgeSetScript(nullptr);
        ASSERT_EQ(1, InitExcelAddInServer());
    }
    void TearDown() override
    {
        FiniExcelAddInServer();
        ExcelBridgeSetScript(nullptr);
    }
};

// Requests an item of a topic from a client thread while this thread serves; "<none>" when the
// conversation or the request fails.
std::string DdeRequest(const char* topic, const char* item)
{
    std::string result = "<none>";
    bool done = false;
    // The client needs a thread of its own: its synchronous transaction blocks until the server
    // answers, and the server answers only while the calling thread pumps messages.
    std::thread client([&] {
        DWORD inst = 0;
        // DDEML requires a callback even from a pure client. This one has nothing to handle,
        // because the request below is synchronous.
        if (DdeInitializeA(&inst, [](UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) -> HDDEDATA {
                return 0;
            }, APPCMD_CLIENTONLY, 0) == DMLERR_NO_ERROR) {
            HSZ service = DdeCreateStringHandleA(inst, "RIVIR", CP_WINANSI);
            HSZ hszTopic = DdeCreateStringHandleA(inst, topic, CP_WINANSI);
            HSZ hszItem = DdeCreateStringHandleA(inst, item, CP_WINANSI);
            HCONV conv = DdeConnect(inst, service, hszTopic, nullptr);
            if (conv) {
                // A synchronous request, given up after 10000 ms. The returned handle belongs to
                // the client, which frees it after copying the text.
                HDDEDATA data = DdeClientTransaction(nullptr, 0, conv, hszItem, CF_TEXT, XTYP_REQUEST, 10000, nullptr);
                if (data) {
                    DWORD n = 0;
                    LPBYTE p = DdeAccessData(data, &n);
                    // CF_TEXT data ends with a NUL and the block may be longer than the text, so
                    // the copy stops at the NUL or at n bytes, whichever comes first.
                    result.assign(reinterpret_cast<const char*>(p), n > 0 ? strnlen((const char*)p, n) : 0);
                    DdeUnaccessData(data);
                    DdeFreeDataHandle(data);
                }
                DdeDisconnect(conv);
            }
            DdeFreeStringHandle(inst, service);
            DdeFreeStringHandle(inst, hszTopic);
            DdeFreeStringHandle(inst, hszItem);
            DdeUninitialize(inst);
        }
        done = true;
    });
    // Serves the client until it has finished; the 30 s limit leaves room for the 10 s the request
    // itself may take.
    PumpUntil([&] { return done; }, 30000);
    client.join();
    return result;
}

// The top-level window of this process with a class and caption, waited for; NULL when none
// comes.
HWND WaitForWindow(const char* pszClass, const char* pszCaption)
{
    // 3000 tries with 10 ms between them wait at least 30 s before giving up.
    for (int i = 0; i < 3000; i++) {
        HWND h = FindWindowA(pszClass, pszCaption);
        if (h != NULL && IsWindowVisible(h)) return h;
        Sleep(10);
    }
    return NULL;
}

// Another dialog of the thread that runs hDlg (a message box over it), waited for.
HWND WaitForOtherDialog(HWND hDlg)
{
    struct Find
    {
        HWND hDlg, hFound;
    } find = {hDlg, NULL};
    const DWORD nThread = GetWindowThreadProcessId(hDlg, NULL);
    for (int i = 0; i < 3000 && find.hFound == NULL; i++) {
        // A lambda passed as a Windows callback can't capture, so the search state travels through
        // the LPARAM. Returning FALSE ends the enumeration at the first match.
        EnumThreadWindows(nThread, [](HWND h, LPARAM l) -> BOOL {
            Find* p = reinterpret_cast<Find*>(l);
            char sz[16] = {0};
            GetClassNameA(h, sz, sizeof(sz));
            // "#32770" is the system's dialog class, which message boxes use as well, so the known
            // dialog has to be excluded by its handle. A class name too long for sz is cut to 15
            // characters and can't match by accident.
            if (h != p->hDlg && strcmp(sz, "#32770") == 0 && IsWindowVisible(h)) p->hFound = h;
            return p->hFound == NULL;
        }, (LPARAM)&find);
        if (find.hFound == NULL) Sleep(10);
    }
    return find.hFound;
}

// Selects the entry of a list whose data is the field.
bool SelectField(HWND hDlg, int nList, int nField)
{
    HWND hList = GetDlgItem(hDlg, nList);
    const LRESULT n = SendMessageA(hList, LB_GETCOUNT, 0, 0);
    // Entries are found by their item data, so a test doesn't depend on their position or title.
    // FALSE means the field isn't listed or couldn't be selected.
    for (LRESULT i = 0; i < n; i++)
        if ((int)SendMessageA(hList, LB_GETITEMDATA, (WPARAM)i, 0) == nField)
            return SendMessageA(hList, LB_SETCURSEL, (WPARAM)i, 0) != LB_ERR;
    return false;
}

// Joins the entries in list order with '|', so one comparison checks both content and order. Each
// entry must fit in sz with its NUL, as LB_GETTEXT takes no buffer size.
std::string ListText(HWND hDlg, int nList)
{
    HWND hList = GetDlgItem(hDlg, nList);
    std::string out;
    const LRESULT n = SendMessageA(hList, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; i++) {
        char sz[64] = {0};
        SendMessageA(hList, LB_GETTEXT, (WPARAM)i, (LPARAM)sz);
        out += (i ? "|" : "") + std::string(sz);
    }
    return out;
}

// Sends the notification a clicked button would send. SendMessage returns after the dialog has
// handled it, so the lists can be read right away.
void Click(HWND hDlg, int nID)
{
    SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), (LPARAM)GetDlgItem(hDlg, nID));
}
} // namespace

TEST_F(ExcelBridgeTest, AUserChoosesSymbolsAndFieldsInTheQuoteDialog)
{
    ExcelBridgeEndScript();
    std::string chosen, warning;
    bool bMissed = false;
    // The user acts on a second thread because CallQuoteWizard keeps this one busy until its
    // dialog is closed.
    std::thread user([&] {
        HWND hDlg = WaitForWindow("#32770", "報價精靈");
        if (hDlg == NULL) return;
        // Close price, then high, then volume taken back: the order chosen is kept.
        bMissed = !SelectField(hDlg, IDC_BRIDGE_FIELDS, 48);
        Click(hDlg, IDC_BRIDGE_ADD);
        // After a miss the || skips the later selections but keeps bMissed set, so one check at
        // the end covers all four.
        bMissed = bMissed || !SelectField(hDlg, IDC_BRIDGE_FIELDS, 8);
        Click(hDlg, IDC_BRIDGE_ADD);
        bMissed = bMissed || !SelectField(hDlg, IDC_BRIDGE_FIELDS, 51);
        Click(hDlg, IDC_BRIDGE_ADD);
        bMissed = bMissed || !SelectField(hDlg, IDC_BRIDGE_CHOSEN, 51);
        Click(hDlg, IDC_BRIDGE_REMOVE);
        chosen = ListText(hDlg, IDC_BRIDGE_CHOSEN);
        // OK without a symbol: a warning, the dialog stays.
        PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
        // The OK above is posted, not sent: a send would not return while the warning box is open,
        // and this thread is the one that closes it.
        HWND hBox = WaitForOtherDialog(hDlg);
        if (hBox != NULL) {
            char sz[64] = {0};
            HWND hText = FindWindowExA(hBox, NULL, "Static", NULL);
            // Passes over static controls without text, such as the one holding the box's icon,
            // until the message itself is found.
            while (hText != NULL && GetWindowTextA(hText, sz, sizeof(sz)) == 0)
                hText = FindWindowExA(hBox, hText, "Static", NULL);
            warning = sz;
            SendMessageA(hBox, WM_COMMAND, IDOK, 0);
        }
        // The blanks around both symbols are deliberate; the checks below expect them to be
        // trimmed.
        SetDlgItemTextA(hDlg, IDC_BRIDGE_SYMBOL, " TSE.TW , 2330.TW ");
        PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
    });
    const int nResult = CallQuoteWizard();
    // chosen, warning and bMissed are written by the user thread, so they may be read only after
    // the join.
    user.join();
    ASSERT_FALSE(bMissed) << "the titled fields are listed while the feed's table is empty";
    // Field 51 was added and then removed, which leaves 48 and 8 in the order of choice, not of
    // number.
    EXPECT_EQ("成交價|最高", chosen);
    EXPECT_EQ("請輸入商品代碼", warning);
    ASSERT_EQ(1, nResult);
    CStringArray symbols;
    CUIntArray ids;
    ASSERT_EQ(1, fnGetQuoteWizardData(&symbols, &ids));
    ASSERT_EQ(2, symbols.GetSize());
    EXPECT_STREQ("TSE.TW", symbols[0]);
    EXPECT_STREQ("2330.TW", symbols[1]);
    ASSERT_EQ(2, ids.GetSize());
    EXPECT_EQ(48u, ids[0]);
    EXPECT_EQ(8u, ids[1]);
}

TEST_F(ExcelBridgeTest, AUserChoosesAFrequencyAndCountOrCancels)
{
    ExcelBridgeEndScript();
    std::string freqs;
    std::thread user([&] {
        HWND hDlg = WaitForWindow("#32770", "K線資料");
        if (hDlg == NULL) return;
        HWND hFreq = GetDlgItem(hDlg, IDC_BRIDGE_FREQ);
        char sz[32] = {0};
        SendMessageA(hFreq, CB_GETLBTEXT, 0, (LPARAM)sz);
        freqs = sz;
        // Reads the entry selected when the dialog opened, before the test changes it; freqs then
        // holds "first|selected".
        SendMessageA(hFreq, CB_GETLBTEXT, (WPARAM)SendMessageA(hFreq, CB_GETCURSEL, 0, 0), (LPARAM)sz);
        freqs += std::string("|") + sz;
        // The index counts from 0, so 8 is the ninth entry, and the test expects frequency 9 for
        // it below.
        SendMessageA(hFreq, CB_SETCURSEL, 8, 0); // weeks
        SetDlgItemTextA(hDlg, IDC_BRIDGE_SYMBOL, "2330.TW");
        SetDlgItemTextA(hDlg, IDC_BRIDGE_COUNT, "250");
        PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
    });
    ASSERT_EQ(1, CallKDataHelper());
    user.join();
    EXPECT_EQ("分筆|日線", freqs) << "the first frequency and the one chosen at first";
    CString symbol;
    FreqType freq = 0;
    int count = 0;
    ASSERT_EQ(1, fnGetKData(symbol, freq, count));
    EXPECT_STREQ("2330.TW", symbol);
    EXPECT_EQ(9, freq);
    EXPECT_EQ(250, count);

    // The history dialog cancelled by its close box keeps the last choice of the K-line one.
    std::thread closer([&] {
        HWND hDlg = WaitForWindow("#32770", "歷史資料");
        if (hDlg != NULL) PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(0, CallHistDataHelper());
    closer.join();
    ASSERT_EQ(1, fnGetKData(symbol, freq, count));
    EXPECT_EQ(250, count);
}

TEST_F(ExcelBridgeTest, QuoteDialogAnswersFromTheScriptThenCancels)
{
    // One script line answers one dialog: the symbols, then the field numbers, each list separated
    // by commas.
    ExcelBridgeSetScript("quote TSE.TW,2330.TW 48,51,8\n");
    ASSERT_EQ(1, CallQuoteWizard());
    CStringArray symbols;
    CUIntArray ids;
    ASSERT_EQ(1, fnGetQuoteWizardData(&symbols, &ids));
    ASSERT_EQ(2, symbols.GetSize());
    EXPECT_STREQ("TSE.TW", symbols[0]);
    EXPECT_STREQ("2330.TW", symbols[1]);
    ASSERT_EQ(3, ids.GetSize());
    // The ids keep the script's order 48, 51, 8, and the titles read below line up with them by
    // index.
    EXPECT_EQ(48u, ids[0]);
    EXPECT_EQ(8u, ids[2]);
    CStringArray titles;
    ASSERT_EQ(1, fnGetTitleName(&ids, &titles));
    ASSERT_EQ(3, titles.GetSize());
    EXPECT_STREQ("成交價", titles[0]);
    EXPECT_STREQ("最高", titles[2]);
    // No line left: the dialog is cancelled.
    EXPECT_EQ(0, CallQuoteWizard());
    // The log must hold both calls next to each other with their results, the answered one first;
    // Find gives -1 when the text is absent.
    EXPECT_NE(-1, ExcelBridgeCallLog().Find("CallQuoteWizard 1\nCallQuoteWizard 0\n"));
}

TEST_F(ExcelBridgeTest, KLineAndHistoryDialogsAndBrokenLines)
{
    // The dialog calls below use up the lines in this order, so a line and its call must be moved
    // together. The display line answers no dialog; it supplies the text checked last.
    ExcelBridgeSetScript("kdata TSE.TW 8 3\nhist 2330.TW 9 20 7,8,9\nkdata cancel\nkdata X 8 many\n"
                         "display TSE.TW 加權指數\n");
    ASSERT_EQ(1, CallKDataHelper());
    CString symbol;
    FreqType freq = 0;
    int count = 0;
    ASSERT_EQ(1, fnGetKData(symbol, freq, count));
    EXPECT_STREQ("TSE.TW", symbol);
    EXPECT_EQ(8, freq);
    EXPECT_EQ(3, count);
    ASSERT_EQ(1, CallHistDataHelper());
    CUIntArray ids;
    ASSERT_EQ(1, fnGetHistData(symbol, freq, count, &ids));
    EXPECT_STREQ("2330.TW", symbol);
    EXPECT_EQ(9, freq);
    EXPECT_EQ(20, count);
    EXPECT_EQ(3, ids.GetSize());
    CStringArray names, titles;
    ASSERT_EQ(1, fnGetHistFieldName(&ids, &names, &titles));
    EXPECT_EQ(3, names.GetSize());
    EXPECT_STREQ("開盤", titles[0]);
    EXPECT_EQ(0, CallKDataHelper()); // cancel
    EXPECT_EQ(0, CallKDataHelper()); // a count that is no number
    CStringArray in, texts;
    in.Add("TSE.TW");
    in.Add("2330.TW");
    ASSERT_EQ(1, fnGetSymbolDisplayText(&in, &texts));
    ASSERT_EQ(2, texts.GetSize());
    EXPECT_STREQ("加權指數", texts[0]);
    // A symbol without a display line keeps its place with an empty text, so texts still matches
    // in by index.
    EXPECT_STREQ("", texts[1]);
}

TEST_F(ExcelBridgeTest, NotInitialisedAnswersNothing)
{
    // Undoes the initialisation from SetUp, so the next calls meet a server that isn't running.
    FiniExcelAddInServer();
    ExcelBridgeSetScript("quote TSE.TW 48\n");
    EXPECT_EQ(0, CallQuoteWizard());
    EXPECT_EQ(0, OnExcelAddInNotify(13, 5));
    EXPECT_EQ(0, ExcelBridgeNotifyCount(13));
    ASSERT_EQ(1, InitExcelAddInServer());
    EXPECT_EQ(1, OnExcelAddInNotify(13, 5));
    // The count is 1 and not 2: the notification refused before the initialisation was not
    // counted.
    EXPECT_EQ(1, ExcelBridgeNotifyCount(13));
    EXPECT_EQ(0, ExcelBridgeNotifyCount(8));
}

// A plain TEST without the fixture, as the parsers are static and need no running server.
TEST(RivirItems, ItemsParseFromTheRight)
{
    CString symbol;
    CStringArray fields;
    ASSERT_TRUE(CRivirDdeServer::ParseQuoteItem("TSE.TW-ID,Name,Price", symbol, fields));
    EXPECT_STREQ("TSE.TW", symbol);
    ASSERT_EQ(3, fields.GetSize());
    EXPECT_STREQ("Price", fields[2]);
    ASSERT_TRUE(CRivirDdeServer::ParseQuoteItem("A-B-ID", symbol, fields));
    EXPECT_STREQ("A-B", symbol);
    // Without a '-' ReverseFind gives -1; in the next item the '-' is at 0, which would leave an
    // empty symbol.
    EXPECT_FALSE(CRivirDdeServer::ParseQuoteItem("NoFields", symbol, fields));
    EXPECT_FALSE(CRivirDdeServer::ParseQuoteItem("-ID", symbol, fields));

    int freq = 0, count = 0;
    ASSERT_TRUE(CRivirDdeServer::ParseKlineItem("TSE.TW-Day-3", symbol, freq, count));
    EXPECT_STREQ("TSE.TW", symbol);
    EXPECT_EQ(8, freq);
    EXPECT_EQ(3, count);
    EXPECT_FALSE(CRivirDdeServer::ParseKlineItem("TSE.TW-Fortnight-3", symbol, freq, count));
    EXPECT_FALSE(CRivirDdeServer::ParseKlineItem("TSE.TW-Day-x", symbol, freq, count));
    // 40000 has only five digits but is above the limit of 32767 rows.
    EXPECT_FALSE(CRivirDdeServer::ParseKlineItem("TSE.TW-Day-40000", symbol, freq, count));
    // The last '-' is taken as a separator, not as a minus sign, so the frequency name between the
    // two dashes is empty and the item is refused for that.
    EXPECT_FALSE(CRivirDdeServer::ParseKlineItem("TSE.TW-Day--1", symbol, freq, count));

    // The field list is cut off first, and "2330.TW-NormalizedDay-5" is then read as a Kline item.
    ASSERT_TRUE(CRivirDdeServer::ParseHistItem("2330.TW-NormalizedDay-5-DATE,Open", symbol, freq, count, fields));
    EXPECT_STREQ("2330.TW", symbol);
    EXPECT_EQ(11, freq);
    EXPECT_EQ(5, count);
    ASSERT_EQ(2, fields.GetSize());
    EXPECT_STREQ("DATE", fields[0]);
    EXPECT_EQ(16, CRivirDdeServer::FreqCode("Year"));
    EXPECT_EQ(0, CRivirDdeServer::FreqCode("year"));
}

TEST_F(ExcelBridgeTest, LinkServerAnswersItsTopicsOverDde)
{
    // Without the market-data client a quote row holds the symbol and empty values, and a
    // K-line item its rows of empty columns.
    EXPECT_EQ("TSE.TW\t\t", DdeRequest("Quote", "TSE.TW-ID,Price,Volume"));
    // Five tabs separate the six columns of a row, and CR LF stands between the three rows but not
    // after the last.
    EXPECT_EQ("\t\t\t\t\t\r\n\t\t\t\t\t\r\n\t\t\t\t\t", DdeRequest("Kline", "TSE.TW-Day-3"));
    // One row of two fields is a single tab; DATE stays empty as well when there is no bar to
    // read.
    EXPECT_EQ("\t", DdeRequest("Hist", "TSE.TW-Week-1-DATE,Open"));
    EXPECT_EQ("<none>", DdeRequest("Kline", "TSE.TW-Fortnight-3"));
    EXPECT_EQ("<none>", DdeRequest("Other", "TSE.TW-ID"));
}
