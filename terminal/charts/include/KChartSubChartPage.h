// CKChartSubChartPage: page "副圖設定(&B)" (dialog 320) of the K-line chart settings: per
// frequency five sub-charts, each an indicator of the catalogue with its parameters, and the
// news flag; kept in rows of the page and written to every frequency on save and on leaving.
// CSubChartParamEditor lays out an entry's parameter rows or text field for the indicator
// chosen.
#pragma once

#include <afxtempl.h>

#include "IndicatorParamSet.h"
#include "KChartSheetPage.h"
#include "OVSpinBox.h"
#include "SubChartRow.h"

class CKChartSubChartPage;

class CSubChartParamEditor
{
public:
    explicit CSubChartParamEditor(CKChartSubChartPage* pPage);
    // One editor per listed catalogue position; FALSE when memory runs out.
    BOOL Build();
    int GetKeyCount() const { return (int)m_editors.GetCount(); }
    BOOL HasKey(int nKey) const;
    // Lays out entry nEntry for group nGroup1 - 1 and index nIndex1 - 1; an unknown key changes
    // nothing.
    void Show(int nEntry, int nGroup1, int nIndex1);

private:
    typedef void (CSubChartParamEditor::*EditorProc)(int nID);
    void EditNumbers(int nID);
    void EditText(int nID);
    void EditNothing(int nID);
    // The values of an indicator: the page's set, for KD, MACD and volume without a record the
    // frequency's defaults.
    void GetSetValues(int nID, int v[3]);
    void ShowValue(int nBox, int nSetValue);

    CKChartSubChartPage* m_pPage;
    int m_nEntry;
    int m_nFirstBox;
    CMap<int, int, EditorProc, EditorProc> m_editors;
};

class CKChartSubChartPage : public CKChartSheetPage
{
    friend class CSubChartParamEditor;

public:
    enum
    {
        IDD = 320,
        IDC_FIRST_BOX = 1121,   // 3 per entry
        IDC_FIRST_LABEL = 1141, // 3 per entry
        IDC_FIRST_SPIN = 1221,  // 3 per entry
        IDC_FIRST_TEXT = 1136,
        IDC_FIRST_TEXT_LABEL = 1156,
        IDC_FIRST_SEARCH = 1116,
        IDC_FIRST_CHECK = 1181, // 1186: the news
        IDC_FIRST_INDICATOR = 1241,
        IDC_FIRST_GROUP = 1246,
        IDC_FREQ = 1251,
        IDC_APPLY_ALL = 1101,
        ENTRY_COUNT = SUBCHART_ENTRY_COUNT,
    };
    explicit CKChartSubChartPage(CKChartModeData* pData);

    void LoadSettings() override;
    BOOL SaveSettings() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    const CSubChartRow& GetRow(int nRow) const { return m_rows[nRow]; }
    CSubChartParamEditor& GetEditor() { return m_editor; }
    COVSpinBox& GetBox(int i) { return m_boxes[i]; }
    const CString& GetEditedText(int nEntry) const { return m_strText[nEntry]; }
    const int* GetCatalogueCounts() const { return m_nCount; }

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnCheck(UINT nID);
    afx_msg void OnGroupChanged(UINT nID);
    afx_msg void OnIndicatorChanged(UINT nID);
    afx_msg void OnSearch(UINT nID);
    afx_msg void OnTextKillFocus(UINT nID);
    afx_msg void OnFreqDropDown();
    afx_msg void OnFreqChanged();
    afx_msg void OnApplyAll();
    DECLARE_MESSAGE_MAP()

private:
    void FillIndicators(int nEntry, int nGroup);
    int GetChosen(UINT nID);
    // The indicator chosen for an entry in its two lists; 0 without a choice.
    int GetChosenIndicator(int nEntry);
    void RunEditor(int nEntry);
    void ShowRow(int nRow);
    void TakeOverlayParams(int nFreq);
    // The boxes exchanged, those of ticked entries checked; FALSE after a box's message.
    BOOL ExchangeBoxes();
    // The displayed entries into row nRow; FALSE when a comparison symbol does not resolve.
    BOOL StoreShownInto(int nRow);
    BOOL CheckSymbols();
    // Entry nEntry's comparison symbol typed (empty: the search) resolved.
    BOOL ResolveCompare(int nEntry, const CString& strText);
    BOOL CheckSymbol(int nEntry, BOOL bEmptyAllowed);

    // Controls the editors lay out.
    void SetParamRow(int nBox, LPCTSTR pszLabel, BOOL bShow);
    void ShowTextControls(int nEntry, BOOL bShow);

    COVSpinBox m_boxes[ENTRY_COUNT * 3];
    int m_nCount[5];
    CSubChartParamEditor m_editor;
    CIndicatorParamSet m_params;
    COVIconButton m_btnSearch[ENTRY_COUNT];
    CString m_strText[ENTRY_COUNT];
    int m_nLabelShowType[ENTRY_COUNT];
    int m_nExchangeRow;
    CSubChartRow m_rows[KCHART_FREQ_COUNT];
    int m_nShownRow;
    int m_nBoxValue[ENTRY_COUNT * 3];
    BOOL m_bEditorsReady;
};
