// The news pane as a headline table with the selected item's body below it, its headlines from
// the market-data service's news history served in this process and a few Big5 headlines of the
// day on top; the second headline selected. Not run by ctest.
#include <afxwin.h>

#include <KNProxyApi.h>

#include <cstdio>

#include "AppGlobals.h"
#include "MarketDataInProcess.h"
#include "NewsCacheItems.h"
#include "NewsModeData.h"
#include "NewsPaneWnd.h"
#include "NewsTitleWnd.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "ScriptedShowcaseApp.h"
#include "ShowcaseHost.h"

namespace {

const struct
{
    const char* time;
    const char* title;
} kHeadlines[] = {
    {"133000", "台積電董事會通過資本預算 擴充先進製程產能"},
    {"131500", "外資今日買超台股逾百億元 電子權值股領漲"},
    {"130200", "央行理監事會維持利率不變 符合市場預期"},
    {"124500", "鴻海公布十一月營收 年增率創今年新高"},
    {"121000", "櫃買指數收紅 生技類股表現強勢"},
};

class CShowcaseFrame : public CShowcaseHost
{
public:
    BOOL CreateShowcase()
    {
        if (!CreateHost("即時新聞 - 標題與內文", 760, 480))
            return FALSE;
        CPageRecord& page = m_view.m_page;
        CPaneRecord* pPane = new CPaneRecord;
        pPane->m_rect = CRect(1, 1, page.m_cx - 1, page.m_cy - 1);
        pPane->m_nMode = 11;
        if (CNewsModeData* pMode = dynamic_cast<CNewsModeData*>(pPane->GetModeData(11)))
        {
            pMode->SetType(2);
            pMode->SetShowDetailWnd(1);
            pMode->SetSizes(3, 2);
        }
        page.AddPane(-1, pPane);
        page.m_nActive = 0;
        return ShowPage();
    }
    CNewsPaneWnd* GetNewsPane()
    {
        CPaneFrame* pFrame = m_view.GetCellFrame(0);
        return pFrame != NULL ? dynamic_cast<CNewsPaneWnd*>(pFrame->GetPane()) : NULL;
    }
};

BOOL Fail(const char* pszWhat)
{
    fprintf(stderr, "ovknewspane_showcase: %s\n", pszWhat);
    return FALSE;
}

class CNewsShowcaseApp : public CScriptedShowcaseApp<CShowcaseFrame>
{
public:
    CNewsShowcaseApp() : CScriptedShowcaseApp("ovknewspane_showcase") {}

protected:
    BOOL PrepareData() override
    {
        if (!m_object.Start())
            return Fail("the market-data service did not start");
        m_hMsg = ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL);
        if (KNSInit(m_hMsg, 1, GetInternalName(), m_object.GetProgId(), 3) != 1)
            return Fail("the news service did not start");
        StartData({"1"});
        CNewsCage* pCage = m_data.GetNewsCage();
        if (pCage == NULL)
            return Fail("no news cache");
        pCage->LoadCategories();
        pCage->ReloadProviders(NULL);
        INT16 nSeq = 700;
        for (const auto& h : kHeadlines)
            SeedCageHeadline(pCage, CacheItem("20261211", h.time, h.title, nSeq++));
        return TRUE;
    }
    void Shown() override
    {
        CNewsPaneWnd* pPane = m_pWindow->GetNewsPane();
        if (pPane == NULL || pPane->GetTitleWnd() == NULL)
            return;
        pPane->GetTitleWnd()->GetGrid()->Navigate(2);
        pPane->ShowNewsItem(1, TRUE);
    }
    void Finish() override
    {
        CScriptedShowcaseApp::Finish();
        KNSFini();
        if (m_hMsg != NULL)
            ::DestroyWindow(m_hMsg);
        m_object.Stop();
    }

private:
    CMarketDataInProcess m_object;
    HWND m_hMsg = NULL;
};

CNewsShowcaseApp theApp;

} // namespace
