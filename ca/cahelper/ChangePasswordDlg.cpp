// The change-password dialog.
#include "ChangePasswordDlg.h"

#include "CAHelperRes.h"
#include "CertSelectDlg.h"
#include "CertStore.h"
#include "EKeySigner.h"

#include <afxdlgs.h>

#include <TWCACAPIX.h>

// Lets the user choose a PFX file and has a CA component owned by the dialog change its password.
// OnInitDialog creates and configures the component, OnOK hands it the path, and the outcome stays
// in members for the caller to read after the dialog closes. IDOK means that a change was
// attempted, not that it worked, so the result code must be checked.
BEGIN_MESSAGE_MAP(CChangePasswordDlg, CDialog)
    ON_BN_CLICKED(IDC_PWD_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CChangePasswordDlg::CChangePasswordDlg(CWnd* pParent) : CDialog(IDD_CHANGEPASSWORD, pParent) {}

CChangePasswordDlg::~CChangePasswordDlg()
{
    m_driver.ReleaseDispatch();
}

BOOL CChangePasswordDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_driver.CreateDispatch(CLSID_TWCACAPIX))
    {
        m_bComponentFailed = TRUE;
        MessageBox("DispatchDriver Create Failed!", LoadEKeyString(IDS_CERT_BOXCAPTION), MB_OK);
        // Ends without OnCancel, so the result code stays 0; only m_bComponentFailed tells this
        // end from a success.
        EndDialog(IDCANCEL);
        return TRUE;
    }
    m_bReady = TRUE;
    ConfigureComponent(m_driver, IDS_PWD_CHANGECAPTION, IDS_PWD_OLDPROMPT);
    SetDlgItemText(IDC_PWD_RULES, LoadEKeyString(IDS_PWD_RULES));
    if (!m_strInitPath.IsEmpty())
        SetDlgItemText(IDC_PWD_PATH, m_strInitPath);
    BringDialogForward(m_hWnd);
    return TRUE;
}

void CChangePasswordDlg::OnBrowse()
{
    CFileDialog dlg(TRUE, "*.pfx", NULL, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, "PFX File(*.pfx;*.p12)|*.pfx;*.p12||", this);
    if (dlg.DoModal() == IDOK)
        SetDlgItemText(IDC_PWD_PATH, dlg.GetPathName());
}

void CChangePasswordDlg::OnOK()
{
    if (!m_bReady)
        return;
    CString strPath;
    GetDlgItemText(IDC_PWD_PATH, strPath);
    strPath.Trim();
    if (strPath.IsEmpty())
        return;
    long n = -1;
    try
    {
        static const BYTE params[] = VTS_BSTR;
        m_driver.InvokeHelper(TWCA_ID_CHANGEPASSWORD, DISPATCH_METHOD, VT_I4, &n, params, (LPCTSTR)strPath);
    }
    catch (COleException* e)
    {
        e->Delete();
        n = -1;
    }
    if (n != 0)
    {
        m_strResultMessage = CallComponentText(m_driver, TWCA_ID_ERRORMSG);
        m_nResultCode = (int)CallComponentLong(m_driver, TWCA_ID_ERRORCODE);
        // A failed call must not leave 0, which the caller reads as success.
        if (m_nResultCode == 0)
            m_nResultCode = -1;
        // The component's cancel code leaves the dialog open for another try; the next OK or
        // Cancel settles the result anew.
        if (m_nResultCode == TWCA_ERR_CANCELLED)
        {
            m_nResultCode = -2;
            return;
        }
    }
    else
    {
        m_strResultMessage.Empty();
        m_nResultCode = 0;
    }
    m_strChosenPath = strPath;
    m_strChanged = CallComponentText(m_driver, TWCA_ID_CHANGEDFILE);
    EndDialog(IDOK);
}

void CChangePasswordDlg::OnCancel()
{
    m_strResultMessage = LoadEKeyString(IDS_EKEY_CANCELLED);
    m_nResultCode = -2;
    EndDialog(IDCANCEL);
}
