// The alert report pane of a page cell in grid form, with its title band, after a full delivery
// of an account's stock and futures reports; "sheet" shows its settings sheet over it, "sheet
// accounts" on the account page. Not run by ctest.
#include <afxwin.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "MatchReportModeData.h"
#include "MatchReportModeSheet.h"
#include "MatchReportPaneWnd.h"
#include "MgrMsg.h"
#include "OvcMgr.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "QuoteDataMgr.h"
#include "ReportTestPane.h"
#include "ShowcaseApp.h"
#include "ShowcaseHost.h"

namespace {

// The order-report record: entries "RA" (display type 1) and "RB" (type 2).
class CShowcaseQuoteDataMgr : public CQuoteDataMgr
{
protected:
    // The record is filled by byte offset. The number 9 at 276 has to be the one ReadPLXBlock
    // accepts, and the count 2 at 280 has to agree with the entries that block holds; a new entry
    // means changing both methods.
    BOOL ReadPLXInfo(void* pRecord) override
    {
        BYTE* p = (BYTE*)pRecord;
        memset(p, 0, 284);
        memcpy(p, "SV", 2);
        memcpy(p + 5, "SVC", 3);
        const UINT32 id = 9;
        const INT32 n = 2;
        memcpy(p + 276, &id, 4);
        memcpy(p + 280, &n, 4);
        return TRUE;
    }
    // ReadPLXInfo writes only into the caller's record and allocates nothing, so there is nothing
    // to give back.
    void ReleasePLXInfo(void*) override {}
    // The return value is the full block size, 2 x 262 = 524 bytes, even when less was copied, so
    // a call with a NULL buffer or size 0 just measures. Any block number but 9 gives 0.
    int ReadPLXBlock(UINT32 dwBlock, void* pBuffer, int nSize) override
    {
        if (dwBlock != 9)
            return 0;
        std::string block(262 * 2, '\0');
        const char* const entries[] = {"RA", "RB"};
        for (int i = 0; i < 2; ++i)
        {
            // Entry i starts at 262 * i, so "RB" lies at 262 and its key 2 at 390. The string
            // starts out zeroed, which ends the two-letter names.
            memcpy(&block[262 * i], entries[i], 2);
            const INT16 nKey = (INT16)(i + 1);
            memcpy(&block[262 * i + 128], &nKey, 2);
        }
        if (pBuffer != NULL && nSize > 0)
            memcpy(pBuffer, block.data(), std::min((size_t)nSize, block.size()));
        return (int)block.size();
    }
    BOOL ReadUserInfo22(LPCTSTR, CString&) override { return FALSE; }
    BOOL IsLoggedIn() override { return TRUE; }
};

class CShowcaseFrame : public CShowcaseHost
{
public:
    BOOL CreateShowcase()
    {
        if (!CreateHost("警示回報查詢", 900, 420))
            return FALSE;
        CPageRecord& page = m_view.m_page;
        CPaneRecord* pPane = new CPaneRecord;
        pPane->m_rect = CRect(1, 1, page.m_cx - 1, page.m_cy - 1);
        // The mode number here and the one asked of GetModeData have to agree, or the settings
        // below go to a mode the pane does not show.
        pPane->m_nMode = 14;
        if (CMatchReportModeData* pMode = dynamic_cast<CMatchReportModeData*>(pPane->GetModeData(14)))
        {
            CStringArray accounts;
            // The same account text is used to find the report stream in the application's
            // CreateShowcase, and the report lines carry it as the number 12345.
            accounts.Add("0012345");
            pMode->SetAccounts(&accounts);
            pMode->SetShowType(0);
            pMode->SetShowTitle(1);
            pMode->SetUseDefaultFaces(1);
        }
        page.AddPane(-1, pPane);
        page.m_nActive = 0;
        return ShowPage();
    }
    // NULL when the cell has no frame or its pane is of another class; the caller reports that on
    // stderr instead of failing.
    CMatchReportPaneWnd* GetPane()
    {
        CPaneFrame* pFrame = m_view.GetCellFrame(0);
        return pFrame != NULL ? dynamic_cast<CMatchReportPaneWnd*>(pFrame->GetPane()) : NULL;
    }
};

class CMatchReportShowcaseApp : public CShowcaseApp
{
public:
    CMatchReportShowcaseApp() : CShowcaseApp("ovkmatchreportpane_showcase", START_PAGES) {}

protected:
    BOOL Prepare() override
    {
        SetQuoteDataMgr(&m_quotes);
        return TRUE;
    }
    CWnd* CreateShowcase() override
    {
        CShowcaseFrame* pFrame = new CShowcaseFrame;
        if (!pFrame->CreateShowcase())
            return NULL;
        CMatchReportPaneWnd* pPane = pFrame->GetPane();
        // Looked up only after the page is shown. Without a stream no lines are made, and the
        // window still opens with an empty grid.
        CMsgSymbol* pStream = GetMgrMsg()->FindMsgSymbol("RA", "0012345");
        if (pPane != NULL && pStream != NULL)
        {
            CStringArray lines;
            const char* symbols[] = {"2330", "2317", "2454", "1301"};
            const int prices[] = {58500, 10450, 91500, 7830};
            const int codes[] = {1, 88, 3, 88, 4, 1, 88};
            for (int i = 0; i < 14; ++i)
            {
                CString strOrder;
                strOrder.Format("A%04d", 17 + i * 3);
                // The index picks from cycles of different lengths, so the rows vary but are the
                // same on each run. For i = 5: code 1, order A0032, side S, symbol 2317, price
                // 10450 + 250 = 10700 and quantity 1000 * 3 = 3000.
                lines.Add(SecuritiesLine(codes[i % 7], 12345, strOrder, '0', "0034"[i % 4], i % 2 ? 'S' : 'B', symbols[i % 4],
                                         prices[i % 4] + i * 50, 1000 * (1 + i % 3), ReportTime(300 + i * 47)));
            }
            // One futures report with a single contract and one with two, so both shapes appear in
            // the grid; the first passes an empty second symbol.
            lines.Add(FuturesLine(88, 12345, "F0031", 'B', 'R', "TXFA6", 'B', 18250000, "", ' ', 0, 2, ReportTime(1500)));
            lines.Add(FuturesLine(1, 12345, "F0032", 'S', 'I', "TXFA6", 'S', 18300000, "TXFB6", 'B', 18320000, 1,
                                  ReportTime(1560)));
            pStream->AppendLines(lines);
            // Sent, not posted: the pane has handled the delivery before the record count is
            // tested below.
            pPane->SendMessage(0x478, 4, (LPARAM)pStream);
        }
        // The order of the tests matters, as the grid is reached only once the pane is known to
        // exist.
        if (pPane == NULL || pStream == NULL || pPane->GetGrid().GetRecords().GetCount() == 0)
            fprintf(stderr, "ovkmatchreportpane_showcase: no reports shown (pane %d, stream %d)\n", pPane != NULL,
                    pStream != NULL);
        pFrame->ShowWindow(SW_SHOW);
        pFrame->UpdateWindow();
        if (m_lpCmdLine != NULL && strncmp(m_lpCmdLine, "sheet", 5) == 0 && pPane != NULL)
        {
            // The sheet works on its own data, filled from the pane's settings before Create so
            // that its pages start from them.
            m_sheet.reset(new CMatchReportModeSheet(pFrame));
            if (CMatchReportModeData* pMode = pPane->GetMatchReportModeData())
            {
                m_sheet->GetData().CopyFontSettings(*pMode);
                m_sheet->GetData().CopyFrom(*pMode);
            }
            if (m_sheet->Create(pFrame) && strstr(m_lpCmdLine, "accounts") != NULL)
                m_sheet->SetActivePage(1);
        }
        return pFrame;
    }
    // The sheet's window goes before its object. The global manager pointer is cleared last,
    // because m_quotes is a member of this application and must not be reached through it
    // afterwards.
    void Finish() override
    {
        if (m_sheet && m_sheet->GetSafeHwnd() != NULL)
            m_sheet->DestroyWindow();
        m_sheet.reset();
        SetQuoteDataMgr(NULL);
    }

private:
    std::unique_ptr<CMatchReportModeSheet> m_sheet;
    CShowcaseQuoteDataMgr m_quotes;
};

CMatchReportShowcaseApp theApp;

} // namespace
