// A main frame whose page tab shows a page of the web peer (the HTML server, on this machine) in
// the web view, the user's identity sent with it; with "user", a page of four cells whose first
// is the user web pane showing the same page. Not run by ctest.
#include <afxwin.h>
#include <winsock2.h>

#include <PeerControl.h>
#include <PeerProcess.h>

#include "HtmlViewWnd.h"
#include "PageViewWnd.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "QuoteDataMgr.h"
#include "ShowcaseFrame.h"
#include "UserPaneModeData.h"
#include "UserPaneWnd.h"
#include "ovView.h"

#include <cstring>
#include <string>

namespace {

// The page the peer serves (Big5).
const char kPage[] =
    "<html><head><title>\xBA\xF4\xAD\xB6\xB4\xFA\xB8\xD5</title></head><body>"
    "<p>\xA5\x78\xAA\xD1\xA4\xE9\xB3\xF8 2330.TW</p>"
    "<p>\xA6\xA8\xA5\xE6\xBB\xF9 585.00 \xBA\xA6\xB6\x5E +5.00</p>"
    "<p>\xA6\xA8\xA5\xE6\xB6\x71 32,118</p></body></html>";

// Answers the web view's questions about the user: kinds 4, 9 and 16 have a value, any other kind
// gives an empty string and 0. The buffer has no length argument, so the caller must provide at
// least 16 bytes: 15 for "showcase-cookie" and one for the final zero.
int ShowcaseUserInfo(int nKind, char* pszBuffer)
{
    const char* pszValue = nKind == 4 ? "showcase-cookie" : nKind == 16 ? "u" : nKind == 9 ? "F" : "";
    strcpy(pszBuffer, pszValue);
    return *pszValue != 0;
}

class CWebViewShowcaseApp : public CFrameShowcaseApp
{
public:
    CWebViewShowcaseApp() : CFrameShowcaseApp("ovkwebview_showcase") {}

protected:
    BOOL Prepare() override
    {
        WSADATA data;
        // Winsock is started before the first request to the peer; Finish balances this with
        // WSACleanup.
        WSAStartup(MAKEWORD(2, 2), &data);
        if (!m_peer.Start("peers/download/download_peer.py", {}))
            return FALSE;
        int nStatus = 0;
        std::string reply;
        // Stores kPage on the peer under /p, the address CreateShowcase opens later. Both a
        // completed request and status 200 are required, since a refused upload would leave
        // nothing to show.
        if (!CPeerControl::Request(m_peer.Port(), "POST", "/_peer/file?path=/p&type=text%2Fhtml", kPage, 10000,
                                   nStatus, reply) || nStatus != 200)
            return FALSE;
        SetQuoteDataMgr(&m_quotes);
        m_quotes.SetHtmlServer(m_peer.HostPort().c_str());
        // The reader is installed before any frame exists, so the first page request can already
        // carry the user's identity.
        CHtmlViewWnd::SetUserInfoReader(ShowcaseUserInfo);
        return TRUE;
    }
    CWnd* CreateShowcase() override
    {
        CMainFrame* pFrame = CreateShownFrame();
        if (pFrame == NULL)
            return NULL;
        const CString strUrl = ("http://" + m_peer.HostPort() + "/p").c_str();
        // The first argument must be exactly "user"; anything else takes the plain page branch.
        if (__argc > 1 && strcmp(__argv[1], "user") == 0)
        {
            CovDoc* pDoc = OpenFourCellPage(pFrame);
            // Walks from the document to its first view, the page window in it and that page's
            // first cell. Each step passes NULL on when the one before failed or had another type,
            // so the single test of pCell covers the whole chain.
            POSITION pos = pDoc != NULL ? pDoc->GetFirstViewPosition() : NULL;
            CovView* pView = pos != NULL ? dynamic_cast<CovView*>(pDoc->GetNextView(pos)) : NULL;
            CPageViewWnd* pPage = pView != NULL ? dynamic_cast<CPageViewWnd*>(pView->GetChildWnd()) : NULL;
            CPaneFrame* pCell = pPage != NULL ? pPage->GetCellFrame(0) : NULL;
            if (pCell == NULL || !pCell->SwitchMode(13, TRUE))
                return NULL;
            CPaneRecord* pRecord = GetPaneInfo(pCell->GetPane());
            // Mode data is asked for with the same number, 13, that the cell was just switched to.
            // The cast rejects data of another mode.
            CUserPaneModeData* pMode =
                pRecord != NULL ? dynamic_cast<CUserPaneModeData*>(pRecord->GetModeData(13)) : NULL;
            if (pMode == NULL)
                return NULL;
            // The address goes into the mode data before InitialUpdate, so the pane's first update
            // finds it.
            pMode->SetLinkAddr(strUrl);
            pCell->GetPane()->InitialUpdate();
        }
        else
        {
            CovDoc* pDoc = pFrame->OpenInChild("page://", 0, 0);
            if (pDoc == NULL)
                return NULL;
            // The document is opened first and given its link afterwards. InitialUpdateFrame comes
            // last, because the views' first update has to find the link in place.
            CPageLink link;
            link.Parse(strUrl);
            pDoc->SetPageLink(link);
            pDoc->GetFrame()->InitialUpdateFrame(pDoc, TRUE);
        }
        pFrame->UpdateWindow();
        return pFrame;
    }
    void Finish() override
    {
        // Clears the global reader and manager pointers before the peer stops, so nothing reached
        // through them outlives this object's members.
        CHtmlViewWnd::SetUserInfoReader(NULL);
        SetQuoteDataMgr(NULL);
        m_peer.Stop();
        WSACleanup();
    }

private:
    CPeerProcess m_peer;
    CQuoteDataMgr m_quotes;
};

CWebViewShowcaseApp theApp;
}
