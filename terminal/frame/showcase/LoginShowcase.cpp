// The login dialog (406), the change-password dialog (405, "forced" for its first-login form),
// the trading-account login (407) on a stand-in trading object and the settings update dialog
// (418) with a few exchanges. For screenshots
// (tools/screenshot.sh <out.png> ovklogin_showcase.exe 406|405|forced|407|418); not a test.
#include <afxwin.h>

#include <KRProxy2.h>

#include "ChangePwdDlg.h"
#include "LoginDlg.h"
#include "LoginTrade2Dlg.h"
#include "SettingsUpdateDlg.h"
#include "ShowcaseApp.h"

namespace {

// Picks one dialog by the command line, runs it modally on made-up data and ends without a window
// of its own. Before any dialog is built, CreateShowcase installs kCalls, a table of
// settings-refresh functions that answer at once with success, so no service is asked. GetExch
// fills its list through MakeExch, which zeroes a record and puts the code at byte 0 and the name
// at byte 5.
ExchInfo MakeExch(INT16 nCode, const char* pszName)
{
    ExchInfo e = {};
    memcpy(e.data, &nCode, sizeof(nCode));
    strcpy((char*)e.data + 5, pszName);
    return e;
}

int GetExch(ExchInfo** out, int* count, int)
{
    // The count must match the list, and the copy goes into COM task memory because the local
    // array ends with the call.
    const ExchInfo list[] = {MakeExch(1, "台灣證券交易所"), MakeExch(2, "櫃買中心"), MakeExch(3, "台灣期貨交易所"),
                             MakeExch(6, "香港交易所")};
    *count = 4;
    *out = (ExchInfo*)::CoTaskMemAlloc(sizeof(list));
    memcpy(*out, list, sizeof(list));
    return 1;
}
int Begin(const char*, const char*) { return 1; }
int Mask(unsigned long mask, unsigned long* done, int)
{
    *done = mask;
    return 1;
}
int Symbol(CUIntArray& in, CUIntArray& out, int)
{
    out.Copy(in);
    return 1;
}
int Plain() { return 1; }
// The initialiser is positional: Mask fills two neighbouring slots and Plain two more, so the
// order must follow the struct's fields.
const SettingsRefreshCalls kCalls = {Begin, Mask, Mask, Symbol, Plain, Plain, GetExch};

class CShowLoginDlg : public CLoginDlg
{
protected:
    BOOL OnInitDialog() override
    {
        // The base goes first, as its data exchange could overwrite text set earlier.
        BOOL b = CLoginDlg::OnInitDialog();
        SetDlgItemText(IDC_ADDRESS, "127.0.0.1");
        AppendStatus("伺服器位址: 127.0.0.1");
        AppendStatus("檢查登入帳號及密碼......");
        AppendStatus("檢查登入成功");
        AppendStatus("更新系統設定中...");
        return b;
    }
};

class CLoginShowcaseApp : public CShowcaseApp
{
public:
    CLoginShowcaseApp() : CShowcaseApp("LoginShowcase", 0) {}

protected:
    CWnd* CreateShowcase() override
    {
        CString strWhich = m_lpCmdLine;
        strWhich.Trim();
        SetSettingsRefreshCalls(&kCalls);
        if (strWhich == "405" || strWhich == "forced")
        {
            CChangePwdDlg dlg;
            dlg.SetAccount("demo");
            if (strWhich == "forced")
            {
                dlg.SetForced(1);
                dlg.SetShowAccount(0);
            }
            dlg.DoModal();
        }
        else if (strWhich == "407")
        {
            CKRTradeStandIn* pTrade = new CKRTradeStandIn();
            pTrade->SetLoginKinds(KR_KIND_ID | KR_KIND_STOCK | KR_KIND_FUTURES | KR_KIND_OTHER);
            pTrade->AddBranch("9A01", "台北");
            pTrade->AddBranch("9A02", "台中");
            CLoginTrade2Dlg dlg;
            dlg.SetService(0, pTrade);
            // This gives up the reference from new, so pTrade must not be used here afterwards.
            pTrade->Release();
            dlg.DoModal();
        }
        else if (strWhich == "418")
        {
            CSettingsUpdateDlg dlg;
            dlg.DoModal();
        }
        else
        {
            CShowLoginDlg dlg;
            dlg.m_strUser = "demo";
            dlg.m_strPassword = "secret";
            dlg.DoModal();
        }
        // Whichever dialog ran has closed by now, so no window is left to hand back.
        return NULL;
    }
};

CLoginShowcaseApp theApp;

} // namespace
