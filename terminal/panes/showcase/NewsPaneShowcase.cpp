// The news pane as a headline table with the selected item's body below it, its headlines from
// the market-data service's news history served in this process and a few Big5 headlines of the
// day on top; the second headline selected. "sheet [page]" shows the pane's settings sheet over
// it on a copy of its settings (page 1: the filter with the providers on offer and the
// categories, some chosen); "usersheet" shows the user web pane's sheet of a fresh pane instead.
// Not run by ctest.
#include <afxwin.h>

#include <KNProxyApi.h>

#include <cstdio>

#include "AppGlobals.h"
#include "MarketDataInProcess.h"
#include "NewsCacheItems.h"
#include "NewsModeData.h"
#include "NewsModeSheet.h"
#include "PaneSheetShowcase.h"
#include "NewsPaneWnd.h"
#include "NewsTitleWnd.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "ScriptedShowcaseApp.h"
#include "ShowcaseHost.h"
#include "UserPaneModeSheet.h"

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

// The news categories in two levels, as the filter records carry them (the service's own list
// is laid out otherwise).
class CShowcaseNewsData : public CQuoteDataMgr
{
public:
    BOOL GetNewsFilter(CNewsFilter* pFilter) override
    {
        static const char* const kCategories[][3] = {
            {"", "TW", "台股"}, {"", "INTL", "國際"}, {"", "FX", "外匯"},
            {"TW", "TW01", "上市"}, {"TW", "TW02", "上櫃"}, {"INTL", "INTL01", "美股"},
            {"INTL", "INTL02", "歐股"}, {"INTL", "INTL03", "亞股"},
        };
        if (!CQuoteDataMgr::GetNewsFilter(pFilter))
            return FALSE;
        const int nProviders = pFilter->GetProviderCount();
        NewsProviderInfo* pProviders = new NewsProviderInfo[nProviders > 0 ? nProviders : 1];
        for (int i = 0; i < nProviders; ++i)
            pFilter->GetProvider(i, &pProviders[i]);
        const int nCategories = (int)(sizeof(kCategories) / sizeof(kCategories[0]));
        NewsCategoryInfo* pCategories = new NewsCategoryInfo[nCategories];
        for (int i = 0; i < nCategories; ++i)
        {
            memset(&pCategories[i], 0, sizeof(NewsCategoryInfo));
            strcpy((char*)pCategories[i].data, kCategories[i][0]);
            strcpy((char*)pCategories[i].data + CNewsFilterTrees::CategoryIdAt, kCategories[i][1]);
            strcpy((char*)pCategories[i].data + CNewsFilterTrees::CategoryNameAt, kCategories[i][2]);
        }
        pFilter->SetRecords(pProviders, nProviders, pCategories, nCategories);
        return TRUE;
    }
};

BOOL Fail(const char* pszWhat)
{
    fprintf(stderr, "ovknewspane_showcase: %s\n", pszWhat);
    return FALSE;
}

class CNewsShowcaseApp : public CScriptedShowcaseApp<CShowcaseFrame, CShowcaseNewsData>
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
        if (m_lpCmdLine != NULL && strncmp(m_lpCmdLine, "usersheet", 9) == 0)
        {
            CUserPaneModeData fresh;
            m_sheet.Show<CUserPaneModeSheet>(m_pWindow, &fresh, 0);
            return;
        }
        const int nPage = ShowcaseSheetPage(m_lpCmdLine);
        CNewsModeData* pMode = dynamic_cast<CNewsModeData*>(pPane->GetModeDataOfMode(11));
        if (nPage < 0 || pMode == NULL)
            return;
        // The first provider on offer chosen.
        CNewsFilter filter;
        CNewsModeData copy;
        copy.CopyFontSettings(*pMode);
        copy.CopyFrom(*pMode);
        if (GetQuoteDataMgr() != NULL && GetQuoteDataMgr()->GetNewsFilter(&filter))
        {
            CStringArray providers, categories;
            NewsProviderInfo provider;
            if (filter.GetProvider(0, &provider))
                providers.Add(CNewsFilterTrees::RecordText(provider.data, 0, CNewsFilterTrees::ProviderNameAt));
            // "國際" partly chosen through one of its markets.
            categories.Add("INTL");
            categories.Add("INTL02");
            copy.SetFilterProvider(providers.GetSize() > 0);
            copy.SetProviders(providers);
            copy.SetFilterCat(categories.GetSize() > 0);
            copy.SetCategories(categories);
        }
        m_sheet.Show<CNewsModeSheet>(m_pWindow, &copy, nPage);
    }
    void Finish() override
    {
        m_sheet.Close();
        CScriptedShowcaseApp::Finish();
        KNSFini();
        if (m_hMsg != NULL)
            ::DestroyWindow(m_hMsg);
        m_object.Stop();
    }

private:
    CMarketDataInProcess m_object;
    HWND m_hMsg = NULL;
    CShowcaseSheet m_sheet;
};

CNewsShowcaseApp theApp;

} // namespace
