/*
 * Fills the About box when it opens. The caption and three controls hold printf-style formats as
 * their own text, which is read, formatted with the application's texts and written back over the
 * format, so this works once per window.
 */
#include "AboutDlg.h"

#include "AppContext.h"

IMPLEMENT_DYNAMIC(CAboutDlg, CDialog)

namespace {
const UINT kTitleId = 57344;

// The control's text used as a format with two texts; left alone when empty.
void FormatItem(CWnd* pDlg, int nID, LPCTSTR psz1, LPCTSTR psz2)
{
    CWnd* pItem = pDlg->GetDlgItem(nID);
    if (pItem == NULL)
        return;
    CString strFormat, strText;
    pItem->GetWindowText(strFormat);
    if (strFormat.IsEmpty())
        return;
    // Both arguments are string pointers, so the text may hold at most two %s; with one, only psz1
    // shows.
    strText.Format(strFormat, psz1, psz2);
    pItem->SetWindowText(strText);
}
}

CAboutDlg::CAboutDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CString strCaption;
    GetWindowText(strCaption);
    if (!strCaption.IsEmpty())
    {
        CString strTitle, strText;
        strTitle.LoadString(kTitleId);
        strText.Format(strCaption, (LPCTSTR)strTitle);
        SetWindowText(strText);
    }
    IAppContext* pApp = GetAppContext();
    // Used when there is no application context; the references below may bind to it, so it must
    // outlive them.
    const CString strEmpty;
    const CString& strCompany = pApp != NULL ? pApp->GetCompanyName() : strEmpty;
    const CString& strProduct = pApp != NULL ? pApp->GetProductName() : strEmpty;
    const CString& strVersion = pApp != NULL ? pApp->GetVersionText() : strEmpty;
    const CString& strLang = pApp != NULL ? pApp->GetLangText() : strEmpty;
    const CString& strEdition = pApp != NULL ? pApp->GetEdition() : strEmpty;
    FormatItem(this, 1141, strCompany, strProduct);
    FormatItem(this, 1142, strVersion, strLang);
    FormatItem(this, 1143, strEdition, strCompany);
    return TRUE;
}
