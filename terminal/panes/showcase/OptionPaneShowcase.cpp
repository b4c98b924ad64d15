// A page of the option chain pane on the history data's option class "TXO": the underlying's
// quote from the feed test peer's index, the contracts of the first month played by the peer,
// through the market-data object, the manager logged in to the peer and the quote-data manager.
// Not run by ctest; run from the build's bin folder.
// With the arguments "bench <out file> [runs]" it times the repaint of the call grid for one
// quote (the cell state of the row taken from the contract's quote, the row invalidated and
// painted) and writes the median to the file, then ends.
#include "FeedShowcaseApp.h"

#include <afxwin.h>

#include "BenchRuns.h"
#include "OptionModeData.h"
#include "OptionModeSheet.h"
#include "OptionPaneWnd.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "ShowcaseHost.h"
#include "StockList.h"
#include "ovStock.h"

#include <cstring>
#include <memory>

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

class COptionShowcaseApp : public CFeedShowcaseApp<CShowcaseFrame>
{
public:
    COptionShowcaseApp() : CFeedShowcaseApp("ovkoptionpane_showcase", kKey) {}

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
    void Shown() override
    {
        // the contracts' and the underlying's first quotes
        if (COptionPaneWnd* pPane = m_pWindow->GetPane())
            WaitFor(
                [&] {
                    CStockList* pList = pPane->GetContractList();
                    CStockKey* pKey = pList != NULL && pList->GetCount() > 0 ? pList->GetStockKey(0) : NULL;
                    if (pKey != NULL)
                        pKey->UpdateQuote();
                    return pKey != NULL && pKey->IsQuoteValid();
                },
                10000);
        // "sheet" shows the settings sheet over the pane, "sheet fields" on its field page
        if (m_lpCmdLine != NULL && strncmp(m_lpCmdLine, "sheet", 5) == 0)
        {
            COptionPaneWnd* pPane = m_pWindow->GetPane();
            m_sheet.reset(new COptionModeSheet(m_pWindow));
            if (pPane != NULL && pPane->GetOptionModeData() != NULL)
                m_sheet->GetData().CopyFrom(*pPane->GetOptionModeData());
            if (m_sheet->Create(m_pWindow) && strstr(m_lpCmdLine, "fields") != NULL)
                m_sheet->SetActivePage(1);
        }
    }
    void RunBench(const char* pszArgs) override
    {
        CBenchFile file;
        COptionPaneWnd* pPane = m_pWindow->GetPane();
        if (!file.Parse(pszArgs, 200) || pPane == NULL || pPane->GetView() == NULL || pPane->GetContractList() == NULL)
            return;
        const COptionView* pView = pPane->GetView();
        CStockKey* pKey = pPane->GetContractList()->GetStockKey(pView->calls[pView->nFirstRow]->nPosition);
        COptionGridWnd& grid = pPane->GetGrid(0);
        CBenchRuns times("option grid, one quote (cell state of the row, row invalidated and painted)", "ms",
                         BENCH_MS, 3);
        for (int i = 0; i < file.Runs(); ++i)
        {
            Settle();
            times.Time([&] {
                pPane->UpdateItemCells(TRUE, pView->nFirstRow, pKey, TRUE);
                grid.InvalidateRowAt(0);
                grid.UpdateWindow();
            });
        }
        file.Write({&times.Counting("runs")}, CBenchRuns::Format("%d columns", (int)pPane->GetColumns().GetSize()).c_str());
    }
    int ExitInstance() override
    {
        if (m_sheet && m_sheet->GetSafeHwnd() != NULL)
            m_sheet->DestroyWindow();
        m_sheet.reset();
        return CFeedShowcaseApp::ExitInstance();
    }

private:
    std::unique_ptr<COptionModeSheet> m_sheet;
};

COptionShowcaseApp theApp;

} // namespace
