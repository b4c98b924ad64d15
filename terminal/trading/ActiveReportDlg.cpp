/*
 * Keeps rows of symbol id, exchange and name, and fills in the names from the symbol table of the
 * quote-data manager. A row may be added without a name. RefreshNames looks up the names that are
 * still empty, and UpdateNames empties the names of the symbols in an update so that the same
 * lookup fetches them again.
 */
#include "ActiveReportDlg.h"

#include <ovSymbol.h>

#include <string.h>

#include "QuoteDataMgr.h"
#include "AppGlobals.h"

namespace {

// One symbol cell: up to 15 bytes, ended early by a NUL, trimmed of blanks.
CString CellText(const BYTE* pCell)
{
    const char* psz = reinterpret_cast<const char*>(pCell);
    // The cell need not hold a NUL, so the length is bounded by the cell size.
    CString str(psz, (int)strnlen(psz, CActiveReportDlg::NAME_CELL_SIZE));
    str.Trim();
    return str;
}

}

IMPLEMENT_DYNAMIC(CActiveReportDlg, CDialog)

BEGIN_MESSAGE_MAP(CActiveReportDlg, CDialog)
END_MESSAGE_MAP()

CActiveReportDlg::CActiveReportDlg(CWnd* pParent)
    : CDialog(IDD, pParent), m_nReportSetting(1), m_nConnState(0)
{
}

CActiveReportDlg::~CActiveReportDlg()
{
    if (m_hWnd != NULL && ::IsWindow(m_hWnd))
        DestroyWindow();
}

// Modeless: OK and Cancel only hide the window; its owner destroys it.
void CActiveReportDlg::OnOK()
{
    ShowWindow(SW_HIDE);
}

void CActiveReportDlg::OnCancel()
{
    ShowWindow(SW_HIDE);
}

int CActiveReportDlg::AddRow(LPCTSTR pszID, int nExch, LPCTSTR pszName)
{
    Row row;
    row.strID = pszID != NULL ? pszID : "";
    row.strID.Trim();
    row.nExch = nExch;
    row.strName = pszName != NULL ? pszName : "";
    m_rows.push_back(row);
    return (int)m_rows.size() - 1;
}

CString CActiveReportDlg::GetRowID(int nRow) const
{
    return nRow >= 0 && nRow < (int)m_rows.size() ? m_rows[nRow].strID : CString();
}

CString CActiveReportDlg::GetRowName(int nRow) const
{
    return nRow >= 0 && nRow < (int)m_rows.size() ? m_rows[nRow].strName : CString();
}

void CActiveReportDlg::RefreshNames()
{
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    CSymbolTableMgr* pTable = pQuotes != NULL ? pQuotes->GetSymbolTable() : NULL;
    if (pTable == NULL)
        return;
    for (Row& row : m_rows)
    {
        // A name already present is kept; a failed lookup leaves it empty for the next call.
        if (!row.strName.IsEmpty() || row.strID.IsEmpty())
            continue;
        CString strExch, strName;
        strExch.Format("%d", row.nExch);
        if (pTable->LookUpSymbolGetString(OVSYM_FIELD_NAME, row.strID, strExch, strName))
            row.strName = strName;
    }
}

void CActiveReportDlg::UpdateNames(int nCount, const BYTE* pIDs, short nExch, int nUpdateType)
{
    // Only exchanges 1 and 7 are served, and update type 2 changes nothing here.
    if (nUpdateType == 2 || (nExch != 1 && nExch != 7))
        return;
    if (nUpdateType == 0 && pIDs != NULL && nCount > 0)
    {
        if (nCount > MAX_NAME_CELLS)
            nCount = MAX_NAME_CELLS;
        for (int i = 0; i < nCount; ++i)
        {
            // Cells lie back to back without separators, so cell 2 starts at byte 30.
            const CString strID = CellText(pIDs + i * NAME_CELL_SIZE);
            if (strID.IsEmpty())
                continue;
            for (Row& row : m_rows)
                if (row.strID == strID)
                    row.strName.Empty();
        }
    }
    RefreshNames();
}
