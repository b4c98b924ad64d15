// A page of the option chain pane on the history data's option class "TXO": the underlying's
// quote from the feed test peer's index, the contracts of the first month played by the peer,
// through the market-data object, the manager logged in to the peer and the quote-data manager.
// Not run by ctest; run from the build's bin folder.
// With the arguments "bench <out file> [runs]" it times the repaint of the call grid for one
// quote (the cell state of the row taken from the contract's quote, the row invalidated and
// painted) and writes the median to the file, then ends.
#include "FeedShowcaseApp.h"

#include <afxwin.h>
#include <ole2.h>

#include "OptionModeData.h"
#include "OptionPaneWnd.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "ShowcaseHost.h"
#include "StockList.h"
#include "TestPump.h"
#include "ovStock.h"
#include "ovSymbol.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const char kKey[] = "demo:0001:SESS41:9";

class CShowcaseFrame : public CShowcaseHost
{
public:
    BOOL CreateShowcase()
    {
        if (!CreateHost("選擇權報價 - 行情來源", 900, 420))
            return FALSE;
        CPageRecord& page = m_view.m_page;
        CPaneRecord* pPane = new CPaneRecord;
        pPane->m_rect = CRect(1, 1, page.m_cx - 1, page.m_cy - 1);
        pPane->m_nMode = 6;
        if (COptionModeData* pMode = dynamic_cast<COptionModeData*>(pPane->GetModeData(6)))
        {
            pMode->ApplyParam("TXO");
            CUIntArray ids;
            for (UINT n : {49u, 50u, 48u, 78u, 51u, 52u})
                ids.Add(n);
            pMode->SetTitleIDs(ids);
            // as a page read from its file: font size and faces set
            pMode->Validate();
        }
        page.AddPane(-1, pPane);
        page.m_nActive = 0;
        return ShowPage();
    }
    COptionPaneWnd* GetPane()
    {
        CPaneFrame* pFrame = m_view.GetCellFrame(0);
        return pFrame != NULL ? dynamic_cast<COptionPaneWnd*>(pFrame->GetPane()) : NULL;
    }
};

class CShowcaseApp : public CFeedShowcaseApp<CShowcaseFrame>
{
public:
    CShowcaseApp() : CFeedShowcaseApp("ovkoptionpane_showcase", kKey) {}

protected:
    std::vector<std::string> PeerArgs() override { return {"--option-symbols", "--clock", "103000"}; }
    void AfterStart() override
    {
        // the columns' names
        m_stage.LoadTitles("[Titles]\r\n1=T1;選擇權;5;49,50,48,78,51,52\r\n[Default]\r\nID=T1\r\n"
                           "[Fields]\r\n1=49;買進\r\n2=50;賣出\r\n3=48;成交\r\n4=78;漲跌\r\n5=51;單量\r\n"
                           "6=52;總量\r\n");
    }
    std::vector<const char*> IndexSymbols() override { return {"TSE.TW         "}; }
    std::vector<const char*> Exchanges() override { return {"1", "3"}; }
    void AfterShow() override
    {
        // the contracts' and the underlying's first quotes
        if (COptionPaneWnd* pPane = m_pWindow->GetPane())
            PumpUntil(
                [&] {
                    CStockList* pList = pPane->GetContractList();
                    CStockKey* pKey = pList != NULL && pList->GetCount() > 0 ? pList->GetStockKey(0) : NULL;
                    if (pKey != NULL)
                        pKey->UpdateQuote();
                    return pKey != NULL && pKey->IsQuoteValid();
                },
                10000);
    }
    void RunBench(const char* pszArgs) override
    {
        char szPath[MAX_PATH] = {0};
        int nRuns = 200;
        if (sscanf(pszArgs, "%259s %d", szPath, &nRuns) < 1 || nRuns < 1)
            return;
        COptionPaneWnd* pPane = m_pWindow->GetPane();
        if (pPane == NULL || pPane->GetView() == NULL || pPane->GetContractList() == NULL)
            return;
        const COptionView* pView = pPane->GetView();
        CStockKey* pKey = pPane->GetContractList()->GetStockKey(pView->calls[pView->nFirstRow]->nPosition);
        COptionGridWnd& grid = pPane->GetGrid(0);
        LARGE_INTEGER freq, t0, t1;
        QueryPerformanceFrequency(&freq);
        std::vector<double> times;
        for (int i = 0; i < nRuns; ++i)
        {
            PumpMessages();
            QueryPerformanceCounter(&t0);
            pPane->UpdateItemCells(TRUE, pView->nFirstRow, pKey, TRUE);
            grid.InvalidateRowAt(0);
            grid.UpdateWindow();
            QueryPerformanceCounter(&t1);
            times.push_back((t1.QuadPart - t0.QuadPart) * 1000.0 / freq.QuadPart);
        }
        std::sort(times.begin(), times.end());
        if (FILE* pFile = fopen(szPath, "w"))
        {
            fprintf(pFile,
                    "option grid, one quote (cell state of the row, row invalidated and painted): median %.3f ms "
                    "(p90 %.3f, fastest %.3f, slowest %.3f, %d runs, %d columns)\n",
                    times[times.size() / 2], times[times.size() * 9 / 10], times.front(), times.back(), (int)times.size(),
                    (int)pPane->GetColumns().GetSize());
            fclose(pFile);
        }
    }
};

CShowcaseApp theApp;

} // namespace
