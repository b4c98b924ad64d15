// Shows a main frame with a new page of four cells changed by the user ("*" in the title),
// for screenshots.
#include <afxwin.h>

#include "ShowcaseFrame.h"

namespace {

class CPageFrameShowcaseApp : public CFrameShowcaseApp
{
public:
    CPageFrameShowcaseApp() : CFrameShowcaseApp("ovkpageframe_showcase") {}

protected:
    CWnd* CreateShowcase() override
    {
        CMainFrame* pFrame = CreateShownFrame();
        if (pFrame == NULL)
            return NULL;
        CovDoc* pDoc = OpenFourCellPage(pFrame);
        if (pDoc == NULL)
            return NULL;
        pDoc->SetModifiedLevel(1, TRUE, FALSE);
        pFrame->SetSymbolEntryText("2330");
        pFrame->UpdateWindow();
        return pFrame;
    }
};

CPageFrameShowcaseApp theApp;
}
