// The system parameters dialog with a custom trend page, the auto-save box set and the font
// choices. For screenshots (tools/screenshot.sh); not a test.
#include <afxwin.h>

#include "FontMgr.h"
#include "ShowcaseApp.h"
#include "SysParam.h"
#include "SysParamDlg.h"

namespace {

class CSysParamShowcaseApp : public CShowcaseApp
{
public:
    CSysParamShowcaseApp() : CShowcaseApp("SysParamShowcase", 0) {}

protected:
    CWnd* CreateShowcase() override
    {
        GetFontMgr().Init();
        CSysParam& param = GetSysParam();
        param.m_nInvalidIDType = 1;
        param.SetTrendPage("C:\\OVK\\User\\Pages\\走勢圖.ovp");
        param.SetDefaultFont(16);
        param.m_bAutoSavePage = TRUE;
        CSysParamDlg dlg;
        dlg.DoModal();
        return NULL;
    }
};

CSysParamShowcaseApp theApp;

} // namespace
