/*
 * Gives pages a resizable base that remembers its template number, so CreatePage can create it
 * modeless under a given parent.
 */
#include "UserForm.h"

CUserForm::CUserForm(UINT nIDTemplate, CWnd* pParent) : CXTResizeDialog(nIDTemplate, pParent), m_nTemplate(nIDTemplate)
{
}

BOOL CUserForm::CreatePage(CWnd* pParent)
{
    return Create(m_nTemplate, pParent);
}
