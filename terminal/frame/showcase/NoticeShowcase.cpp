// Shows a main frame with a page of four cells and the trading service's notice floating over it
// (the notice bar with its page and the box), as message 0x5B1 brings it, for screenshots.
#include <afxwin.h>

#include "NoticeBar.h"
#include "ShowcaseFrame.h"

namespace {

class CNoticeShowcaseApp : public CFrameShowcaseApp
{
public:
    CNoticeShowcaseApp() : CFrameShowcaseApp("ovknotice_showcase") {}

protected:
    CWnd* CreateShowcase() override
    {
        CMainFrame* pFrame = CreateFourCellFrame();
        if (pFrame == NULL)
            return NULL;
        CNoticeBar* pBar = dynamic_cast<CNoticeBar*>(pFrame->GetDialogBar(59430));
        if (pBar == NULL)
            return NULL;
        CNoticeRecord notice;
        notice.strUrl = "about:blank";
        notice.strCookie = "showcase";
        notice.nWidth = 300;
        notice.nHeight = 220;
        pBar->ShowNotice(&notice);
        // The page as the trading service would serve it.
        pBar->GetHtmlCtrl().SetHTML("<html><body><p>親愛的客戶您好：</p>"
                                    "<p>本公司將於本週六上午八時至十二時進行系統維護，"
                                    "維護期間暫停電子下單服務，造成不便，敬請見諒。</p></body></html>");
        pFrame->UpdateWindow();
        return pFrame;
    }
};

CNoticeShowcaseApp theApp;
} // namespace
