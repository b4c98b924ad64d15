// The column-set editor.
#include "OVTitleEditDlg.h"

#include <MemDialogTemplate.h>
#include <algorithm>
#include <ovCommon.h>

namespace {

// Equals the size of OVTitleField::nField, which the loops below index by it; the two must change
// together, and so must the three values of a new column in OnCommand.
const int kMaxLines = 3;

} // namespace

// Only a reference to the manager is kept, so the manager must outlive the dialog. Template ID 0
// leaves CDialog without a resource, as DoModal supplies a template built in memory.
COVTitleEditDlg::COVTitleEditDlg(const COVTitleMgr& mgr, BOOL bNew, const CString& strName,
                                 const CString& strFieldList, CWnd* pParent)
    : CDialog((UINT)0, pParent), m_mgr(mgr), m_bNew(bNew), m_strName(strName)
{
    COVTitle::ParseFieldList(strFieldList, m_columns);
}

// The template `t` has to live until CDialog::DoModal returns, because InitModalIndirect keeps
// only the pointer. Controls are created in the order they are added, which is also the tab order.
INT_PTR COVTitleEditDlg::DoModal()
{
    CMemDialogTemplate t(DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 300, 180,
                         m_bNew ? "新增欄位組合" : "編輯欄位組合", 9, "新細明體");
    t.AddItem(WS_CHILD | WS_VISIBLE | SS_LEFT, 6, 9, 28, 8, 0xFFFF, CMemDialogTemplate::kStatic, "名稱 :");
    t.AddItem(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 36, 6, 120, 13, IDC_TITLE_NAME,
              CMemDialogTemplate::kEdit, "");
    t.AddItem(WS_CHILD | WS_VISIBLE | SS_LEFT, 6, 26, 100, 8, 0xFFFF, CMemDialogTemplate::kStatic, "可選欄位");
    // Neither list box has LBS_SORT, so added strings stay in order; in the columns list an item's
    // index is therefore its index in m_columns. LBS_NOTIFY is what makes the lists send the
    // selection and double-click codes OnCommand handles.
    t.AddItem(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 6, 36,
              110, 112, IDC_TITLE_FIELDS, CMemDialogTemplate::kListBox, "");
    const struct { WORD nID; const char* pszText; short y; } buttons[] = {
        {IDC_TITLE_ADD, "加入 >>", 40},   {IDC_TITLE_STACK, "疊加 >>", 58}, {IDC_TITLE_REMOVE, "<< 移除", 76},
        {IDC_TITLE_UP, "上移", 100},      {IDC_TITLE_DOWN, "下移", 118},
    };
    for (const auto& b : buttons)
        t.AddItem(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 124, b.y, 52, 14, b.nID,
                  CMemDialogTemplate::kButton, b.pszText);
    t.AddItem(WS_CHILD | WS_VISIBLE | SS_LEFT, 184, 26, 100, 8, 0xFFFF, CMemDialogTemplate::kStatic, "顯示欄位");
    t.AddItem(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 184, 36,
              110, 112, IDC_TITLE_COLUMNS, CMemDialogTemplate::kListBox, "");
    t.AddItem(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 184, 158, 52, 14, IDOK,
              CMemDialogTemplate::kButton, "儲存");
    t.AddItem(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 242, 158, 52, 14, IDCANCEL,
              CMemDialogTemplate::kButton, "取消");
    // A failed setup reads as a cancel, so the caller saves nothing.
    if (!InitModalIndirect((LPCDLGTEMPLATE)t.Get(), m_pParentWnd))
        return IDCANCEL;
    return CDialog::DoModal();
}

BOOL COVTitleEditDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_TITLE_NAME, m_strName);
    SendDlgItemMessage(IDC_TITLE_NAME, EM_LIMITTEXT, 30);
    for (int i = 1; i <= m_mgr.GetFieldCount(); ++i)
    {
        CString strName;
        m_mgr.GetFieldName(i, strName);
        const int nItem = (int)SendDlgItemMessage(IDC_TITLE_FIELDS, LB_ADDSTRING, 0, (LPARAM)(LPCSTR)strName);
        // The item carries the field's ID, not its index, so SelectedField can return the value a
        // column stores.
        SendDlgItemMessage(IDC_TITLE_FIELDS, LB_SETITEMDATA, nItem, m_mgr.GetFieldID(i));
    }
    SendDlgItemMessage(IDC_TITLE_FIELDS, LB_SETCURSEL, 0);
    FillColumns(m_columns.empty() ? -1 : 0);
    return TRUE;
}

// Empty lines are skipped and an unnamed field shows its number. A column with no fields gives an
// empty text but still takes a list item, which keeps the list in step with m_columns.
CString COVTitleEditDlg::ColumnText(const OVTitleField& column) const
{
    CString strText;
    for (int nLine = 0; nLine < kMaxLines; ++nLine)
    {
        if (column.nField[nLine] <= 0)
            continue;
        CString strName;
        if (!m_mgr.GetFieldNameByID(column.nField[nLine], strName))
            strName.Format("%d", column.nField[nLine]);
        if (!strText.IsEmpty())
            strText += "/";
        strText += strName;
    }
    return strText;
}

// Trailing empty lines are dropped, but an empty line above a filled one is written as 0 so that
// the lower field keeps its place: {1,0,0} and {48,0,50} give "1,48/0/50". At least one line is
// written, so an all-empty column gives "0" and is not lost.
CString COVTitleEditDlg::FieldListOf(const std::vector<OVTitleField>& columns)
{
    CString strList;
    for (size_t i = 0; i < columns.size(); ++i)
    {
        int nLines = kMaxLines;
        while (nLines > 1 && columns[i].nField[nLines - 1] <= 0)
            --nLines;
        if (i > 0)
            strList += ",";
        for (int nLine = 0; nLine < nLines; ++nLine)
        {
            CString strField;
            strField.Format(nLine == 0 ? "%d" : "/%d", columns[i].nField[nLine] > 0 ? columns[i].nField[nLine] : 0);
            strList += strField;
        }
    }
    return strList;
}

CString COVTitleEditDlg::GetFieldList() const
{
    return FieldListOf(m_columns);
}

// Rebuilds the list from m_columns after each change; nSelect -1 leaves nothing selected.
// LB_SETCURSEL sends no LBN_SELCHANGE, hence the direct call to UpdateButtons.
void COVTitleEditDlg::FillColumns(int nSelect)
{
    SendDlgItemMessage(IDC_TITLE_COLUMNS, LB_RESETCONTENT);
    for (const OVTitleField& column : m_columns)
        SendDlgItemMessage(IDC_TITLE_COLUMNS, LB_ADDSTRING, 0, (LPARAM)(LPCSTR)ColumnText(column));
    SendDlgItemMessage(IDC_TITLE_COLUMNS, LB_SETCURSEL, nSelect);
    UpdateButtons();
}

// The chosen field's ID, or 0 with no selection; callers treat 0 as nothing to add.
int COVTitleEditDlg::SelectedField() const
{
    const int nSel = (int)::SendDlgItemMessage(m_hWnd, IDC_TITLE_FIELDS, LB_GETCURSEL, 0, 0);
    return nSel < 0 ? 0 : (int)::SendDlgItemMessage(m_hWnd, IDC_TITLE_FIELDS, LB_GETITEMDATA, nSel, 0);
}

// Returns -1 with no selection or an item beyond m_columns, so any result from 0 up can index the
// vector.
int COVTitleEditDlg::SelectedColumn() const
{
    const int nSel = (int)::SendDlgItemMessage(m_hWnd, IDC_TITLE_COLUMNS, LB_GETCURSEL, 0, 0);
    return nSel >= 0 && nSel < (int)m_columns.size() ? nSel : -1;
}

void COVTitleEditDlg::UpdateButtons()
{
    const int nColumn = SelectedColumn();
    const BOOL bField = SelectedField() > 0;
    auto enable = [this](int nID, BOOL bOn) {
        if (CWnd* p = GetDlgItem(nID))
            p->EnableWindow(bOn);
    };
    enable(IDC_TITLE_ADD, bField);
    // An empty last line means the column still has room for a field.
    enable(IDC_TITLE_STACK, bField && nColumn >= 0 && m_columns[(size_t)nColumn].nField[kMaxLines - 1] <= 0);
    enable(IDC_TITLE_REMOVE, nColumn >= 0);
    enable(IDC_TITLE_UP, nColumn > 0);
    enable(IDC_TITLE_DOWN, nColumn >= 0 && nColumn + 1 < (int)m_columns.size());
}

// Edits m_columns first, then refills the list with the selection to show. Each case checks the
// selection itself and does not rely on the button being disabled. IDOK and IDCANCEL fall through
// to CDialog, which calls OnOK or OnCancel.
BOOL COVTitleEditDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam), nCode = HIWORD(wParam);
    const int nColumn = SelectedColumn();
    const int nField = SelectedField();
    switch (nID)
    {
    case IDC_TITLE_FIELDS:
    case IDC_TITLE_COLUMNS:
        if (nCode == LBN_SELCHANGE)
        {
            UpdateButtons();
            return TRUE;
        }
        // A double click on a field adds it as a column, as ">>" does.
        if (nCode == LBN_DBLCLK && nID == IDC_TITLE_FIELDS)
            return OnCommand(MAKEWPARAM(IDC_TITLE_ADD, BN_CLICKED), 0);
        return CDialog::OnCommand(wParam, lParam);
    case IDC_TITLE_ADD:
        if (nField > 0)
        {
            // After the chosen column, or at the end.
            const size_t nAt = nColumn >= 0 ? (size_t)nColumn + 1 : m_columns.size();
            // With column 0 of three chosen, nAt is 1 and the old column 1 moves to 2. The new
            // column becomes the selection, so repeated adds line up in the order they were made.
            m_columns.insert(m_columns.begin() + (ptrdiff_t)nAt, OVTitleField{{nField, 0, 0}});
            FillColumns((int)nAt);
        }
        return TRUE;
    case IDC_TITLE_STACK:
        if (nField > 0 && nColumn >= 0)
        {
            OVTitleField& column = m_columns[(size_t)nColumn];
            // The first empty line takes the field: 49 stacked on {48,0,0} gives {48,49,0}. A full
            // column stays as it is.
            for (int nLine = 0; nLine < kMaxLines; ++nLine)
                if (column.nField[nLine] <= 0)
                {
                    column.nField[nLine] = nField;
                    break;
                }
            FillColumns(nColumn);
        }
        return TRUE;
    case IDC_TITLE_REMOVE:
        if (nColumn >= 0)
        {
            m_columns.erase(m_columns.begin() + nColumn);
            // The selection stays at the same index, now the following column, or moves to the new
            // last one: removing index 2 of three selects min(2, 1) = 1.
            FillColumns(m_columns.empty() ? -1 : std::min(nColumn, (int)m_columns.size() - 1));
        }
        return TRUE;
    case IDC_TITLE_UP:
    case IDC_TITLE_DOWN:
    {
        const int nOther = nID == IDC_TITLE_UP ? nColumn - 1 : nColumn + 1;
        // Rejects moves past either end. The check on nColumn is needed for "down" with no
        // selection, where -1 + 1 would pass as index 0.
        if (nColumn >= 0 && nOther >= 0 && nOther < (int)m_columns.size())
        {
            std::swap(m_columns[(size_t)nColumn], m_columns[(size_t)nOther]);
            FillColumns(nOther);
        }
        return TRUE;
    }
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

// Returning without CDialog::OnOK keeps the dialog open for correction. m_strName changes only on
// success, whereas m_columns is edited as the user works, so GetFieldList is meaningful only after
// IDOK.
void COVTitleEditDlg::OnOK()
{
    CString strName;
    GetDlgItemText(IDC_TITLE_NAME, strName);
    strName.Trim();
    if (strName.IsEmpty())
    {
        ovShowMessageStr(m_hWnd, "請輸入欄位組合的名稱", MB_OK | MB_ICONEXCLAMATION);
        if (CWnd* p = GetDlgItem(IDC_TITLE_NAME))
            p->SetFocus();
        return;
    }
    if (m_columns.empty())
    {
        ovShowMessageStr(m_hWnd, "請至少選擇一個欄位", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_strName = strName;
    CDialog::OnOK();
}
