#pragma once
// COVTitleEditDlg: the column-set editor of the title manager, for a new set or a user's set:
// the set's name, the quote fields to choose from and the set's columns, each with up to three
// stacked fields. A field is added as a new column (">>") or stacked under the chosen column;
// columns are removed and moved up and down. Saving wants a name and at least one column.
#include <afxwin.h>

#include <vector>

#include "ovTitle.h"

class COVTitleEditDlg : public CDialog
{
public:
    enum
    {
        IDC_TITLE_NAME = 1001,
        IDC_TITLE_FIELDS = 1002,
        IDC_TITLE_ADD = 1003,
        IDC_TITLE_STACK = 1004,
        IDC_TITLE_REMOVE = 1005,
        IDC_TITLE_UP = 1006,
        IDC_TITLE_DOWN = 1007,
        IDC_TITLE_COLUMNS = 1008,
    };

    // bNew: the caption of a new set, else of an edited one; the name and field list shown first.
    COVTitleEditDlg(const COVTitleMgr& mgr, BOOL bNew, const CString& strName, const CString& strFieldList,
                    CWnd* pParent = NULL);

    INT_PTR DoModal() override;
    // After IDOK: the name and the columns as a field list ("1,2,48/49/50").
    const CString& GetName() const { return m_strName; }
    CString GetFieldList() const;
    const std::vector<OVTitleField>& GetColumns() const { return m_columns; }

    // A column's text in the list: its fields' names joined by "/".
    CString ColumnText(const OVTitleField& column) const;
    static CString FieldListOf(const std::vector<OVTitleField>& columns);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void FillColumns(int nSelect);
    void UpdateButtons();
    int SelectedField() const;
    int SelectedColumn() const;

private:
    const COVTitleMgr& m_mgr;
    BOOL m_bNew;
    CString m_strName;
    std::vector<OVTitleField> m_columns;
};
