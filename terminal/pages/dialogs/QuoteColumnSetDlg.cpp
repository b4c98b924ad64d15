/*
 * Lets the user choose a set of quote columns, create or edit sets, and see a preview of the
 * column names. m_strChosenID carries the choice: it starts from the given settings, follows the
 * combo box in OnSetChanged and reaches m_settings only in OnOK. Combo box rows and the title
 * manager's indexes must match, because GetSelectedTitle passes the row straight to the manager.
 */
#include "QuoteColumnSetDlg.h"

#include "DialogSeparator.h"
#include "QuoteDataMgr.h"
#include "ovTitle.h"

namespace
{
// Images 5 (new) and 6 (edit) of the program's strip of 16 x 16 button images.
const UINT kButtonStrip = 55;
const int kImageSize = 16;
const COLORREF kImageTransparent = RGB(192, 192, 192);
} // namespace

IMPLEMENT_DYNAMIC(CQuoteColumnSetDlg, CDialog)

BEGIN_MESSAGE_MAP(CQuoteColumnSetDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_SETS, OnSetChanged)
    ON_BN_CLICKED(IDC_NEW, OnNew)
    ON_BN_CLICKED(IDC_EDIT, OnEdit)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CQuoteColumnSetDlg::CQuoteColumnSetDlg(CWnd* pParent, const CQuoteModeData* pSettings)
    : CDialog(IDD, pParent), m_pParentWnd(pParent)
{
    if (pSettings != NULL)
    {
        // The dialog works on its own m_settings; the object passed in is const and does not
        // receive the new choice.
        m_settings.CopyFontSettings(*pSettings);
        m_settings.CopyFrom(*pSettings);
        m_strChosenID = pSettings->GetTitleListID();
    }
}

CQuoteColumnSetDlg::~CQuoteColumnSetDlg() {}

INT_PTR CQuoteColumnSetDlg::DoModal()
{
    INT_PTR nResult = IDCANCEL;
    // A hook can take over and supply the result, in which case no window is opened here.
    if (RunModalHook(*this, nResult))
        return nResult;
    return CDialog::DoModal();
}

COVTitleMgr* CQuoteColumnSetDlg::GetTitleMgr()
{
    CQuoteDataMgr* pData = GetQuoteDataMgr();
    return pData != NULL ? pData->GetTitleMgr() : NULL;
}

void CQuoteColumnSetDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SETS, m_list);
    DDX_Control(pDX, IDC_PREVIEW, m_preview);
}

BOOL CQuoteColumnSetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* pLine = GetDlgItem(IDC_LINE))
        pLine->ShowWindow(SW_HIDE);
    struct
    {
        COVIconButton* pButton;
        UINT nID;
        int nImage;
    } buttons[] = {{&m_btnNew, IDC_NEW, 5}, {&m_btnEdit, IDC_EDIT, 6}};
    for (const auto& b : buttons)
    {
        if (!b.pButton->SubclassDlgItem(b.nID, this))
            continue;
        b.pButton->SetBitmap(kButtonStrip, kImageSize, kImageSize, b.nImage, kImageTransparent);
        b.pButton->SetImageLayout(16, 1);
    }
    FillList();
    ShowPreview();
    return TRUE;
}

void CQuoteColumnSetDlg::FillList()
{
    CString strID = m_strChosenID;
    CQuoteDataMgr* pData = GetQuoteDataMgr();
    // An unknown ID is replaced by the default only in this local copy; m_strChosenID changes when
    // a set is picked.
    if (pData != NULL && !pData->HasTitle(strID))
        pData->GetDefaultTitleID(strID);
    m_list.ResetContent();
    COVTitleMgr* pMgr = GetTitleMgr();
    int nSel = -1;
    const int nCount = pMgr != NULL ? pMgr->GetCount() : 0;
    for (int i = 0; i < nCount; ++i)
    {
        COVTitle* pTitle = pMgr->GetTitle(i);
        // Stopping instead of skipping keeps each row equal to its title index.
        if (pTitle == NULL)
            break;
        m_list.AddString(pTitle->GetDispName());
        if (nSel < 0 && pTitle->GetID() == strID)
            nSel = i;
    }
    m_list.SetCurSel(nSel);
    UpdateEditButton();
}

COVTitle* CQuoteColumnSetDlg::GetSelectedTitle() const
{
    COVTitleMgr* pMgr = GetTitleMgr();
    const int nSel = m_list.GetSafeHwnd() != NULL ? m_list.GetCurSel() : -1;
    return pMgr != NULL && nSel >= 0 ? pMgr->GetTitle(nSel) : NULL;
}

void CQuoteColumnSetDlg::UpdateEditButton()
{
    COVTitle* pTitle = GetSelectedTitle();
    if (CWnd* pEdit = GetDlgItem(IDC_EDIT))
        pEdit->EnableWindow(pTitle != NULL && !pTitle->IsSystemTitle());
}

void CQuoteColumnSetDlg::OnSetChanged()
{
    if (COVTitle* pTitle = GetSelectedTitle())
        m_strChosenID = pTitle->GetID();
    UpdateEditButton();
    ShowPreview();
}

void CQuoteColumnSetDlg::OnNew()
{
    COVTitleMgr* pMgr = GetTitleMgr();
    if (pMgr == NULL || !pMgr->DoTitleNewUI(m_hWnd))
        return;
    FillList();
    // A new set is taken to be the last in the manager's order. SetCurSel sends no CBN_SELCHANGE,
    // so OnSetChanged is called directly to record its ID.
    m_list.SetCurSel(m_list.GetCount() - 1);
    OnSetChanged();
    ShowPreview();
}

void CQuoteColumnSetDlg::OnEdit()
{
    COVTitleMgr* pMgr = GetTitleMgr();
    CQuoteDataMgr* pData = GetQuoteDataMgr();
    if (pMgr == NULL)
        return;
    CString strID = m_strChosenID;
    if (pData != NULL && !pData->HasTitle(strID))
        pData->GetDefaultTitleID(strID);
    if (!pMgr->DoTitleEditUI(strID, m_hWnd))
        return;
    const int nSel = m_list.GetCurSel();
    COVTitle* pCopy = NULL;
    if (pMgr->GetTitle(nSel, &pCopy) && pCopy != NULL)
    {
        // A combo box has no call to change a row's text, so the row is deleted and inserted again
        // at the same index; that drops the selection, which is then set again.
        m_list.DeleteString(nSel);
        m_list.InsertString(nSel, pCopy->GetName());
        m_list.SetCurSel(nSel);
        pCopy->Release();
    }
    ShowPreview();
}

void CQuoteColumnSetDlg::ShowPreview()
{
    COVTitle* pTitle = GetSelectedTitle();
    if (pTitle == NULL || m_preview.GetSafeHwnd() == NULL)
        return;
    m_preview.SetWindowText("");
    CRect rcFormat;
    m_preview.GetRect(&rcFormat);
    CClientDC dc(this);
    // The widths are measured in the dialog's font, so it must be selected first; the old font
    // goes back before dc is destroyed.
    CFont* pOldFont = dc.SelectObject(GetFont());
    CString strLine;
    for (int i = 0; i < pTitle->GetCount(); ++i)
    {
        OVTitleField field = {{0, 0, 0}};
        CString strName;
        if (pTitle->GetTitleField(i, &field) && field.nField[0] > 0)
        {
            char szName[128] = "";
            if (pTitle->GetFieldName(field.nField[0], szName, sizeof(szName)) > 0)
                strName = szName;
        }
        strName += " ";
        const CString strJoined = strLine + strName;
        // In a width of 100, a line of 80 and a name of 30 make 110, so the line is written and
        // the name starts the next one. A name wider than the box still gets a line, because an
        // empty strLine is not written here.
        if (!strLine.IsEmpty() && dc.GetTextExtent(strJoined).cx > rcFormat.Width())
        {
            AppendPreviewLine(strLine);
            strLine = strName;
        }
        else
            strLine = strJoined;
    }
    // Writes the last line, which the loop has left pending.
    AppendPreviewLine(strLine);
    dc.SelectObject(pOldFont);
    Invalidate();
}

void CQuoteColumnSetDlg::AppendPreviewLine(const CString& strLine)
{
    // A multi-line edit breaks only at CR LF.
    m_preview.SetSel(0, -1);
    m_preview.SendMessage(EM_SCROLLCARET);
    // With all the text selected, nEnd is its length; collapsing the selection to that point makes
    // ReplaceSel append instead of overwrite.
    int nStart = 0, nEnd = 0;
    m_preview.GetSel(nStart, nEnd);
    m_preview.SetSel(nEnd, nEnd);
    m_preview.SendMessage(EM_SCROLLCARET);
    m_preview.ReplaceSel(strLine + "\r\n");
}

void CQuoteColumnSetDlg::OnOK()
{
    m_settings.SetTitleListID(m_strChosenID);
    CDialog::OnOK();
}

void CQuoteColumnSetDlg::OnPaint()
{
    CPaintDC dc(this);
    DrawDialogSeparator(&dc, this, IDC_LINE);
}
