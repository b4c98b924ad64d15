// The active report window with a day of reports: a batch of 2,000 domestic order and fill
// records parsed and listed (each run into an emptied window), and the list of 2,000 lines
// repainted line by line into a memory DC; the median time per run.
// Usage: ovkactivereport_bench [runs]
#include <afxwin.h>

#include <MsgSymbol.h>

#include <cstdio>
#include <string>

#include "../tests/ReportRecordBuilder.h"
#include "ActiveReportDlg.h"
#include "BenchProgram.h"

namespace
{
CBenchProgram theApp("ovkactivereport_bench");

const int kRecords = 2000;

// Orders of one account at one-second steps, every third one followed by its fill.
void FillRecords(CMsgSymbol& msg)
{
    CStringArray arr;
    for (int i = 0; i < kRecords; ++i)
    {
        char szNo[8];
        snprintf(szNo, sizeof(szNo), "%05d", i / 2 + 1);
        const long long nTime = 90000 + (i / 60) * 100 + i % 60;
        const std::string rec = i % 2 == 0 ? CReportRecordBuilder::Domestic("00", 0, szNo, i % 4 == 0 ? 'B' : 'S', 1000,
                                                                            100000 + i, 20261216, nTime)
                                           : CReportRecordBuilder::Domestic("01", 0, szNo, 'B', 1000, 100000 + i,
                                                                            20261216, nTime);
        arr.Add(rec.c_str());
    }
    msg.AppendLines(arr);
}
} // namespace

int main(int argc, char** argv)
{
    const int runs = theApp.Start(argc, argv, 9);
    CActiveReportDlg dlg;
    if (!dlg.Create(CActiveReportDlg::IDD, NULL))
    {
        printf("the window could not be made\n");
        return 1;
    }
    CMsgSymbol msg("SRV", "9801234");
    msg.SetAccountLabel("Bench 9801234");
    FillRecords(msg);

    CBenchRuns listing("2,000 records parsed and listed", "ms per batch", BENCH_MS, 1);
    listing.Quiet().Runs(runs, 1, 1, [&](int) {
        dlg.RemoveSubscriptionLines(&msg, TRUE);
        int nLine = -1;
        dlg.AddItems(&msg, &nLine, FALSE, TRUE);
    });
    listing.Print(CBenchRuns::Format("%d lines", dlg.GetLineCount()).c_str());

    CRect rcItem;
    dlg.GetList().GetItemRect(0, &rcItem, LVIR_BOUNDS);
    const int cx = rcItem.Width() > 0 ? rcItem.Width() : 900;
    const int cy = rcItem.Height() > 0 ? rcItem.Height() : 16;
    HDC hScreen = ::GetDC(NULL);
    CDC dc;
    dc.Attach(::CreateCompatibleDC(hScreen));
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, cx, cy * 50);
    ::ReleaseDC(NULL, hScreen);
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hBitmap);
    CBenchRuns painting("2,000 lines repainted", "ms per repaint", BENCH_MS, 1);
    painting.Quiet().Runs(runs, 1, 1, [&](int) {
        const int nLines = dlg.GetLineCount();
        for (int i = 0; i < nLines; ++i)
        {
            const int y = (i % 50) * cy;
            dlg.DrawLine(&dc, i, CRect(0, y, cx, y + cy), FALSE);
        }
        ::GdiFlush();
    });
    painting.Print(CBenchRuns::Format("%d lines of %dx%d", dlg.GetLineCount(), cx, cy).c_str());
    ::SelectObject(dc.GetSafeHdc(), hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(dc.Detach());
    dlg.DestroyWindow();
    return 0;
}
