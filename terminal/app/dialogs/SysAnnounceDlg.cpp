/*
 * Shows one link, works out its address when it is clicked, opens it in the browser and closes the
 * dialog. GetLinkAddress fills in the service id first, and OnLinkClicked then asks for request
 * headers for that finished address.
 */
#include "SysAnnounceDlg.h"

#include "AppGlobals.h"
#include "FrameMgr.h"
#include "MgrKR.h"
#include "MgrOvs.h"
#include "OvcMgr.h"

#include <UrlEncoder.h>

BEGIN_MESSAGE_MAP(CSysAnnounceDlg, CDialog)
    ON_COMMAND(CSysAnnounceDlg::IDC_LINK, OnLinkClicked)
END_MESSAGE_MAP()

CSysAnnounceDlg::CSysAnnounceDlg(CWnd* pParent) : CDialog(IDD, pParent), m_strAddress(LoadAppString(37094))
{
}

void CSysAnnounceDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LINK, m_link);
}

BOOL CSysAnnounceDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A COLORREF is 0x00BBGGRR, so these are blue, purple and red.
    m_link.SetColors(0xFF0000, 0x800080, 0x0000FF);
    m_link.SetUnderline(TRUE);
    m_link.SetVisited(FALSE);
    BringWindowToTop();
    SetForegroundWindow();
    return TRUE;
}

CString CSysAnnounceDlg::GetLinkAddress() const
{
    CString strAddress = m_strAddress;
    // Without the placeholder the address goes out as it is and no trading service is asked.
    if (strAddress.Find("@TSID") < 0)
        return strAddress;
    // The id goes into a query: escaped, so that "&", "=" or "#" in it cannot change the query.
    CString strLabel = GetMgrKR()->GetServiceID(0);
    char* pszEscaped = CUrlEncoder::Encode(strLabel);
    // A NULL from the encoder simply removes the placeholder.
    strAddress.Replace("@TSID", pszEscaped != NULL ? pszEscaped : "");
    CUrlEncoder::Free(pszEscaped);
    return strAddress;
}

void CSysAnnounceDlg::OnLinkClicked()
{
    const CString strAddress = GetLinkAddress();
    // The login cookie goes only to the login service's own hosts.
    CString strHeaders;
    CMgrOvs* pOvs = GetMgrOvs();
    if (pOvs != NULL)
        pOvs->GetRequestHeadersFor(strAddress, strHeaders);
    CFrameMgr::OpenBrowser(strAddress, strHeaders, LoadAppString(37093));
    EndDialog(1);
}
