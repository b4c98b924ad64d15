// The main frame's browser commands: the maker's web site (6439) in a new browser window.
#include "MainFrame.h"

#include <OVLog.h>

#include "AppGlobals.h"
#include "AppRegConfig.h"
#include "Utility.h"

namespace {

// The maker's web address: "MakerWebAddress" in "Setting" of the user's store, else of the
// machine's; empty when neither holds one.
CString GetMakerWebAddress()
{
    const int levels[2] = {-1, -2};
    for (int nLevel : levels)
    {
        CAppRegConfig store;
        if (!store.Open(nLevel))
            continue;
        CString strAddress = store.LoadString("Setting", "MakerWebAddress", "");
        strAddress.Trim();
        if (!strAddress.IsEmpty())
            return strAddress;
    }
    return CString();
}

} // namespace

void CMainFrame::OnMakerWebSite()
{
    CString strAddress = GetMakerWebAddress();
    if (strAddress.IsEmpty())
    {
        OvLog()(4).Write("Maker web site: no address is configured");
        return;
    }
    if (!OpenInBrowser(strAddress, NULL, NULL))
        OvLog()(1).Write("Maker web site: the browser could not open %s", (LPCTSTR)strAddress);
}
