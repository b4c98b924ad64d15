// Shows a main frame with a page of four cells and the news reader bar floating over it with a
// headline and its body, for screenshots.
#include <afxwin.h>

#include "FrameDialogBars.h"
#include "HtmlPage.h"
#include "OvDockFrame.h"
#include "ShowcaseFrame.h"

#include <cstring>

namespace {

class CNewsReadShowcaseApp : public CFrameShowcaseApp
{
public:
    CNewsReadShowcaseApp() : CFrameShowcaseApp("ovknewsread_showcase") {}

protected:
    CWnd* CreateShowcase() override
    {
        CMainFrame* pFrame = CreateFourCellFrame();
        if (pFrame == NULL)
            return NULL;
        CNewsReadBar* pBar = dynamic_cast<CNewsReadBar*>(pFrame->GetDialogBar(59429));
        if (pBar == NULL)
            return NULL;
        pBar->SetFloatSize(620, 380);
        // A headline as the news model delivers it (no service here: the body is set below).
        BYTE record[CNewsReadBar::kHeadlineRecord] = {};
        memcpy(record, "CNA", 3);
        memcpy(record + 5, "20261211", 8);
        memcpy(record + 14, "093000", 6);
        const INT16 nSeq = 1;
        memcpy(record + 56, &nSeq, 2);
        strncpy(reinterpret_cast<char*>(record + 72), "台積電法說會釋利多 外資連三買   ", 83);
        pBar->ShowNews(record);
        pBar->GetHtmlCtrl().SetHTML(
            WrapHtml(pBar->GetPageStyle(),
                     "<p>【中央社台北電】台積電今日召開法人說明會，第四季營收優於預期，"
                     "毛利率維持高檔。</p><p>外資連續三個交易日買超，合計買超逾三萬張，"
                     "股價盤中上漲百分之二。</p>"),
            1);
        pFrame->UpdateWindow();
        return pFrame;
    }
};

CNewsReadShowcaseApp theApp;
} // namespace
