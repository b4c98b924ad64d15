/*
 * Gives the pages of a mode sheet their shared life cycle. A page counts as ready from the end of
 * OnInitDialog until WM_DESTROY, and only in that span does applying run its validation. Normal
 * painting and WM_PRINTCLIENT both end in PaintPage.
 */
#include "ModePropertyPage.h"

#include "DialogSeparator.h"

IMPLEMENT_DYNAMIC(CModePropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CModePropertyPage, CPropertyPage)
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_COMMAND(ID_MODEPAGE_OK, OnOK)
END_MESSAGE_MAP()

CModePropertyPage::CModePropertyPage(UINT nIDTemplate)
    : CPropertyPage(nIDTemplate, 0), m_nInitialized(0), m_bStoreRefused(FALSE)
{
}

BOOL CModePropertyPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // The placeholder controls only mark where PaintSeparators draws, so they are hidden.
    for (UINT nPlace : m_separators)
        if (CWnd* pPlace = GetDlgItem(nPlace))
            pPlace->ShowWindow(SW_HIDE);
    m_nInitialized = 1;
    return TRUE;
}

void CModePropertyPage::OnOK()
{
    StoreToSettings();
}

BOOL CModePropertyPage::OnApply()
{
    if (m_nInitialized && !ValidatePage())
    {
        // With m_bStoreRefused set, values that fail validation are still stored, but the apply is
        // refused all the same.
        if (m_bStoreRefused)
            StoreToSettings();
        return FALSE;
    }
    return CPropertyPage::OnApply();
}

void CModePropertyPage::OnDestroy()
{
    // From here on the sheet's loops skip this page.
    m_nInitialized = 0;
    CPropertyPage::OnDestroy();
}

CWnd* CModePropertyPage::GetParentSheet()
{
    return m_hWnd != NULL ? CWnd::FromHandle(::GetParent(m_hWnd)) : NULL;
}

void CModePropertyPage::PaintSeparators(CDC* pDC)
{
    for (UINT nPlace : m_separators)
        DrawDialogSeparator(pDC, this, nPlace);
}

void CModePropertyPage::OnPaint()
{
    CPaintDC dc(this);
    PaintPage(&dc);
}

LRESULT CModePropertyPage::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = Default();
    if (CDC* pDC = CDC::FromHandle((HDC)wParam))
        PaintPage(pDC);
    (void)lParam;
    return lResult;
}
