/*
 * Base for property pages that are validated only while their dialog exists. The flag is set after
 * the base OnInitDialog and cleared on destruction; in between, OnApply refuses to apply when
 * ValidatePage fails.
 */
#include "ModePropertyPage.h"

IMPLEMENT_DYNAMIC(CModePropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CModePropertyPage, CPropertyPage)
    ON_WM_DESTROY()
    ON_COMMAND(ID_MODEPAGE_OK, OnOK)
END_MESSAGE_MAP()

CModePropertyPage::CModePropertyPage(UINT nIDTemplate) : CPropertyPage(nIDTemplate, 0), m_nInitialized(0) {}

BOOL CModePropertyPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_nInitialized = 1;
    return TRUE;
}

// Left empty so that the mapped OK command does not close the page.
void CModePropertyPage::OnOK() {}

BOOL CModePropertyPage::OnApply()
{
    if (m_nInitialized && !ValidatePage())
        return FALSE;
    return CPropertyPage::OnApply();
}

void CModePropertyPage::OnDestroy()
{
    m_nInitialized = 0;
    CPropertyPage::OnDestroy();
}

CWnd* CModePropertyPage::GetParentSheet()
{
    return m_hWnd != NULL ? CWnd::FromHandle(::GetParent(m_hWnd)) : NULL;
}
