// A page of the option chain pane on the history data's option class "TXO": the underlying's
// quote from the feed test peer's index, the contracts of the first month played by the peer,
// through the market-data object, the manager logged in to the peer and the quote-data manager.
// Not run by ctest; run from the build's bin folder. With "sheet [page]" the pane's settings sheet
// is shown over it at that page, its series list from the option groups ("sheet 0 series": that
// list dropped down).
// With the arguments "bench <out file> [runs]" it times the repaint of the call grid for one
// quote (the cell state of the row taken from the contract's quote, the row invalidated and
// painted) and writes the median to the file, then ends.
#include "FeedShowcaseApp.h"

#include <afxwin.h>

#include <string.h>

#include "BenchRuns.h"
#include "OptionModeData.h"
#include "OptionModeSheet.h"
#include "OptionPaneWnd.h"
#include "PaneSheetShowcase.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "ShowcaseHost.h"
#include "StockList.h"
#include "ovStock.h"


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
            pMode->SetTitleIDList(ids);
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
        // the columns' names: the chain's six and the rest of the fields offered on the
        // settings sheet's field page
        m_stage.LoadTitles("[Titles]\r\n1=T1;選擇權;5;49,50,48,78,51,52\r\n[Default]\r\nID=T1\r\n"
                           "[Fields]\r\n1=49;買進\r\n2=50;賣出\r\n3=48;成交\r\n4=78;漲跌\r\n5=51;單量\r\n"
                           "6=52;總量\r\n7=79;漲幅\r\n8=101;買量\r\n9=102;賣量\r\n10=8;最高\r\n11=9;最低\r\n"
                           "12=7;開盤\r\n13=6;昨收\r\n14=77;均價\r\n15=80;內外盤比\r\n16=37;未平倉\r\n"
                           "17=38;未平倉變化\r\n18=39;結算價\r\n19=114;內含價值\r\n20=151;時間價值\r\n"
                           "21=141;波動率\r\n22=147;履約率\r\n23=143;理論價\r\n24=137;Delta\r\n25=138;Gamma\r\n"
                           "26=139;Theta\r\n27=140;Vega\r\n28=144;Rho\r\n29=142;隱含波動率\r\n"
                           "30=148;隱含履約率\r\n31=145;量P/C\r\n32=146;倉P/C\r\n");
    }
    // The option series of the settings sheet's list: the groups of kind 5.
    const char* Lists() override
    {
        return "[Lists]\r\n[Group5]\r\n1=期交所;TXO:臺指選擇權;TXO\r\n2=期交所;TEO:電子選擇權;TEO\r\n"
               "3=期交所;TFO:金融選擇權;TFO\r\n";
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
        // "sheet [page]" shows the settings sheet over the pane at that page
        const int nPage = ShowcaseSheetPage(m_lpCmdLine);
        COptionPaneWnd* pPane = m_pWindow->GetPane();
        if (nPage >= 0 && pPane != NULL)
            m_sheet.Show<COptionModeSheet>(m_pWindow, pPane->GetOptionModeData(), nPage);
        // "sheet 0 series": the series list dropped down
        CModePropertySheet* pSheet = m_sheet.Get();
        if (pSheet != NULL && strstr(m_lpCmdLine, "series") != NULL && pSheet->GetActivePage() != NULL)
            pSheet->GetActivePage()->SendDlgItemMessage(1241, CB_SHOWDROPDOWN, TRUE, 0);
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
        m_sheet.Close();
        return CFeedShowcaseApp::ExitInstance();
    }

private:
    CShowcaseSheet m_sheet;
};

COptionShowcaseApp theApp;

} // namespace
