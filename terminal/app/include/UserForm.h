// CUserForm: a page of the user details dialog: a resizable dialog made as a child of the tab
// control; Enter and Escape inside a page do nothing.
#pragma once

#include <XTResizeDialog.h>

class CUserForm : public CXTResizeDialog
{
public:
    CUserForm(UINT nIDTemplate, CWnd* pParent = NULL);
    // Makes the page as a child of pParent; FALSE when the template cannot be made.
    BOOL CreatePage(CWnd* pParent);
    UINT GetTemplateID() const { return m_nTemplate; }

protected:
    void OnOK() override {}
    void OnCancel() override {}
    void DoDataExchange(CDataExchange*) override {}

private:
    UINT m_nTemplate;
};
