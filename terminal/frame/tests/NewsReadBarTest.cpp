// The news reader bar of a main frame over the market-data service served in this process: made
// hidden in its dock frame, a headline's body as a styled page, bodies rendered again when they
// arrive, a stock-news item, save as, print and close.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <KNProxyApi.h>
#include <ovCommon.h>

#include "AppFolders.h"
#include "AppGlobals.h"
#include "ChildTestRun.h"
#include "ColorSet.h"
#include "DialogGuard.h"
#include "FakeMapiLog.h"
#include "FontSetting.h"
#include "FrameDialogBars.h"
#include "MainFrame.h"
#include "MonitorLayout.h"
#include "NewsCacheItems.h"
#include "NewsStyleSheet.h"
#include "OvDockFrame.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrInProcess.h"
#include "TestAppContext.h"
#include "TestFolder.h"
#include "TestPump.h"
#include "ovkbrowser.h"
#include "resource.h"

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace newsreadbar_test {

std::string ReadAll(const std::string& path)
{
    // Binary mode keeps CR LF pairs as they are on disk, so comparisons see the real bytes. A file
    // that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Callback for EnumThreadWindows. It stores the first visible dialog box through lParam and leaves
// the handle alone when there is none, so the caller must set it to NULL beforehand.
BOOL CALLBACK FindDialog(HWND hWnd, LPARAM lParam)
{
    char szClass[16] = "";
    ::GetClassNameA(hWnd, szClass, sizeof(szClass));
    // "#32770" is the system's window class for dialog boxes, common dialogs included. A longer
    // class name cut to fit the buffer still cannot match it.
    if (strcmp(szClass, "#32770") == 0 && ::IsWindowVisible(hWnd))
    {
        *reinterpret_cast<HWND*>(lParam) = hWnd;
        // FALSE ends the enumeration, so a later window cannot replace the handle just found.
        return FALSE;
    }
    return TRUE;
}

// Answers the first dialog this thread shows, from inside its modal loop.
class CSaveAnswer
{
public:
    // Create it on the thread that will open the dialog and before the command that opens it. The
    // timer belongs to no window, so its messages arrive in the thread's queue and the dialog's
    // own modal loop dispatches them to Tick.
    explicit CSaveAnswer(std::function<void(HWND)> fn)
    {
        s_fn = std::move(fn);
        s_bSeen = false;
        // With no window the system picks the timer id, which has to be kept for KillTimer.
        m_nTimer = ::SetTimer(NULL, 0, 40, Tick);
    }
    ~CSaveAnswer()
    {
        ::KillTimer(NULL, m_nTimer);
        s_fn = nullptr;
    }
    static bool Seen() { return s_bSeen; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        HWND hDlg = NULL;
        ::EnumThreadWindows(::GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&hDlg));
        // No dialog yet, or already answered: the timer keeps running and looks again 40 ms later.
        if (hDlg == NULL || !s_fn)
            return;
        s_bSeen = true;
        // The function is taken out of the static before it runs. Closing a dialog can dispatch
        // further messages, and another tick during the call must not answer a second time.
        std::function<void(HWND)> fn = std::move(s_fn);
        s_fn = nullptr;
        fn(hDlg);
    }
    UINT_PTR m_nTimer;
    // Static because a timer callback gets no pointer to the object, so one CSaveAnswer may exist
    // at a time. s_bSeen keeps its value after the object is gone, until the next one is made.
    static inline std::function<void(HWND)> s_fn;
    static inline bool s_bSeen = false;
};

// Fills in the file name and presses the default button of a file dialog. The command is sent and
// not posted, so the dialog has handled it by the time this returns.
void TypeNameAndSave(HWND hDlg, const std::string& name)
{
    // The name field is a combo box in some styles of the dialog and a plain edit in others, so
    // the second id is tried when the first is missing.
    HWND hName = ::GetDlgItem(hDlg, 1148);   // cmb13
    if (hName == NULL)
        hName = ::GetDlgItem(hDlg, 1152);    // edt1
    ::SetWindowTextA(hName, name.c_str());
    ::SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)::GetDlgItem(hDlg, IDOK));
}

CString Text(CWnd* pWnd)
{
    CString s;
    pWnd->GetWindowText(s);
    return s;
}

// Runs a real main frame against the in-process service. The frame owns the bar and its dock
// frame, so pBar and pDock are borrowed pointers that end with the frame's window.
class NewsReadBarTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pOldContext = GetAppContext();
        SetAppContext(&m_context);
        ovSetMessageAnswer(IDOK);
        ovClearMessageLog();
        GetMonitorLayout().ClearFrames();
        ASSERT_TRUE(service.Start()) << service.GetFailure();
        pCage = service.GetCage();
        // The providers are loaded before the frame is made, so the news cage is ready when the
        // bar is created.
        pCage->ReloadProviders(NULL);
        pFrame = new CMainFrame(1, NULL);   // deleted with its window
        ASSERT_TRUE(pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, NULL));
        pFrame->SetWindowPos(NULL, 100, 80, 700, 500, SWP_NOZORDER | SWP_NOACTIVATE);
        pBar = dynamic_cast<CNewsReadBar*>(pFrame->GetDialogBar(59429));
        ASSERT_NE(pBar, nullptr);
        pDock = pBar->GetDockFrame();
        ASSERT_NE(pDock, nullptr);
    }
    void TearDown() override
    {
        // TearDown also runs after a failed ASSERT in SetUp, when the frame may be missing or have
        // no window. The frame goes before the service stops, the reverse of the order in SetUp.
        if (pFrame != nullptr && ::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
        service.Stop();
        ovSetMessageAnswer(0);
        ovClearMessageLog();
        SetAppContext(m_pOldContext);
        GetMonitorLayout().ClearFrames();
    }
    // CNA's first headline of 11 December as the service gives it.
    NewsHeadline Headline(int nIndex = 1)
    {
        NewsHeadline record;
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. On a failed fetch the test is marked failed and the record is returned
        // as it stands.
        EXPECT_TRUE(FetchServiceHeadline("CNA", "20261211", nIndex, record));
        return record;
    }
    // Fetches a headline's body straight from the cage, as the expected text for what the bar
    // shows. The caller frees the buffer with CoTaskMemFree; a refused request gives an empty
    // string.
    CString BodyOf(const NewsHeadline& record)
    {
        BYTE* pBody = NULL;
        int nLength = 0;
        if (!pCage->GetDetail(&record, &pBody, &nLength))
            return CString();
        CString s(reinterpret_cast<char*>(pBody), nLength);
        ::CoTaskMemFree(pBody);
        // Going through a plain C string cuts the text at the first NUL, should the body's length
        // count bytes beyond it.
        return CString((LPCSTR)s);
    }
    // The style sheet expected in the page's head, built from colours 41 and 21 of preset 2 and
    // the bar's current font size. It matches only while the bar stays on that preset.
    CString Sheet()
    {
        return BuildNewsStyleSheet(CColorSet::GetPresetColor(2, 41), CColorSet::GetPresetColor(2, 21), "新細明體",
                                   pBar->GetReaderFontSetting().GetSize());
    }
    // Where a hidden bar comes up: a tenth across the main frame and a quarter down. For the 700
    // by 500 frame placed at 100,80 that is 170,205.
    CPoint ExpectedCorner()
    {
        CRect rc;
        pFrame->GetWindowRect(&rc);
        return CPoint(rc.left + rc.Width() / 10, rc.top + rc.Height() / 4);
    }
    CRect DockRect()
    {
        CRect rc;
        pDock->GetWindowRect(&rc);
        return rc;
    }

    CTestAppContext m_context;
    IAppContext* m_pOldContext = nullptr;
    CQuoteDataMgrInProcess service;
    CNewsCage* pCage = nullptr;
    CMainFrame* pFrame = nullptr;
    CNewsReadBar* pBar = nullptr;
    COvDockFrame* pDock = nullptr;
};

TEST_F(NewsReadBarTest, MadeHiddenInItsDockFrameWithTheControlAndTheButtons)
{
    EXPECT_TRUE(pBar->IsFloating());
    EXPECT_EQ(pBar->GetParent(), pDock);
    EXPECT_EQ(pDock->GetBar(), pBar);
    EXPECT_NE(pFrame->m_pFloatingFrameClass, RUNTIME_CLASS(COvDockFrame));   // restored
    EXPECT_FALSE(pBar->IsVisible());
    EXPECT_EQ(pDock->GetStyle() & WS_VISIBLE, 0u);
    EXPECT_NE(pBar->GetExStyle() & WS_EX_TRANSPARENT, 0u);
    // floating size: 4/5 and 2/3 of the work area of the frame's monitor
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    ASSERT_TRUE(::GetMonitorInfo(::MonitorFromWindow(pFrame->m_hWnd, MONITOR_DEFAULTTONEAREST), &mi));
    const CRect work(mi.rcWork);
    // Integer arithmetic, multiplied before dividing: a work area of 1920 by 1040 gives 1536 by
    // 693.
    EXPECT_EQ(pBar->GetFloatSize(), CSize(work.Width() * 4 / 5, work.Height() * 2 / 3));
    EXPECT_EQ(pBar->m_sizeDocked, pBar->m_sizeDefault);
    EXPECT_TRUE(pBar->m_bDockedFollows);
    // the HTML control has navigated the blank page; the buttons
    CWnd* pHtml = pBar->GetDlgItem(9580);
    ASSERT_NE(pHtml, nullptr);
    EXPECT_STREQ(pBar->GetHtmlCtrl().GetLocationURL(), "about:blank");
    const char* captions[] = {"另存新檔", "列印內文", "寄給朋友", "關閉視窗"};
    for (int i = 0; i < 4; ++i)
    {
        CWnd* pButton = pBar->GetDlgItem(9590 + i);
        ASSERT_NE(pButton, nullptr) << i;
        EXPECT_STREQ(Text(pButton), captions[i]);
        // The mask drops the four bits 0x1000 to 0x8000 from both sides, so a button may differ in
        // those and still pass. All the other style bits must match.
        EXPECT_EQ(pButton->GetStyle() & 0xFFFF0FFF, 0x50000100u & 0xFFFF0FFF) << i;
    }
    // the font setting is a copy of the frame's bar font
    EXPECT_EQ(pBar->GetReaderFontSetting().GetSize(), GetBarFontSetting().GetSize());
    // Sheet and the page tests build on this preset, so a different default here would fail them
    // too.
    EXPECT_EQ(pBar->GetColorSet().GetPresetIndex(), 2);
    EXPECT_EQ(pBar->GetColorSet().GetColor(41), CColorSet::GetPresetColor(2, 41));
}

TEST_F(NewsReadBarTest, AHeadlineShowsItsBodyAsAStyledPageBesideTheFrame)
{
    const NewsHeadline record = Headline();
    const CString strBody = BodyOf(record);
    ASSERT_FALSE(strBody.IsEmpty());
    ASSERT_TRUE(pBar->ShowNews(record.data));
    CString strDoc;
    ASSERT_TRUE(pBar->GetHtmlCtrl().GetHtmlDocContent(strDoc));
    // The body is placed right after the head with no body tag added, so the whole page can be
    // compared as one string.
    EXPECT_STREQ(strDoc, "<html><head>" + Sheet() + "</head>" + strBody + "</html>");
    // the caption: the headline text, trailing spaces gone
    CString strTitle(reinterpret_cast<const char*>(record.data + 72));
    // The headline text starts at byte 72 of the record and is padded with blanks, which would
    // otherwise show in the caption.
    strTitle.TrimRight(' ');
    EXPECT_STREQ(Text(pDock), strTitle);
    EXPECT_STREQ(Text(pDock->GetDlgItem(59423)), strTitle);
    EXPECT_TRUE(pBar->IsVisible());
    EXPECT_NE(pDock->GetStyle() & WS_VISIBLE, 0u);
    EXPECT_EQ(DockRect().TopLeft(), ExpectedCorner());
    // laid out: buttons across the top, the page below
    CRect rcClient, rcHtml;
    pBar->GetClientRect(&rcClient);
    // The floating size is the bar's client size, without the dock frame's border and caption.
    EXPECT_EQ(rcClient.Size(), pBar->GetFloatSize());
    pBar->GetHtmlCtrl().GetWindowRect(&rcHtml);
    pBar->ScreenToClient(&rcHtml);
    // The buttons take a strip 20 pixels high, and the page gets all that is left below it over
    // the full width.
    EXPECT_EQ(rcHtml, CRect(0, 20, rcClient.right, rcClient.bottom));
    CRect rc0, rc3;
    pBar->GetButton(0).GetWindowRect(&rc0);
    pBar->GetButton(3).GetWindowRect(&rc3);
    pBar->ScreenToClient(&rc0);
    pBar->ScreenToClient(&rc3);
    EXPECT_EQ(rc0.TopLeft(), CPoint(0, 0));
    EXPECT_EQ(rc0.Height(), 20);
    // The buttons are equally wide and touch each other, so the fourth starts at three button
    // widths.
    EXPECT_EQ(rc3.left, 3 * rc0.Width());

    // a moved frame stays where the user put it while visible
    pDock->SetWindowPos(NULL, 5, 6, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The bar is still visible here, so the second headline replaces the page without moving the
    // frame. After a close it would go back to ExpectedCorner.
    ASSERT_TRUE(pBar->ShowNews(Headline(2).data));
    EXPECT_EQ(DockRect().TopLeft(), CPoint(5, 6));
}

TEST_F(NewsReadBarTest, EventTwentyRendersTheShownHeadlineAgainOnlyForItsOwnBody)
{
    const NewsHeadline record = Headline();
    ASSERT_TRUE(pBar->ShowNews(record.data));
    // The load count is the measure in this test: one more load means the page was rendered again,
    // an equal count means the event was ignored.
    const int nLoads = pBar->GetHtmlCtrl().GetLoadCount();
    BYTE payload[KN_NOTIFY_PAYLOAD] = {};
    // The payload is put together from the record: the provider id at 0, the date with its
    // terminator at 5 and the sequence number at 16.
    memcpy(payload, record.data, 5);
    memcpy(payload + 5, record.data + 5, 9);
    // The sequence number is 16 bits wide in the record and 32 in the payload, so it is widened
    // first. Copying two bytes alone would lose the sign of a negative number.
    INT32 nSeq = *reinterpret_cast<const INT16*>(record.data + 56);
    memcpy(payload + 16, &nSeq, 4);
    pBar->SendMessage(KN_NOTIFY_MESSAGE, KNN_NEWSDETAIL, (LPARAM)payload);
    // SendMessage returns after the bar has handled the event, so the count can be read at once
    // without pumping messages.
    EXPECT_EQ(pBar->GetHtmlCtrl().GetLoadCount(), nLoads + 1);
    INT32 nOther = nSeq + 1;
    memcpy(payload + 16, &nOther, 4);
    pBar->SendMessage(KN_NOTIFY_MESSAGE, KNN_NEWSDETAIL, (LPARAM)payload);
    EXPECT_EQ(pBar->GetHtmlCtrl().GetLoadCount(), nLoads + 1);
    // another provider with the same date and sequence renders nothing either
    memcpy(payload + 16, &nSeq, 4);
    // Four bytes replace the id and its terminator, while the date and the restored sequence
    // number still match. The provider alone must be enough to reject the event.
    memcpy(payload, "MNY\0", 4);
    pBar->SendMessage(KN_NOTIFY_MESSAGE, KNN_NEWSDETAIL, (LPARAM)payload);
    EXPECT_EQ(pBar->GetHtmlCtrl().GetLoadCount(), nLoads + 1);
    // a provider id filling its whole width is read within it
    memset(payload, 'C', 16);
    // Sixteen letters overwrite the id and the date and leave no terminator before the sequence
    // number. The id read this way is not the shown provider, so nothing loads.
    pBar->SendMessage(KN_NOTIFY_MESSAGE, KNN_NEWSDETAIL, (LPARAM)payload);
    EXPECT_EQ(pBar->GetHtmlCtrl().GetLoadCount(), nLoads + 1);
    EXPECT_EQ(pBar->SendMessage(0x606), 0);
}

TEST_F(NewsReadBarTest, AStockNewsItemOpensItsDayAndEventTwentyTwoRendersItAgain)
{
    void* h = KNGetStockNewsSymbol("2330", "20261210", 30);
    ASSERT_TRUE(h != NULL);
    unsigned char* pBlock = NULL;
    int nCount = 0;
    ASSERT_TRUE(KNGetStockNewsHeadline(h, &pBlock, &nCount, GetInternalName()));
    ASSERT_GT(nCount, 0);
    BYTE item[CNewsReadBar::kStockItem];
    // The first item of the block is copied, because the block is freed and the query handle
    // released before the bar sees it. The bar therefore has to open a handle of its own, which is
    // checked below.
    memcpy(item, pBlock, sizeof(item));
    ::CoTaskMemFree(pBlock);
    KNReleaseStockNewsSymbol(h);

    ASSERT_TRUE(pBar->SetNewsItem(item));
    EXPECT_NE(pBar->GetStockNewsHandle(), nullptr);
    ASSERT_NE(pBar->GetBody(), nullptr);
    // GetBody gives raw bytes with a separate length, and ItemText turns them into a string that
    // ends at the first NUL or at that length.
    const CString strBody = CNewsReadBar::ItemText(pBar->GetBody(), pBar->GetBodyLength());
    CString strDoc;
    pBar->GetHtmlCtrl().GetHtmlDocContent(strDoc);
    EXPECT_STREQ(strDoc, "<html><head>" + Sheet() + "</head>" + strBody + "</html>");
    // In a stock item the headline starts at byte 40 and is 82 bytes wide.
    CString strTitle = CNewsReadBar::ItemText(item + 40, 82);
    strTitle.TrimRight(' ');
    EXPECT_STREQ(Text(pDock), strTitle);
    EXPECT_TRUE(pBar->IsVisible());

    const int nLoads = pBar->GetHtmlCtrl().GetLoadCount();
    BYTE payload[KN_NOTIFY_PAYLOAD] = {};
    memcpy(payload, item, 16);
    // This event has another layout than the headline one: the item's first 16 bytes at 0, the 12
    // bytes from 21 at 32, and the sequence number, widened from 16 to 32 bits, at 44.
    memcpy(payload + 32, item + 21, 12);
    INT32 nSeq = *reinterpret_cast<const INT16*>(item + 38);
    memcpy(payload + 44, &nSeq, 4);
    pBar->SendMessage(KN_NOTIFY_MESSAGE, KNN_STOCKNEWSDETAIL, (LPARAM)payload);
    EXPECT_EQ(pBar->GetHtmlCtrl().GetLoadCount(), nLoads + 1);
    INT32 nOther = nSeq + 1;
    memcpy(payload + 44, &nOther, 4);
    pBar->SendMessage(KN_NOTIFY_MESSAGE, KNN_STOCKNEWSDETAIL, (LPARAM)payload);
    EXPECT_EQ(pBar->GetHtmlCtrl().GetLoadCount(), nLoads + 1);

    // Clear forgets the item and the handle
    pBar->Clear();
    EXPECT_EQ(pBar->GetStockNewsHandle(), nullptr);
    EXPECT_EQ(pBar->GetBody(), nullptr);
}

// Fixed-width texts of an item are read within their widths.
TEST(NewsReadBarText, FixedWidthTextsStopAtTheirWidths)
{
    // There is no NUL anywhere in this array, so the width alone can end the text.
    BYTE full[20];
    memset(full, 'A', sizeof(full));
    EXPECT_STREQ(CNewsReadBar::ItemText(full, 5), "AAAAA");
    // The NUL at index 4 ends the text before the width of 8 does, and the letters after it must
    // not appear.
    BYTE part[8] = {'2', '3', '3', '0', 0, 'X', 'Y', 'Z'};
    EXPECT_STREQ(CNewsReadBar::ItemText(part, 8), "2330");
    EXPECT_STREQ(CNewsReadBar::ItemText(NULL, 8), "");
    EXPECT_STREQ(CNewsReadBar::ItemText(part, 0), "");
}

TEST(NewsReadBarText, SaveAsNamesKeepHtmAndAppendItElsewhere)
{
    // An ending of .htm in any case is kept, and everything else gets .htm added, so page.html
    // becomes page.html.htm. "ab" is shorter than the extension and covers a name that has no last
    // four characters to compare.
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {
        {"C:\\t\\news.Htm", "C:\\t\\news.Htm"},   {"C:\\t\\NEWS.HTM", "C:\\t\\NEWS.HTM"},
        {"C:\\t\\report", "C:\\t\\report.htm"},   {"C:\\t\\page.html", "C:\\t\\page.html.htm"},
        {"a.htm", "a.htm"},                       {"ab", "ab.htm"},
        {"C:\\t\\x.txt", "C:\\t\\x.txt.htm"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(CNewsReadBar::SaveAsName(c.in), c.out) << c.in;
}

TEST_F(NewsReadBarTest, SaveAsWritesTheBodyUnderTheChosenName)
{
    const NewsHeadline record = Headline();
    ASSERT_TRUE(pBar->ShowNews(record.data));
    const std::string body((const char*)pBar->GetBody(), (size_t)pBar->GetBodyLength());
    CTestFolder folder("newsread");
    const struct
    {
        const char* typed;
        const char* saved;
    } cases[] = {{"news.Htm", "news.Htm"}, {"report", "report.htm"}, {"page.html", "page.html.htm"}};
    for (const auto& c : cases)
    {
        const std::string typed = folder.File(c.typed);
        {
            // The answer must be alive while the command is sent: the handler runs the modal
            // dialog inside SendMessage and returns after it has closed.
            CSaveAnswer answer([&](HWND hDlg) { TypeNameAndSave(hDlg, typed); });
            pBar->SendMessage(WM_COMMAND, MAKEWPARAM(9590, BN_CLICKED), 0);
            EXPECT_TRUE(CSaveAnswer::Seen()) << c.typed;
        }
        const std::string saved = folder.File(c.saved);
        // The saved file is expected to hold the body up to its first NUL, so the expected text is
        // cut there too.
        EXPECT_EQ(ReadAll(saved), body.substr(0, strlen(body.c_str()))) << c.typed;
        ::DeleteFileA(saved.c_str());
    }
    // with two dialogs open the guard refuses: 35077 and no dialog
    CDialogGuard::AddOpen();
    // The guard counts open dialogs for the whole process. Both additions are taken back below, or
    // later tests would be refused their dialogs as well.
    CDialogGuard::AddOpen();
    ovClearMessageLog();
    {
        // No dialog is expected. If one did open, this would cancel it, and the test would fail on
        // Seen instead of waiting in the modal loop.
        CSaveAnswer answer([&](HWND hDlg) { ::SendMessageA(hDlg, WM_COMMAND, IDCANCEL, 0); });
        pBar->SendMessage(WM_COMMAND, MAKEWPARAM(9590, BN_CLICKED), 0);
        EXPECT_FALSE(CSaveAnswer::Seen());
    }
    CDialogGuard::RemoveOpen();
    CDialogGuard::RemoveOpen();
    ASSERT_EQ(ovGetMessageCount(), 1);
    OVMessageRecord rec;
    ovGetMessage(0, &rec);
    EXPECT_STREQ(rec.strText, LoadAppString(35077));
}

TEST_F(NewsReadBarTest, PrintRunsThePrintCommandWithoutAsking)
{
    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    // The process id in the name keeps test processes that run at the same time from writing to
    // one log.
    const std::string log = std::string(temp) + "newsread-" + std::to_string(::GetCurrentProcessId()) + ".log";
    ::DeleteFileA(log.c_str());
    ::SetEnvironmentVariableA(OVK_BROWSER_EMBEDDED_LOG_VARIABLE, log.c_str());
    ASSERT_TRUE(pBar->ShowNews(Headline().data));
    pBar->SendMessage(WM_COMMAND, MAKEWPARAM(9591, BN_CLICKED), 0);
    ::SetEnvironmentVariableA(OVK_BROWSER_EMBEDDED_LOG_VARIABLE, nullptr);
    const std::string text = ReadAll(log);
    ::DeleteFileA(log.c_str());
    // In the browser control's numbering 6 is the print command and 2 means do not prompt the
    // user.
    EXPECT_NE(text.find("ExecWB 6 2"), std::string::npos) << text;
}

TEST_F(NewsReadBarTest, CloseHidesTheBarAndTheNextItemBringsTheSameFrameBack)
{
    ASSERT_TRUE(pBar->ShowNews(Headline().data));
    const HWND hDock = pDock->m_hWnd;
    pDock->SetWindowPos(NULL, 7, 9, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    pBar->SendMessage(WM_COMMAND, MAKEWPARAM(9593, BN_CLICKED), 0);
    // Lets messages that were queued by the close run before the window states are read.
    PumpMessages();
    EXPECT_FALSE(pBar->IsVisible());
    EXPECT_EQ(pDock->GetStyle() & WS_VISIBLE, 0u);
    // Closing hides the frame without destroying it, which is why the next item can use the same
    // window.
    EXPECT_TRUE(::IsWindow(hDock));
    ASSERT_TRUE(pBar->ShowNews(Headline(2).data));
    EXPECT_EQ(pBar->GetDockFrame()->m_hWnd, hDock);
    EXPECT_NE(pDock->GetStyle() & WS_VISIBLE, 0u);
    // hidden, it came back at the frame's left tenth and top quarter
    EXPECT_EQ(DockRect().TopLeft(), ExpectedCorner());
}

// The drags on the reader's own frame: the bar's floating size follows.
TEST_F(NewsReadBarTest, DockFrameDragsSetTheReadersFloatingSize)
{
    // A fixed size makes the results of the drags below independent of the monitor.
    pBar->SetFloatSize(250, 200);
    ASSERT_TRUE(pBar->ShowNews(Headline().data));
    CRect rc = DockRect();
    pDock->SendMessage(WM_NCLBUTTONDOWN, HTRIGHT, MAKELPARAM(rc.right - 1, rc.top + 30));
    // The press on the border carries screen coordinates, but mouse moves carry client ones, so
    // the target point is converted before it is sent.
    CPoint pt(rc.right - 151, rc.top + 30);
    pDock->ScreenToClient(&pt);
    pDock->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    pDock->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    // The pointer moves 150 pixels left, which would leave a width of 100. The width stops at 160
    // instead, and the height is untouched by a drag on the right edge.
    EXPECT_EQ(pBar->GetFloatSize(), CSize(160, 200));
    CRect rcClient;
    pBar->GetClientRect(&rcClient);
    EXPECT_EQ(rcClient.Size(), CSize(160, 200));

    // The first drag changed the frame, so its rectangle is read again before the next one starts.
    rc = DockRect();
    pDock->SendMessage(WM_NCLBUTTONDOWN, HTTOPLEFT, MAKELPARAM(rc.left, rc.top));
    pt = CPoint(rc.left - 30, rc.top - 20);
    pDock->ScreenToClient(&pt);
    // The point lies outside the client area and is negative there. MAKELPARAM keeps the low 16
    // bits of each part, so the receiver has to read them as signed.
    pDock->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    pDock->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    // Dragging the corner 30 left and 20 up adds to both sides: 160 + 30 = 190 and 200 + 20 = 220.
    // The opposite corner must stay where it was.
    EXPECT_EQ(pBar->GetFloatSize(), CSize(190, 220));
    const CRect rcAfter = DockRect();
    EXPECT_EQ(rcAfter.TopLeft(), rc.TopLeft() + CPoint(-30, -20));
    EXPECT_EQ(rcAfter.BottomRight(), rc.BottomRight());
}

// The reader's mail library found the stand-in when the frame was made.
class NewsReadBarMailTest : public NewsReadBarTest
{
protected:
    // The kind chooses which fake mail library the scope provides. The test framework creates
    // fixtures without arguments, so another kind needs a derived class that passes it.
    explicit NewsReadBarMailTest(const char* pszKind = "full") : m_pszKind(pszKind) {}
    // Another test's browser control may have left Wine's own MAPI32.DLL loaded in this process,
    // and loading by name would then return it: each mail test runs alone in a process of its own.
    void SetUp() override
    {
        // True in the parent, after the child has run this test; in the child it is false and the
        // set-up goes on. The flag tells TearDown, which still runs after a skip, that there is
        // nothing to undo.
        if (RunCurrentTestInChildProcess())
        {
            m_bInChild = true;
            GTEST_SKIP() << "ran in a process of its own";
        }
        // The scope comes before the frame, because the bar looks for its mail library while the
        // frame is being made.
        m_scope.reset(new CFakeMapiScope(m_pszKind));
        NewsReadBarTest::SetUp();
    }
    void TearDown() override
    {
        if (m_bInChild)
            return;
        NewsReadBarTest::TearDown();   // the frame unloads the library first
        m_scope.reset();
    }
    // The path where the attachment is expected, so that the tests can tell whether a file was
    // left there.
    static std::string Attachment()
    {
        char temp[MAX_PATH] = "";
        ::GetTempPathA(sizeof(temp), temp);
        return std::string(temp) + "test.htm";
    }
    static std::string Hex(ULONG_PTR v)
    {
        char buf[32];
        // Lower-case hexadecimal without a prefix, to compare equal with the handles as the fake
        // library logs them.
        sprintf(buf, "%llx", (unsigned long long)v);
        return buf;
    }

    const char* m_pszKind;
    std::unique_ptr<CFakeMapiScope> m_scope;
    bool m_bInChild = false;
};

class NewsReadBarNoSendTest : public NewsReadBarMailTest
{
protected:
    NewsReadBarNoSendTest() : NewsReadBarMailTest("nosend") {}
};

TEST_F(NewsReadBarMailTest, MailOffersTheBodyAsAnAttachmentUnderTheMainFrame)
{
    const NewsHeadline record = Headline();
    ASSERT_TRUE(pBar->ShowNews(record.data));
    ASSERT_TRUE(pBar->GetMailLibrary().IsAvailable());
    {
        char path[MAX_PATH] = "";
        ::GetModuleFileNameA(pBar->GetMailLibrary().m_hLibrary, path, MAX_PATH);
        // Shows that the loaded module really is the fake one and not a MAPI library of the
        // system.
        EXPECT_EQ(std::string(path), FakeMapiFolder("full") + "\\MAPI32.DLL");
    }
    const std::string body = (LPCSTR)CNewsReadBar::ItemText(pBar->GetBody(), pBar->GetBodyLength());
    ASSERT_FALSE(body.empty());
    pBar->SendMessage(WM_COMMAND, MAKEWPARAM(9592, BN_CLICKED), 0);
    const std::vector<FakeMapiCall> calls = ReadFakeMapiLog();
    ASSERT_EQ(calls.size(), 3u);
    const std::string ui = Hex((ULONG_PTR)pFrame->m_hWnd);
    EXPECT_EQ(calls[0].name, "MAPILogon");
    // Flags 3 combine the logon dialog (1) with a new session (2). The send below uses 8, which
    // lets the user edit the message before it goes.
    EXPECT_EQ(calls[0].Arg("flags"), "3");
    EXPECT_EQ(calls[0].Arg("ui"), ui);
    const FakeMapiCall& send = calls[1];
    EXPECT_EQ(send.name, "MAPISendMail");
    EXPECT_EQ(send.Arg("ui"), ui);
    EXPECT_EQ(send.Arg("flags"), "8");
    EXPECT_EQ(send.Arg("recipCount"), "0");
    EXPECT_EQ(send.Arg("fileCount"), "1");
    // All bits set is -1, the Simple MAPI value for an attachment with no position in the message
    // text.
    EXPECT_EQ(send.Arg("position"), "ffffffff");
    EXPECT_EQ(send.Arg("path"), "\"" + Attachment() + "\"");
    CString strTitle = CNewsReadBar::ItemText(record.data + 72, 84);
    EXPECT_EQ(send.Arg("subject"), "\"" + std::string((LPCSTR)strTitle) + "\"");
    // the attachment held the body (written as text)
    std::string copy = ReadFakeMapiFile(send.Arg("copy"));
    std::string expected;
    // Writing in text mode turns each LF into CR LF, so "a\nb" arrives as "a\r\nb".
    for (char c : body)
        expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(copy, expected);
    EXPECT_EQ(calls[2].name, "MAPILogoff");
    EXPECT_EQ(calls[2].Arg("ui"), ui);
    EXPECT_EQ(::GetFileAttributesA(Attachment().c_str()), INVALID_FILE_ATTRIBUTES);   // gone
    EXPECT_EQ(ovGetMessageCount(), 0);
}

TEST_F(NewsReadBarMailTest, AStockItemsHeadlineIsTheSubject)
{
    BYTE item[CNewsReadBar::kStockItem] = {};
    memcpy(item, "2330", 4);
    memcpy(item + 16, "CNA", 3);
    memcpy(item + 21, "20261210", 8);
    memset(item + 40, 'T', 82);   // a headline filling its whole width
    ASSERT_TRUE(pBar->SetNewsItem(item));
    // Empties the log first, so the count below covers this one click.
    CFakeMapiScope::Clear();
    pBar->SendMessage(WM_COMMAND, MAKEWPARAM(9592, BN_CLICKED), 0);
    const std::vector<FakeMapiCall> calls = ReadFakeMapiLog();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].Arg("subject"), "\"" + std::string(82, 'T') + "\"");
}

// A library without an entry point is never called: the user is told and no file is left.
TEST_F(NewsReadBarNoSendTest, MailWithoutTheSendEntryPointCallsNothingAndTellsTheUser)
{
    EXPECT_FALSE(pBar->GetMailLibrary().IsAvailable());
    ASSERT_TRUE(pBar->ShowNews(Headline().data));
    ::DeleteFileA(Attachment().c_str());
    ovClearMessageLog();
    pBar->SendMessage(WM_COMMAND, MAKEWPARAM(9592, BN_CLICKED), 0);
    // Not even a logon is made: a missing entry point makes the whole library unavailable.
    EXPECT_TRUE(ReadFakeMapiLog().empty());
    EXPECT_EQ(::GetFileAttributesA(Attachment().c_str()), INVALID_FILE_ATTRIBUTES);
    ASSERT_EQ(ovGetMessageCount(), 1);
    OVMessageRecord rec;
    ovGetMessage(0, &rec);
    EXPECT_STREQ(rec.strText, LoadAppString(47346));
}

} // namespace newsreadbar_test
