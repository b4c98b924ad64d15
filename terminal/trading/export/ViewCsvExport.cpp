// CSV export of the order grid and the report lists.
#include "ViewCsvExport.h"

#include <Order.h>
#include <afxdlgs.h>
#include <ovkXml.h>

#include "AppFolders.h"
#include "AppMessages.h"
#include "DialogGuard.h"
#include "OvtReportCtrl.h"
#include "RegistryMgr.h"
#include "StockTradeRec.h"
#include "ViewBase.h"

namespace {

// Turns the order grid or a report list into comma-separated text and saves it to a file the user
// picks. Both exports ask for the path first, then collect fields line by line in a CCsvLine, and
// write the finished text in a single call, so cancelling or stopping midway leaves no partial
// file. The folder of the last chosen file is kept in the registry and in a static string that
// serves as the fallback.
const char kSection[] = "Settings";
const char kFolderValue[] = "USERFOLDER";

// Returns a reference so that ViewChooseCsvFile can assign the new folder. The user page folder is
// only the starting value, fetched on the first call.
CString& LastFolder()
{
    static CString s_strFolder = GetAppFolders().GetUserPageDir();
    return s_strFolder;
}

// Fields are written without quotes, so a thousands separator would split a cell in two: "1,234"
// becomes "1234".
CString NoCommas(CString str)
{
    str.Remove(',');
    return str;
}

CString ProductCaption()
{
    CString str;
    str.LoadString(57885);
    return str;
}

} // namespace

CString ViewGetLastCsvFolder()
{
    return LastFolder();
}

CString ViewChooseCsvFile(CWnd* pParent, BOOL bOpen, LPCTSTR pszDefExt, LPCTSTR pszTitle, LPCTSTR pszFileName,
                          LPCTSTR pszFilter, DWORD dwFlags)
{
    CFileDialog dlg(bOpen, pszDefExt, pszFileName, dwFlags, pszFilter, pParent);
    CString strTitle = pszTitle != NULL ? pszTitle : "";
    if (strTitle.IsEmpty())
        strTitle.LoadString(bOpen ? 57651 : 57650);
    // The dialog structure holds bare pointers, so strTitle, and strFolder below, must live until
    // DoModal returns.
    dlg.m_ofn.lpstrTitle = strTitle;

    CString strRegFolder;
    {
        CRegistryMgr reg(HKEY_LOCAL_MACHINE, KEY_READ);
        strRegFolder = reg.GetProfileString(kSection, kFolderValue, "");
    }
    // The registry folder is used only if it is still a folder; otherwise the one remembered in
    // this run is taken.
    CString strFolder = !strRegFolder.IsEmpty() && IsFolderPath(strRegFolder) ? strRegFolder : LastFolder();
    dlg.m_ofn.lpstrInitialDir = strFolder;

    CDialogGuard guard;
    if (!guard.CheckSingle(pParent))
        return CString();
    if (dlg.DoModal() != IDOK)
        return CString();
    CString strPath = dlg.GetPathName();
    const int nDot = strPath.ReverseFind('.');
    const int nSlash = strPath.ReverseFind('\\');
    // A dot before the last backslash belongs to a folder name, not to an extension.
    // "C:\a.b\orders" has its dot at 4 and its last backslash at 6, so it gets ".csv";
    // "orders.CSV" stays, and "orders.txt" becomes "orders.txt.csv".
    if (nDot <= nSlash || strPath.Mid(nDot + 1).CompareNoCase("csv") != 0)
        strPath += ".csv";
    const int nLast = strPath.ReverseFind('\\');
    const CString strChosen = nLast >= 0 ? strPath.Left(nLast) : CString();
    // Compared with the registry value, not with the folder the dialog opened in, so the registry
    // is also written when it was empty or named a folder that is gone.
    if (strChosen != strRegFolder)
    {
        CRegistryMgr reg(HKEY_LOCAL_MACHINE, 0x20006);
        reg.WriteProfileString(kSection, kFolderValue, strChosen);
    }
    LastFolder() = strChosen;
    return strPath;
}

// The end of the text tells where a line starts: after "A\n" the field "x" is added bare, and a
// following "y" gives "A\nx,y". A null field counts as empty but still gets its comma.
void AppendCsvField(CString& strText, LPCTSTR pszField)
{
    if (!strText.IsEmpty() && strText[strText.GetLength() - 1] != '\n')
        strText += ",";
    strText += pszField != NULL ? pszField : "";
}

BOOL ViewWriteCsvFile(CWnd* pView, LPCTSTR pszPath, const CString& strText)
{
    // Text mode on disk: every line feed becomes carriage return and line feed.
    CString strDisk = strText;
    // Expects lines ending in a bare line feed; text that already had "\r\n" would end up with
    // "\r\r\n".
    strDisk.Replace("\n", "\r\n");
    if (ovkSaveFileSafe(pszPath, (LPCTSTR)strDisk, (size_t)strDisk.GetLength()) == 1)
        return TRUE;
    // The error code is read straight after the failed save, before another call can change it.
    CFileException e(CFileException::genericException, (LONG)::GetLastError(), pszPath);
    char szMessage[512] = "";
    e.GetErrorMessage(szMessage, sizeof(szMessage));
    ShowMessage(pView, szMessage, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}

namespace {

// One line's fields: every field after the first gets its separator, also after an empty
// first field (which AppendCsvField alone cannot tell from the start of a line).
class CCsvLine
{
public:
    void Add(LPCTSTR pszField)
    {
        if (m_nFields++ > 0)
            m_strLine += ",";
        m_strLine += pszField != NULL ? pszField : "";
    }
    void EndInto(CString& strText)
    {
        // Clearing the text and the count makes the object ready for the next line.
        strText += m_strLine + "\n";
        m_strLine.Empty();
        m_nFields = 0;
    }

private:
    CString m_strLine;
    int m_nFields = 0;
};

CString ChooseExportFile(CWnd* pView)
{
    return ViewChooseCsvFile(pView, FALSE, "*.csv", NULL, NULL, "CSV File (*.csv) |*.csv||", 0x206);
}

} // namespace

// Each listed number serves both as a position in the column collection and as an item index in
// the record, so the two numberings have to match.
void ViewExportReportCsv(CWnd* pView, COvtReportCtrl* pGrid, const CArray<int, int>& columns, int nProductColumn)
{
    if (pGrid == NULL || pGrid->GetSafeHwnd() == NULL || pGrid->GetRecords() == NULL)
        return;
    const CString strPath = ChooseExportFile(pView);
    if (strPath.IsEmpty())
        return;
    CString strText;
    CCsvLine line;
    CXTPReportColumns* pColumns = pGrid->GetColumns();
    for (INT_PTR i = 0; i < columns.GetSize(); ++i)
    {
        CXTPReportColumn* pColumn = pColumns->GetAt(columns[i]);
        // A missing column still adds an empty caption, which keeps the later captions above their
        // own cells.
        line.Add(pColumn != NULL ? pColumn->GetCaption() : CString());
        // The extra field follows the same column here and in the rows below; adding it in only
        // one place would shift the rest of the line.
        if (columns[i] == nProductColumn)
            line.Add(ProductCaption());
    }
    line.EndInto(strText);
    CXTPReportRecords* pRecords = pGrid->GetRecords();
    for (int r = 0; r < pRecords->GetCount(); ++r)
    {
        CXTPReportRecord* pRecord = pRecords->GetAt(r);
        CStockTradeRec* pRow = DYNAMIC_DOWNCAST(CStockTradeRec, pRecord);
        for (INT_PTR i = 0; i < columns.GetSize(); ++i)
        {
            CXTPReportColumn* pColumn = pColumns->GetAt(columns[i]);
            CXTPReportRecordItem* pItem = pRecord->GetItem(columns[i]);
            if (pItem == NULL)
                return;   // a row without that cell: nothing is written
            line.Add(NoCommas(pItem->GetCaption(pColumn)));
            // A row without an order gets an empty code, so its field count still matches the
            // header line.
            if (columns[i] == nProductColumn)
                line.Add(pRow != NULL && pRow->GetOrder() != NULL ? pRow->GetOrder()->strSymbolID : CString());
        }
        line.EndInto(strText);
    }
    ViewWriteCsvFile(pView, strPath, strText);
}

void ViewExportListCsv(CWnd* pView, CListCtrl* pList, int nCount, int nProductColumn)
{
    if (pList == NULL || pList->GetSafeHwnd() == NULL)
        return;
    const CString strPath = ChooseExportFile(pView);
    if (strPath.IsEmpty())
        return;
    CString strText;
    CCsvLine line;
    CHeaderCtrl* pHeader = pList->GetHeaderCtrl();
    for (int c = 0; c < nCount; ++c)
    {
        // Starts out empty, so a list without a header control yields empty captions. The extra
        // byte leaves room for the terminator after 256 characters.
        char szCaption[257] = "";
        HDITEMA item = {};
        item.mask = HDI_TEXT;
        item.pszText = szCaption;
        item.cchTextMax = 256;
        if (pHeader != NULL)
            pHeader->GetItem(c, &item);
        line.Add(szCaption);
        if (c == nProductColumn)
            line.Add(ProductCaption());
    }
    line.EndInto(strText);
    for (int i = 0; i < pList->GetItemCount(); ++i)
    {
        // The list must keep a COrder pointer, or null, as the data of each item; the cast cannot
        // check this.
        const COrder* pOrder = (const COrder*)pList->GetItemData(i);
        for (int c = 0; c < nCount; ++c)
        {
            line.Add(NoCommas(pList->GetItemText(i, c)));
            if (c == nProductColumn)
                line.Add(pOrder != NULL ? pOrder->strSymbolID : CString());
        }
        line.EndInto(strText);
    }
    ViewWriteCsvFile(pView, strPath, strText);
}
