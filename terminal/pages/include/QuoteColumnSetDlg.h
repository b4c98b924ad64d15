#pragma once
// CQuoteColumnSetDlg (dialog 343 "報價組合設定"): the column set of a quote pane's settings, on
// the dialog's own copy of them. The list shows the title manager's sets (the settings' set
// chosen, else the default one); "新增" and "修改" run the manager's set editors ("修改" only for
// a user's set) and the preview lists the field names of the chosen set's columns, wrapped to
// the box's width. OK stores the chosen set's ID into the copy's TitleListID.
#include <afxwin.h>

#include "ModalHookOf.h"
#include "OVIconButton.h"
#include "QuoteModeData.h"

class COVTitle;
class COVTitleMgr;

class CQuoteColumnSetDlg : public CDialog, public CModalHookOf<CQuoteColumnSetDlg>
{
    DECLARE_DYNAMIC(CQuoteColumnSetDlg)
public:
    enum
    {
        IDD = 343,
        IDC_NEW = 1102,
        IDC_EDIT = 1103,
        IDC_PREVIEW = 1121,
        IDC_LINE = 1142,
        IDC_SETS = 1241
    };

    // pSettings: copied whole, its TitleListID the chosen set (null: defaults).
    CQuoteColumnSetDlg(CWnd* pParent, const CQuoteModeData* pSettings);
    ~CQuoteColumnSetDlg() override;

    INT_PTR DoModal() override;
    CQuoteModeData& GetSettings() { return m_settings; }
    const CString& GetChosenID() const { return m_strChosenID; }

    // The sets of the title manager into the list, the chosen (or default) one selected.
    void FillList();
    // "修改" is on only for a user's set selected.
    void UpdateEditButton();
    // The field names of the selected set's columns, each followed by a blank, in lines no
    // wider than the box; nothing while no set is selected.
    void ShowPreview();
    // Adds a line (ended by CR LF) at the end of the preview.
    void AppendPreviewLine(const CString& strLine);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnSetChanged();
    afx_msg void OnNew();
    afx_msg void OnEdit();
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    static COVTitleMgr* GetTitleMgr();
    // The selected set (kept by the manager); null when none.
    COVTitle* GetSelectedTitle() const;

    CWnd* m_pParentWnd;
    COVIconButton m_btnNew;
    COVIconButton m_btnEdit;
    CComboBox m_list;
    CEdit m_preview;
    CString m_strChosenID;
    CQuoteModeData m_settings;
};
