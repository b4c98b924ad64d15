// CSubChartEditor: the sub-charts of every frequency as the K-line settings page and the
// pane-setup wizard edit them on a page of their own: five entries, each an indicator of the
// catalogue with its parameters or text, and the news flag, kept in one row per frequency and
// written into the working copy. CSubChartParamEditor lays out an entry's parameter rows or text
// field for the indicator chosen.
#pragma once

#include <afxcmn.h>
#include <afxtempl.h>

#include "IndicatorParamSet.h"
#include "KChartModeData.h"
#include "OVIconButton.h"
#include "OVSpinBox.h"
#include "SubChartRow.h"

class CSubChartEditor;

class CSubChartParamEditor
{
public:
    explicit CSubChartParamEditor(CSubChartEditor* pPage);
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

    CSubChartEditor* m_pPage;
    int m_nEntry;
    int m_nFirstBox;
    CMap<int, int, EditorProc, EditorProc> m_editors;
};

class CSubChartEditor
{
    friend class CSubChartParamEditor;

public:
    enum
    {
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
    CSubChartEditor();

    // The page's controls over the working copy; FALSE when the editors cannot be built (the
    // page then shows and writes nothing).
    BOOL Attach(CWnd* pWnd, CKChartModeData* pData, CToolTipCtrl& toolTip);
    BOOL IsReady() const { return m_bEditorsReady; }
    // Every frequency's entries into the rows, the working copy's frequency shown.
    void Load();
    // The displayed entries into the chosen row, then every row into the working copy; FALSE
    // after a message (a box, an unresolved comparison symbol, no sub-chart without a main
    // chart).
    BOOL Save();
    // The displayed entries into the chosen row and Save with the resolving flag set.
    BOOL StoreAndSave();
    // The working copy's frequency chosen and shown (as the symbol page may have changed it).
    void ShowCurrentFreq();
    // The page's notifications; FALSE for any other. bFocusGone: the focus went to Cancel or
    // nowhere.
    BOOL OnCommand(WPARAM wParam, BOOL bFocusGone);
    // Enter in a comparison symbol's field resolves it (the key taken).
    BOOL TranslateEnter(MSG* pMsg);

    const CSubChartRow& GetRow(int nRow) const { return m_rows[nRow]; }
    CSubChartParamEditor& GetEditor() { return m_editor; }
    COVSpinBox& GetBox(int i) { return m_boxes[i]; }
    const CString& GetEditedText(int nEntry) const { return m_strText[nEntry]; }
    const int* GetCatalogueCounts() const { return m_nCount; }
    // Set while a symbol is resolved or the page closes: the fields' kill-focus does nothing.
    BOOL m_bGuard;

private:
    void OnCheck(UINT nID);
    void OnGroupChanged(UINT nID);
    void OnIndicatorChanged(UINT nID);
    void OnSearch(UINT nID);
    void OnTextKillFocus(UINT nID, BOOL bFocusGone);
    void OnFreqDropDown();
    void OnFreqChanged();
    void OnApplyAll();
    // The row (frequency - 1) chosen in the list; the working copy's when none is.
    int GetChosenRow();
    int ChooseCurrentFreq();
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

    CWnd* m_pWnd;
    CKChartModeData* m_pData;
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
