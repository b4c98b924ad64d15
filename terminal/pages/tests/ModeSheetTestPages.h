// A small settings sheet of mode 4 with two pages of its own (in-memory page templates), for
// the sheet base's tests and its showcase.
#pragma once

#include <afxwin.h>

#include <string>
#include <vector>

#include "MemDialogTemplate.h"
#include "ModePropertySheet.h"

// A page template: caption, font 9 "新細明體", a label and an edit box (id 1001).
struct CTestPageTemplate : CMemDialogTemplate
{
    CTestPageTemplate(const char* pszCaption, const char* pszLabel)
        : CMemDialogTemplate(WS_CHILD | WS_CAPTION | DS_CONTROL, 220, 120, pszCaption, 9, "新細明體")
    {
        AddItem(WS_CHILD | WS_VISIBLE | SS_LEFT, 10, 12, 80, 10, 0xFFFF, kStatic, pszLabel);
        AddItem(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 95, 10, 110, 13, 1001, kEdit, "");
    }
};

// A page over an in-memory template that counts what the sheet and its commands ask of it.
class CTestModePage : public CModePropertyPage
{
public:
    CTestModePage(const char* pszCaption, const char* pszLabel) : CModePropertyPage(0), m_template(pszCaption, pszLabel)
    {
        m_psp.dwFlags |= PSP_DLGINDIRECT;
        m_psp.pResource = m_template.Get();
    }
    BOOL ValidatePage() override
    {
        ++m_nValidated;
        return m_bValid;
    }
    void StoreToSettings() override { ++m_nStored; }
    BOOL m_bValid = TRUE;
    int m_nValidated = 0;
    int m_nOK = 0;
    int m_nStored = 0;

protected:
    void OnOK() override
    {
        ++m_nOK;
        CModePropertyPage::OnOK();
    }

private:
    CTestPageTemplate m_template;
};

// The sheet of mode 4 ("報價組合") with a general and a columns page.
class CTestModeSheet : public CModePropertySheet
{
public:
    CTestModeSheet(LPCTSTR pszKind, CWnd* pParent)
        : CModePropertySheet(pszKind, pParent, 4), m_general("一般(&G)", "商品組合:"), m_columns("欄位(&F)", "欄數:")
    {
        AddPage(&m_general);
        AddPage(&m_columns);
    }
    BOOL OnUseDefaults() override
    {
        ++m_nUse;
        return TRUE;
    }
    BOOL OnStoreDefaults() override
    {
        ++m_nStore;
        return TRUE;
    }
    CTestModePage m_general;
    CTestModePage m_columns;
    int m_nUse = 0;
    int m_nStore = 0;
};
