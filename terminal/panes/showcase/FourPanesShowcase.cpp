// A page of four panes on the feed test peer's data, the peer playing a trade of every stock each
// second: time and sales on the demo market's stocks (two tables over a marquee strip), the
// bid/ask analysis of the listed index, the signal pane (the peer has no alert conditions: two
// scripted conditions get a hit on a demo stock every two seconds) and the sector pane of a group
// of the demo stocks. With "sheet <mode> [page]" the settings sheet of the pane of that mode (5,
// 7, 8, 9) is shown over the page at that page. Not run by ctest; run from the build's bin folder.
#include "FeedShowcaseApp.h"

#include <afxwin.h>

#include "BidAskModeData.h"
#include "BidAskModeSheet.h"
#include "PaneSheetShowcase.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "SectorModeData.h"
#include "SectorModeSheet.h"
#include "ShowcaseHost.h"
#include "SignalModeData.h"
#include "SignalModeSheet.h"
#include "SignalPaneWnd.h"
#include "SignalTicks.h"
#include "SymbolListRef.h"
#include "TSModeData.h"
#include "TSModeSheet.h"
#include "ovStock.h"
#include "ovSymbol.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

const char kKey[] = "demo:0001:SESS34:9";
const char kLists[] = "[Lists]\r\n1=L01;示範股;2330.TW,2317.TW,1101.TW,0050.TW,2454.TW\r\n"
                      "[Default]\r\nID=L01\r\n"
                      "[Group2]\r\n1=Industry;S01:示範類股;2330.TW,2317.TW,1101.TW,2454.TW\r\n"
                      "[Group4]\r\n1=Index;TW:Taiwan;TSE.TW,OTC.TW\r\n"
                      "[Group12]\r\n1=台灣市場;P1:技術面;AL000001.TW,AL000002.TW,AL000003.TW\r\n"
                      "[BaseAttr1.21]\r\n1=AL000001.TW;突破季線;0\r\n2=AL000002.TW;量增價漲;1\r\n"
                      "3=AL000003.TW;低本益比;2\r\n";

// The scripted alert conditions and the demo stocks they hit, with their reference prices.
const char* const kConditions[2] = {"AL000001.TW", "AL000002.TW"};
const char* const kConditionNames[2] = {"突破季線", "量增價漲"};
struct Hit
{
    const char* id;
    INT32 nRef;
};
const Hit kHits[] = {{"2330.TW", 58000}, {"2317.TW", 10450}, {"1101.TW", 3850}, {"2454.TW", 91200}};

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
            for (const char* id : kConditions)
                ids.Add(id);
            pMode->SetAlertIDs(ids);
            pMode->SetAlertSelectIDs(ids);
            pMode->SetType(1);
        }
        CPaneRecord* pSector = AddCell(page, CRect(mx + 1, my + 1, cx - 1, cy - 1), 9);
        if (CSectorModeData* pMode = dynamic_cast<CSectorModeData*>(pSector->GetModeData(9)))
            pMode->SetGroupID("S01");
        page.m_nActive = 0;
        m_records[0] = pTS;
        m_records[1] = pBidAsk;
        m_records[2] = pSignal;
        m_records[3] = pSector;
        return ShowPage();
    }
    CPaneWnd* GetPane(int nCell)
    {
        CPaneFrame* pFrame = m_view.GetCellFrame(nCell);
        return pFrame != NULL ? pFrame->GetPane() : NULL;
    }
    CPaneRecord* m_records[4] = {};
};

// The settings sheet of a pane mode on a copy of the pane's settings, shown modeless.
template <class TSheet, class TData> CModePropertySheet* MakeSheet(CWnd* pParent, CPaneRecord* pRecord, int nMode)
{
    LoadShowcaseFaceNames();
    TSheet* pSheet = new TSheet(pParent);
    if (TData* pMode = dynamic_cast<TData*>(pRecord->GetModeData(nMode)))
        pSheet->GetData().CopyFrom(*pMode);
    return pSheet;
}

class CFourPanesShowcaseApp : public CFeedShowcaseApp<CShowcaseFrame>
{
public:
    CFourPanesShowcaseApp() : CFeedShowcaseApp("ovkfourpanes_showcase", kKey) {}

protected:
    const char* Lists() override { return kLists; }
    void Shown() override
    {
        s_pApp = this;
        // The condition objects take their data from the scripted feed; everything else stays live.
        for (const Hit& h : kHits)
            AddHitSymbol(m_conditionFeed, h.id, 1);
        for (const char* id : kConditions)
            m_conditionFeed.AddList(id, 24, 26, 45);
        CStockFeed* pLive = ovStockSetFeed(&m_conditionFeed);
        CStockList* pList = MakeConditionList({{kConditions[0], kConditionNames[0]}, {kConditions[1], kConditionNames[1]}});
        ovStockSetFeed(pLive);
        if (CSignalPaneWnd* pPane = dynamic_cast<CSignalPaneWnd*>(m_pWindow->GetPane(2))) {
            pPane->SetConditionList(pList);
            pPane->SetConditionColorFlag(kConditions[0], 0);
            pPane->SetConditionColorFlag(kConditions[1], 1);
        }
        pList->Release();
        for (int i = 0; i < 6; ++i)
            AddHit();
        m_nTimer = ::SetTimer(NULL, 0, 2000, OnHitTimer);
        ShowSheet();
    }
    int ExitInstance() override
    {
        if (m_nTimer != 0)
            ::KillTimer(NULL, m_nTimer);
        if (m_sheet && m_sheet->GetSafeHwnd() != NULL)
            m_sheet->DestroyWindow();
        m_sheet.reset();
        return CFeedShowcaseApp::ExitInstance();
    }

private:
    // "sheet <mode> [page [dialog]]": dialog 328 or 329 opens the filter page's threshold dialog
    void ShowSheet()
    {
        if (m_lpCmdLine == NULL || strncmp(m_lpCmdLine, "sheet ", 6) != 0)
            return;
        char* pEnd = NULL;
        const int nMode = (int)strtol(m_lpCmdLine + 6, &pEnd, 10);
        const int nPage = pEnd != NULL ? (int)strtol(pEnd, &pEnd, 10) : 0;
        const int nDialog = pEnd != NULL ? atoi(pEnd) : 0;
        CPaneRecord** records = m_pWindow->m_records;
        switch (nMode) {
        case 5:
            m_sheet.reset(MakeSheet<CTSModeSheet, CTSModeData>(m_pWindow, records[0], 5));
            break;
        case 7:
            m_sheet.reset(MakeSheet<CBidAskModeSheet, CBidAskModeData>(m_pWindow, records[1], 7));
            break;
        case 8:
            m_sheet.reset(MakeSheet<CSignalModeSheet, CSignalModeData>(m_pWindow, records[2], 8));
            break;
        case 9:
            m_sheet.reset(MakeSheet<CSectorModeSheet, CSectorModeData>(m_pWindow, records[3], 9));
            break;
        default:
            return;
        }
        if (!m_sheet->Create(m_pWindow))
            return;
        m_sheet->SetActivePage(nPage);
        const int nButton = nDialog == 328 ? 1101 : nDialog == 329 ? 1102 : 0;
        HWND hPage = nPage < m_sheet->GetPageCount() ? m_sheet->GetPage(nPage)->GetSafeHwnd() : NULL;
        if (nMode == 8 && nButton != 0 && hPage != NULL)
            ::PostMessage(hPage, WM_COMMAND, MAKEWPARAM(nButton, BN_CLICKED), (LPARAM)::GetDlgItem(hPage, nButton));
    }
    // A hit of one of the conditions on a demo stock.
    void AddHit()
    {
        const int i = m_nHits++;
        const int c = i % 2;
        const Hit& h = kHits[(i * 3) % 4];
        const INT32 nPrice = h.nRef + ((i * 7) % 5 - 2) * (h.nRef / 200);
        m_conditionFeed.Add(kConditions[c], 24, 26, MakeSignalTick(9 * 3600 + 600 + i * 37, h.id, nPrice, h.nRef));
        if (CSignalPaneWnd* pPane = dynamic_cast<CSignalPaneWnd*>(m_pWindow->GetPane(2)))
            pPane->OnConditionTick(c, m_conditionFeed.symbols[kConditions[c]].lists[24].Count() - 1, 24);
    }
    static void CALLBACK OnHitTimer(HWND, UINT, UINT_PTR, DWORD)
    {
        if (s_pApp != NULL && s_pApp->m_pWindow != NULL && s_pApp->m_nHits < 200)
            s_pApp->AddHit();
    }

    static CFourPanesShowcaseApp* s_pApp;
    CScriptedStockFeed m_conditionFeed;
    int m_nHits = 0;
    UINT_PTR m_nTimer = 0;
    std::unique_ptr<CModePropertySheet> m_sheet;
};

CFourPanesShowcaseApp* CFourPanesShowcaseApp::s_pApp = NULL;

CFourPanesShowcaseApp theApp;

} // namespace
