// A page of four panes on the feed test peer's data, the peer playing a trade of every stock each
// second: time and sales on the demo market's stocks (two tables over a marquee strip), the
// bid/ask analysis of the listed index, the signal pane (no alert conditions come from the peer)
// and the sector pane of a group of the demo stocks. Not run by ctest; run from the build's bin
// folder.
#include "FeedShowcaseApp.h"

#include <afxwin.h>

#include "BidAskModeData.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "SectorModeData.h"
#include "ShowcaseHost.h"
#include "SignalModeData.h"
#include "SymbolListRef.h"
#include "TSModeData.h"
#include "ovSymbol.h"

#include <cstdio>

namespace {

const char kKey[] = "demo:0001:SESS34:9";
const char kLists[] = "[Lists]\r\n1=L01;示範股;2330.TW,2317.TW,1101.TW,0050.TW,2454.TW\r\n"
                      "[Default]\r\nID=L01\r\n"
                      "[Group2]\r\n1=Industry;S01:示範類股;2330.TW,2317.TW,1101.TW,2454.TW\r\n"
                      "[Group4]\r\n1=Index;TW:Taiwan;TSE.TW,OTC.TW\r\n";

CPaneRecord* AddCell(CPageRecord& page, const CRect& rc, int nMode)
{
    CPaneRecord* pPane = new CPaneRecord;
    pPane->m_rect = rc;
    pPane->m_nMode = nMode;
    page.AddPane(-1, pPane);
    return pPane;
}

class CShowcaseFrame : public CShowcaseHost
{
public:
    BOOL CreateShowcase()
    {
        if (!CreateHost("逐筆、買賣、選股、類股 - "
                        "行情來源",
                        1200, 740))
            return FALSE;
        CPageRecord& page = m_view.m_page;
        const int cx = page.m_cx, cy = page.m_cy, mx = cx / 2, my = cy / 2;
        CPaneRecord* pTS = AddCell(page, CRect(1, 1, mx - 1, my - 1), 5);
        if (CTSModeData* pMode = dynamic_cast<CTSModeData*>(pTS->GetModeData(5))) {
            CSymbolListRef ref;
            ref.Set(1, "L01");
            pMode->SetWatchList(ref);
            pMode->SetColumn(1);
            pMode->SetType(3);
        }
        CPaneRecord* pBidAsk = AddCell(page, CRect(mx + 1, 1, cx - 1, my - 1), 7);
        if (CBidAskModeData* pMode = dynamic_cast<CBidAskModeData*>(pBidAsk->GetModeData(7)))
            pMode->SetID("TSE.TW");
        CPaneRecord* pSignal = AddCell(page, CRect(1, my + 1, mx - 1, cy - 1), 8);
        if (CSignalModeData* pMode = dynamic_cast<CSignalModeData*>(pSignal->GetModeData(8))) {
            CStringArray ids;
            ids.Add("AL000001.TW");
            pMode->SetAlertIDs(ids);
        }
        CPaneRecord* pSector = AddCell(page, CRect(mx + 1, my + 1, cx - 1, cy - 1), 9);
        if (CSectorModeData* pMode = dynamic_cast<CSectorModeData*>(pSector->GetModeData(9)))
            pMode->SetGroupID("S01");
        page.m_nActive = 0;
        return ShowPage();
    }
};

class CShowcaseApp : public CFeedShowcaseApp<CShowcaseFrame>
{
public:
    CShowcaseApp() : CFeedShowcaseApp("ovkfourpanes_showcase", kKey) {}

protected:
    const char* Lists() override { return kLists; }
};

CShowcaseApp theApp;

} // namespace
