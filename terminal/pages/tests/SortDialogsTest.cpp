// The sorting progress dialogs: progress events of their own worker, Cancel, the owner's
// messages, and the bar's pixels.
#include <afxwin.h>
#include <gtest/gtest.h>

#include "DibCanvas.h"

#include <string>
#include <vector>

#include "KNProxyApi.h"
#include "MarketDataCalls.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"
#include "SortDialogs.h"

namespace {
std::vector<std::string> g_calls;

const MarketDataCalls kRecording = {
    NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
    [](const char* ids, void** worker) -> int {
        g_calls.push_back(std::string("Start ") + ids);
        // A handle whose upper half is not zero: the event carries only the low 32 bits.
        *worker = (void*)(UINT_PTR)0x1234500000005ULL;
        return 1;
    },
    [](void* worker) -> int {
        g_calls.push_back("Abort " + std::to_string((unsigned long long)(UINT_PTR)worker));
        return 1;
    },
};

// The owner window of a status dialog: records message 1450.
class COwnerWnd : public CWnd
{
public:
    std::vector<WPARAM> m_status;
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SORT_STATUS)
            m_status.push_back(wParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A run dialog that presses Cancel as soon as it is modal.
class CCancellingRunDlg : public CSortRunDlg
{
public:
    using CSortRunDlg::CSortRunDlg;
protected:
    BOOL OnInitDialog() override
    {
        CSortRunDlg::OnInitDialog();
        PostMessage(WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    }
};

CString Label(CWnd& dlg)
{
    CString str;
    dlg.GetDlgItemText(1141, str);
    return str;
}

int BarPos(CWnd& dlg)
{
    return (int)dlg.GetDlgItem(1261)->SendMessage(PBM_GETPOS, 0, 0);
}

// The progress bar drawn into a 32-bit DIB: the colour at a fraction of its width.
struct BarPixels
{
    std::vector<DWORD> bits;
    int width = 0, height = 0;
    DWORD At(double fx) const { return bits[(size_t)(height / 2) * width + (int)(fx * width)] & 0xFFFFFF; }
};

BarPixels DrawBar(CWnd& dlg)
{
    BarPixels px;
    CWnd* pBar = dlg.GetDlgItem(1261);
    CRect rc;
    pBar->GetClientRect(&rc);
    px.width = rc.Width();
    px.height = rc.Height();
    CDibCanvas canvas(px.width, px.height, RGB(0, 0, 0));
    pBar->SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.DC()->GetSafeHdc(), PRF_CLIENT);
    for (COLORREF cr : canvas.Snapshot())
        px.bits.push_back((GetRValue(cr) << 16) | (GetGValue(cr) << 8) | GetBValue(cr));
    return px;
}

class SortDialogsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        g_calls.clear();
        SetMarketDataCalls(&kRecording);
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "frame mgr", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
        ASSERT_TRUE(m_quotes.Create(&m_parent, 1001));
        m_pSaved = SwapQuoteDataMgr(&m_quotes);
        ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, CRect(0, 0, 10, 10), NULL, 0));
    }
    void TearDown() override
    {
        m_owner.DestroyWindow();
        SwapQuoteDataMgr(m_pSaved);
        m_parent.DestroyWindow();
        SetMarketDataCalls(NULL);
    }
    static LRESULT Event26(CWnd& dlg, INT32 total, INT32 done, DWORD worker, INT32 finished)
    {
        BackProcStatus s = {total, done, worker, finished};
        return dlg.SendMessage(KN_NOTIFY_MESSAGE, KNN_BACKPROCSTATUS, (LPARAM)&s);
    }

    CWnd m_parent;
    CQuoteDataMgr m_quotes;
    CQuoteDataMgr* m_pSaved = NULL;
    COwnerWnd m_owner;
};
}

TEST_F(SortDialogsTest, RunDialogFollowsOnlyItsOwnWorker)
{
    CSortRunDlg dlg(&m_owner);
    ASSERT_TRUE(dlg.Start("A.TW,B.TW"));
    ASSERT_TRUE(dlg.Create(CSortRunDlg::IDD, &m_owner));
    EXPECT_EQ(1, m_quotes.GetListenerCount());
    EXPECT_EQ(0, BarPos(dlg));
    EXPECT_EQ(CString("目前進度: 0%"), Label(dlg));

    const BarPixels empty = DrawBar(dlg);
    ASSERT_GT(empty.width, 10);
    EXPECT_EQ(empty.At(0.3), empty.At(0.9));
    EXPECT_EQ(1, Event26(dlg, 8, 5, 5, 0));
    EXPECT_EQ(62, BarPos(dlg));
    EXPECT_EQ(CString("目前進度: 62%"), Label(dlg));
    // The bar is filled to about 62 %: a point at 30 % has the bar's colour, one at 90 % not.
    const BarPixels shown = DrawBar(dlg);
    EXPECT_NE(shown.At(0.3), shown.At(0.9));
    EXPECT_NE(empty.At(0.3), shown.At(0.3));
    EXPECT_EQ(empty.At(0.9), shown.At(0.9));
    // Another worker, or the full handle compared as a number, changes nothing.
    EXPECT_EQ(1, Event26(dlg, 8, 7, 6, 0));
    EXPECT_EQ(1, Event26(dlg, 8, 7, 0x12345, 0));
    EXPECT_EQ(62, BarPos(dlg));
    EXPECT_EQ(1, dlg.SendMessage(KN_NOTIFY_MESSAGE, KNN_BACKPROCSTATUS, 0));
    EXPECT_EQ(0, dlg.SendMessage(KN_NOTIFY_MESSAGE, KNN_SYMBOLCHANGE, 0));
    EXPECT_EQ(1, Event26(dlg, 7, 3, 5, 0));
    EXPECT_EQ(CString("目前進度: 42%"), Label(dlg));

    dlg.DestroyWindow();
    EXPECT_EQ(0, m_quotes.GetListenerCount());
    const std::vector<std::string> expected = {"Start A.TW,B.TW"};
    EXPECT_EQ(expected, g_calls);
}

TEST_F(SortDialogsTest, RunDialogCancelAbortsItsWorker)
{
    CCancellingRunDlg dlg(&m_owner);
    ASSERT_TRUE(dlg.Start("A.TW"));
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    ASSERT_EQ(2u, g_calls.size());
    EXPECT_EQ("Abort " + std::to_string(0x1234500000005ULL), g_calls[1]);
    EXPECT_EQ(0, m_quotes.GetListenerCount());
}

TEST_F(SortDialogsTest, RunDialogUnknownTotalAndCompleteRun)
{
    // The quote table knows it as its load progress window.
    CLoadProgressDlg dlg(&m_owner);
    ASSERT_TRUE(dlg.Create(CLoadProgressDlg::IDD, &m_owner));
    EXPECT_EQ(1, m_quotes.GetListenerCount());
    // Done equals total: the run is complete.
    EXPECT_EQ(1, Event26(dlg, 7, 7, 0, 0));
    EXPECT_EQ(100, BarPos(dlg));
    dlg.DestroyWindow();
}

TEST_F(SortDialogsTest, StatusDialogTellsItsOwner)
{
    // The quote table knows it as its sort progress window.
    CSortProgressDlg dlg(&m_owner);
    ASSERT_TRUE(dlg.Create(CSortProgressDlg::IDD, &m_owner));
    dlg.m_total = 7;
    dlg.SetProgress(0);
    EXPECT_EQ(CString("目前進度: 0%"), Label(dlg));
    dlg.SetProgress(3);
    EXPECT_EQ(42, BarPos(dlg));
    EXPECT_TRUE(m_owner.m_status.empty());
    dlg.SetProgress(7);
    ASSERT_EQ(1u, m_owner.m_status.size());
    EXPECT_EQ(1u, m_owner.m_status[0]);
    dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
    ASSERT_EQ(2u, m_owner.m_status.size());
    EXPECT_EQ(2u, m_owner.m_status[1]);
    dlg.DestroyWindow();

    // A label without ':' keeps its whole text.
    CSortStatusDlg plain(5, &m_owner);
    ASSERT_TRUE(plain.Create(CSortStatusDlg::IDD, &m_owner));
    plain.SetDlgItemText(1141, "Busy");
    plain.SetProgress(1);
    EXPECT_EQ(CString("Busy: 20%"), Label(plain));
    plain.DestroyWindow();
}
