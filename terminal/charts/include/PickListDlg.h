// CPickListDlg: dialog 340, a single-choice list (1201) fed by a CPickListSource (not owned):
// the caption is the source's title, the list its items with its selection, and the list fits
// its items (the dialog gives back the height it saves). A selection change and OK hand the
// list's selection to the source.
#pragma once

#include <afxwin.h>

#include "ModalHookOf.h"

class CPickListSource;

#define IDD_PICKLIST 340
#define IDC_PICKLIST_FRAME 1141
#define IDC_PICKLIST_LIST 1201

class CPickListDlg : public CDialog, public CModalHookOf<CPickListDlg>
{
public:
    enum { IDD = IDD_PICKLIST };
    explicit CPickListDlg(CWnd* pParent);
    void SetSource(CPickListSource* pSource) { m_pSource = pSource; }
    CPickListSource* GetSource() const { return m_pSource; }
    CListBox& GetList() { return m_list; }
    INT_PTR DoModal() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnSelChange();
    DECLARE_MESSAGE_MAP()

private:
    void FillList();
    void FitList();

    CListBox m_list;
    CPickListSource* m_pSource;
};
