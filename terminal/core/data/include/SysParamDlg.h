#pragma once
// CSysParamDlg: the system parameters dialog (template 208). It edits a copy of the parameters
// it is given; OK stores the copy back only when every check passed, Cancel leaves them as they
// were. The caller saves them when DoModal returns IDOK.
#include <SingletonDlg.h>

#include "SysParam.h"

class CSysParamDlg : public CSingletonDlg
{
public:
    enum
    {
        IDD = 208,
        IDC_BEEP = 1163,
        IDC_GO_TREND = 1164,
        IDC_GO_TA = 1165,
        IDC_TREND_BUILTIN = 1166,
        IDC_TREND_CUSTOM = 1167,
        IDC_TREND_PATH = 1121,
        IDC_TREND_BROWSE = 1101,
        IDC_TA_BUILTIN = 1168,
        IDC_TA_CUSTOM = 1169,
        IDC_TA_PATH = 1122,
        IDC_TA_BROWSE = 1102,
        IDC_AUTOSAVE = 1181,
        IDC_FONT_SIZE = 1241,
        IDC_TEXT_FACE = 1242,
        IDC_DIGIT_FACE = 1243
    };
    // Asks for a page file; TRUE with the chosen path when the user confirmed.
    typedef BOOL (*PageChooser)(CWnd* pParent, CString& strPath);

    // Edits a copy of param (the program's parameters when NULL).
    explicit CSysParamDlg(CWnd* pParent = NULL, CSysParam* pParam = NULL);

    // The values as the dialog holds them now.
    const CSysParam& GetEdited() const { return m_edit; }
    // The page chooser of the browse buttons (NULL restores the open-file dialog).
    static void SetPageChooser(PageChooser pfn);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnPageChoice(UINT nID);
    afx_msg void OnBrowse(UINT nID);
    afx_msg void OnAutoSave();
    DECLARE_MESSAGE_MAP()

private:
    void InitPage(const CString& strPath, UINT nBuiltIn, UINT nCustom, UINT nEdit);
    // Takes the page of one group into the copy; FALSE (focus on the edit, message shown) when
    // the custom path names no file.
    BOOL TakePage(UINT nBuiltIn, UINT nEdit, UINT nMessage, BOOL bTrend);
    void SelectFace(UINT nCombo, const CString& strFace);
    CString GetSelectedText(UINT nCombo);

    CSysParam* m_pTarget;
    CSysParam m_edit;
    static PageChooser s_pfnChooser;
};
