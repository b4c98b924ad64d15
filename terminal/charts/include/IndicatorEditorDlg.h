#pragma once
// CIndicatorEditorDlg: what the indicator dialogs 341 and 342 share: three parameter rows (label,
// edit, spin box), the symbol row with its search button, the scratch parameter set that keeps
// the values of indicators visited in the dialog, and the editor of each offered indicator,
// found by its group and its position in the group's list.
#include <afxcmn.h>
#include <afxtempl.h>
#include <afxwin.h>

#include "IndicatorParamSet.h"
#include "IndicatorSetting.h"
#include "OVIconButton.h"
#include "OVSpinBox.h"

// The five groups of offered indicators (0-4): group code, caption string, offered count and the
// ids in list order (the lists also hold pairs after the offered ones, not offered).
struct IndicatorGroupInfo
{
    int nCode;
    UINT nCaptionID;
    int nOffered;
    int nSize;
    const int* pIDs;
};
#define INDICATOR_GROUP_COUNT 5
const IndicatorGroupInfo* GetIndicatorGroup(int nGroup);
// The group (0-4) of a group code: 1000, 2000, 0, 100, anything else the option group.
int IndicatorGroupOfCode(int nCode);
// The offered position of an id in a group's list; -1 when not offered there.
int FindIndicatorInGroup(int nGroup, int nID);
// The name string of an id (the catalogue of the K-line settings); 0 when none.
UINT GetIndicatorNameID(int nID);
// The label strings of the three parameter rows of an indicator that takes numbers (0: no row);
// null for one that does not.
const UINT* GetIndicatorRowLabels(int nID);
// The editor key of a catalogue position: the decimals of group + 1 and index + 1 read as one
// number (group 0 index 9: 110).
int MakeIndicatorEditorKey(int nGroup, int nIndex);
// Which editor an indicator takes: 1 number rows, 2 the text row (ids 37-40), 0 none.
int GetIndicatorEditorKind(int nID);

class CIndicatorEditorDlg : public CDialog
{
public:
    enum
    {
        IDC_PARAM_EDIT = 1121,  // 1121-1123
        IDC_SYMBOL_EDIT = 1124,
        IDC_PARAM_LABEL = 1141, // 1141-1143
        IDC_SYMBOL_LABEL = 1144,
        IDC_TITLE = 1145,
        IDC_SYMBOL_KEY = 1146,
        IDC_SYMBOL_BUTTON = 1104,
        IDC_PARAM_SPIN = 1221,  // 1221-1223
    };
    enum { ROW_COUNT = 3 };

    CIndicatorEditorDlg(UINT nIDTemplate, CWnd* pParent);
    ~CIndicatorEditorDlg() override;

    // The entry as the dialog holds it.
    const CIndicatorSetting& GetEntry() const { return m_entry; }
    int GetRowValue(int i) const { return (i >= 0 && i < ROW_COUNT) ? m_nValue[i] : 0; }
    const CString& GetTextParam() const { return m_strText; }
    CIndicatorParamSet& GetScratch() { return m_scratch; }
    COVSpinBox& GetSpin(int i) { return m_spin[i]; }

    typedef void (CIndicatorEditorDlg::*EditorProc)(int nID, int nFirstRow);

    // Alt+X clicks the search button; Enter in the comparison symbol's edit resolves the symbol
    // instead of closing the dialog.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    // The dialog's editor set differs in the generic editor and in the source of KD, MACD and
    // volume values without a scratch record.
    virtual BOOL IsParamDialog() const = 0;
    // The id the symbol row acts for (the entry's, or the selected item's).
    virtual int GetSymbolRowID() const;

    // Registers the editors of every offered key; FALSE when memory runs out.
    BOOL RegisterEditors();
    // The editor of (group 0-4, 0-based position); an unknown key changes nothing.
    void RunEditor(int nGroup, int nPos);
    // The bound controls, the tooltip and the search button.
    void InitControls();

    // Row operations.
    void ShowRow(int i, LPCTSTR pszLabel, BOOL bShow);
    void SetRowRange(int i, int nMin, int nMax);
    void ActivateRow(int i, int nValue);
    void DeactivateRow(int i);
    void HideAllRows();
    void ShowSymbolRow(BOOL bShow);
    void SetSymbolReadOnly(BOOL bReadOnly);

    // Editors: the rows of an indicator of the range table, the symbol row of ids 37-40, and
    // no rows for every other id.
    void EditNumeric(int nID, int nFirstRow);
    void EditText(int nID, int nFirstRow);
    void EditGeneric(int nID, int nFirstRow);
    // The values of a numeric editor whose id the scratch set does not answer; v keeps the
    // row values unless a dialog knows better.
    virtual void GetFallbackParams(int nID, int v[3]);

    // Symbol row.
    BOOL ResolveSymbolText(const CString& strText);
    CString GetDisplayText(int nID, const CString& strCode) const;
    // Exchange of the three rows; FALSE keeps the dialog open.
    BOOL ExchangeRows();
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnPaint();
    afx_msg void OnSymbolButton();
    afx_msg void OnSymbolKillFocus();
    DECLARE_MESSAGE_MAP()

    CIndicatorSetting m_entry;
    CIndicatorParamSet m_scratch;
    int m_nValue[ROW_COUNT];
    CString m_strText;
    int m_nFuturesNo;
    CMap<int, int, EditorProc, EditorProc> m_editors;
    COVSpinBox m_spin[ROW_COUNT];
    COVIconButton m_button;
    CToolTipCtrl m_toolTip;
    BOOL m_bCheckFocus;
    BOOL m_bEditorsReady;
};
