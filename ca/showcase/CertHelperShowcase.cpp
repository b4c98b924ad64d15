// The certificate helper control's dialogs (for screenshots): "change" the change-password dialog
// 6009 over the CA component (registered from the program's folder first), otherwise the PFX
// variant of the selection dialog in mode 1.
#include <afxwin.h>

#include <CertSelectDlg.h>
#include <ChangePasswordDlg.h>

class CCertHelperShowcaseApp : public CWinApp
{
public:
    BOOL InitInstance() override
    {
        ::CoInitialize(NULL);
        const CString strArg = m_lpCmdLine != NULL ? m_lpCmdLine : "";
        if (strArg.Find("change") >= 0)
        {
            char szPath[MAX_PATH] = "";
            ::GetModuleFileNameA(NULL, szPath, sizeof(szPath));
            CString strFolder = szPath;
            strFolder = strFolder.Left(strFolder.ReverseFind('\\'));
            HMODULE hComponent = ::LoadLibraryA(strFolder + "\\TWCACAPIX.dll");
            typedef HRESULT(WINAPI * RegisterProc)();
            RegisterProc pRegister = hComponent != NULL ? (RegisterProc)(void*)::GetProcAddress(hComponent, "DllRegisterServer") : NULL;
            if (pRegister != NULL)
                pRegister();
            CChangePasswordDlg dlg;
            dlg.SetInitPath("C:\\DOZirudHK\\A123456789\\A123456789.pfx");
            dlg.DoModal();
        }
        else
        {
            CCertSelectDlg dlg;
            dlg.SetPfxVariant(TRUE);
            dlg.SetMode(1);
            dlg.SetID("A123456789");
            dlg.DoModal();
        }
        ::CoUninitialize();
        return FALSE;
    }
};

CCertHelperShowcaseApp theApp;
