// A K-line pane of 2330 with its news panel as the last panel: 120 day bars of the scripted feed
// ending on 11 December 2026, and the day's headlines about the symbol in the news cache of the
// market-data service served in this process (for screenshots).
#include <afxwin.h>

#include <math.h>
#include <stdio.h>

#include <memory>
#include <string>
#include <vector>

#include "AppGlobals.h"
#include "KChartModeData.h"
#include "KLineShowcaseWnd.h"
#include "KNProxyApi.h"
#include "MarketDataInProcess.h"
#include "NewsCage.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"
#include "ShowcaseApp.h"
#include "ShowcaseSymbol.h"
#include "ovStock.h"

namespace {

const char* const kID = "2330";
const INT32 kToday = 20261211;

class CShowcaseWnd : public CKLineShowcaseWnd
{
public:
    // Undoes StartNews in reverse order. The page's manager goes back in place before the news
    // manager is closed, so the global one is not left pointing at a destroyed object; the service
    // stops last, after its client side has been shut down. The base destructor then swaps out the
    // page's manager in turn.
    ~CShowcaseWnd() override
    {
        if (m_bSwapped)
            SwapQuoteDataMgr(m_pPageData);
        if (m_pNewsData)
        {
            m_pNewsData->Fini();
            m_pNewsData->DestroyWindow();
        }
        m_dataParent.DestroyWindow();
        if (m_hMsg != NULL)
        {
            KNSFini();
            ::DestroyWindow(m_hMsg);
        }
        m_object.Stop();
    }

    BOOL CreateShowcase()
    {
        AddKLineSymbol(kID, "台積電");
        std::vector<OVServiceBar> bars;
        INT32 nClose = 58000;
        for (int i = 0; i < 120; ++i)
        {
            nClose = (INT32)(58000 * (1 + sin(i / 7.0) * 0.06 + sin(i / 2.1) * 0.02 + i * 0.0005));
            // The open lies 1/300 under the close, so the bars all rise: a close of 58000 gives
            // open 57807, high 58483 and low 57473.
            bars.push_back(ShowcaseBar(ScriptedAddDays(kToday, i - 120), nClose - nClose / 300, nClose + nClose / 120,
                                       nClose - nClose / 110, nClose, 20000 + (i * 53) % 9000));
        }
        SetDayHistory(kID, bars, bars.back().nDate);
        SetScriptedDayQuote(m_feed, kID, kToday, nClose, nClose + 300, nClose - 200, 12345, 1000);

        CKChartModeData* pMode = MakeKLinePage(900, 600, "K-line news");
        // MakeKLinePage comes first because it puts the page's own manager in place; StartNews
        // then swaps the news manager over it. The other way round, the page's manager would
        // replace the one with the headlines.
        if (pMode == NULL || !StartNews())
            return FALSE;
        pMode->SetFreq(KCHART_FREQ_DAY);
        pMode->GetIndicator(KCHART_FREQ_DAY, KCHART_NEWS_ENTRY)->SetSubChart(1);
        pMode->SetActiveSymbol(kID, TRUE, TRUE);
        return m_view.CreateIn(this, &m_page);
    }

private:
    // The market-data service in this process, a quote-data manager over it in place of the
    // page's, and the day's headlines about 2330 in its news cache.
    BOOL StartNews()
    {
        if (!m_object.Start())
            return FALSE;
        m_hMsg = ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL);
        if (KNSInit(m_hMsg, 1, GetInternalName(), m_object.GetProgId(), 3) != 1)
            return FALSE;
        // A popup without WS_VISIBLE, so it stays hidden; it serves only as the parent of the
        // manager's window.
        if (!m_dataParent.CreateEx(0, AfxRegisterWndClass(0), "mgr", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0))
            return FALSE;
        m_pNewsData.reset(new CQuoteDataMgr);
        if (!m_pNewsData->Create(&m_dataParent, 1001))
            return FALSE;
        m_pNewsData->Init();
        // The manager swapped out is kept so the destructor can restore it. The flag is set only
        // here, so a start that fails earlier leaves the global manager alone.
        m_pPageData = SwapQuoteDataMgr(m_pNewsData.get());
        m_bSwapped = true;
        CNewsCage* pCage = m_pNewsData->GetNewsCage();
        if (pCage == NULL)
            return FALSE;
        pCage->ReloadProviders(NULL);
        pCage->ClearItems();
        static const char* const kTitles[] = {
            "台積電董事會通過資本預算，擴大先進製程產能", "外資連三日買超台積電，成交量放大",
            "台積電十一月營收創同期新高",               "半導體類股走強，權值股領漲",
            "法人看好先進封裝需求延續至明年",           "台積電海外新廠進度順利",
            "美元走弱，台股早盤震盪走高",               "台積電ADR夜盤上漲百分之二",
        };
        for (int i = 0; i < 8; ++i)
        {
            // Each takes the related codes of CNA's first headline of the day (2330, 6488).
            NewsHeadline codes;
            memset(&codes, 0, sizeof(codes));
            void* h = KNGetNewsSymbol("CNA", "20261211");
            if (h == NULL)
                return FALSE;
            const int n = KNGetNewsHeadline(h, &codes, 1, 1, "");
            // The handle is released before the count is tested, so the failing path does not leak
            // it.
            KNReleaseNewsSymbol(h);
            if (n != 1)
                return FALSE;
            NewsHeadline record;
            // The record is zeroed first because the fields below are copied without a terminator;
            // the bytes left between them stay 0.
            memset(&record, 0, sizeof(record));
            memcpy(record.data, "CNA", 3);
            memcpy(record.data + 5, "20261211", 8);
            char szTime[7];
            // Newest first: i = 0 gives "130000", i = 4 gives "090800" and i = 7 gives "065900".
            // The hour keeps two digits for these eight, so the six characters and the terminator
            // just fill szTime.
            sprintf(szTime, "%02d%02d00", 13 - i, (i * 17) % 60);
            memcpy(record.data + 14, szTime, 6);
            memcpy(record.data + 22, kID, 4);
            // Gives the eight records different sequence numbers, 200 to 207.
            const INT16 nSeq = (INT16)(200 + i);
            memcpy(record.data + 56, &nSeq, 2);
            strncpy(reinterpret_cast<char*>(record.rest), kTitles[i], 83);
            record.nRelatedCount = codes.nRelatedCount;
            record.dwRelatedBlock = codes.dwRelatedBlock;
            pCage->GetStore().AddOrUpdate(0, MakeNewsTime("20261211", szTime), "", record);
        }
        return TRUE;
    }

    // Declared first and so destroyed last, after the manager that works over the service.
    CMarketDataInProcess m_object;
    HWND m_hMsg = NULL;
    CWnd m_dataParent;
    std::unique_ptr<CQuoteDataMgr> m_pNewsData;
    CQuoteDataMgr* m_pPageData = NULL;
    bool m_bSwapped = false;
};

class CKLineNewsApp : public CShowcaseAppOf<CShowcaseWnd>
{
public:
    CKLineNewsApp() : CShowcaseAppOf("ovkklinenews_showcase", START_PAGES) {}
};

CKLineNewsApp theApp;

} // namespace
