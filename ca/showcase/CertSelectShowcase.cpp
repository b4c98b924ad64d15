// The certificate selection dialog as the e-key core shows it: an ID, the folder of the remembered
// file and the instructions (for a screenshot).
#include <afxwin.h>

#include <CertSelectDlg.h>

class CCertSelectShowcaseApp : public CWinApp
{
public:
    BOOL InitInstance() override
    {
        char szTemp[MAX_PATH] = "";
        ::GetTempPathA(sizeof(szTemp), szTemp);
        const CString strFolder = CString(szTemp) + "ovkca_showcase";
        ::CreateDirectoryA(strFolder, NULL);
        CCertSelectDlg dlg;
        dlg.SetID("A123456789");
        dlg.SetInitPath(strFolder + "\\certsig.p12");
        dlg.SetLink(1, "http://127.0.0.1:1/login/CustomerValidate.jsp");
        dlg.DoModal();
        ::RemoveDirectoryA(strFolder);
        return FALSE;
    }
};

CCertSelectShowcaseApp theApp;
