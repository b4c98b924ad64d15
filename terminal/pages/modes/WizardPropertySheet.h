// CWizardPropertySheet: the guided pane set-up. Bound to a pane, whose cell record is its
// settings source; its first page chooses the pane kind (index = mode - 1), preset from the
// mode it is given. Finish ends the modal run with ID_WIZFINISH.
#pragma once

#include <afxdlgs.h>

class CPaneRecord;
class CPaneWnd;

#define IDD_PANE_KIND_PAGE 8490
#define IDC_PANE_KIND_LIST 8491

class CPaneKindPage : public CPropertyPage
{
public:
    CPaneKindPage();
    // The chosen kind index (mode - 1), -1 for none.
    int m_nKind;

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void UpdateButtons();
};

class CWizardPropertySheet : public CPropertySheet
{
public:
    CWizardPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage);

    void Bind(CPaneWnd* pPane);
    CPaneRecord* GetRecord() const { return m_pRecord; }
    // The kind index the chooser shows first (mode - 1; -1 for none) and the one chosen.
    void SetKind(int nKind) { m_chooser.m_nKind = nKind; }
    int GetKind() const { return m_chooser.m_nKind; }
    // Writes what the wizard set into mode nMode of the bound record; FALSE without it.
    BOOL Apply(int nMode);

protected:
    CPaneKindPage m_chooser;
    CPaneRecord* m_pRecord;
};
