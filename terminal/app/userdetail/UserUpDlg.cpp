/*
 * Shows the enabled catalogue entries as menu items with icon, version and date, and their version
 * history as text beside them. OnInitDialog replaces the template's list box with a pager holding
 * the menu list, then calls Fill, which rebuilds both the items and the text. The icons belong to
 * m_icons, while the entries stay with the catalogue.
 */
#include "UserUpDlg.h"

#include <shellapi.h>

#include "AppCatalog.h"
#include "AppGlobals.h"
#include "Utility.h"

namespace {
const UINT kVersion = 37105;
const UINT kDate = 37106;

// The entry's program icon (its first; the large one, else the small one); NULL when none.
HICON LoadEntryIcon(const CAppEntry& entry)
{
    // A path with no drive letter counts as relative to the program's folder: "tools\\a.exe" gets
    // the module folder in front, "C:\\a.exe" stays as it is.
    CString strPath = entry.strExecutable;
    if (strPath.GetLength() < 2 || strPath[1] != ':')
        strPath = GetModuleFolder() + "\\" + strPath;
    HICON hLarge = NULL;
    HICON hSmall = NULL;
    if (::ExtractIconExA(strPath, 0, &hLarge, &hSmall, 1) == 0)
        return NULL;
    if (hLarge != NULL)
    {
        // Both sizes were extracted, and the caller gets one handle to destroy, so the unused
        // small icon is released here.
        if (hSmall != NULL)
            ::DestroyIcon(hSmall);
        return hLarge;
    }
    return hSmall;
}
} // namespace

BEGIN_MESSAGE_MAP(CUserUpDlg, CUserForm)
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CUserUpDlg::CUserUpDlg(CAppCatalog* pCatalog, CWnd* pParent) : CUserForm(IDD, pParent), m_pCatalog(pCatalog)
{
}

CUserUpDlg::~CUserUpDlg()
{
    FreeIcons();
}

// Entries without an icon are stored as NULL and skipped.
void CUserUpDlg::FreeIcons()
{
    for (INT_PTR i = 0; i < m_icons.GetSize(); i++)
        if (m_icons[i] != NULL)
            ::DestroyIcon(m_icons[i]);
    m_icons.RemoveAll();
}

// Makes three lines separated by "\\n"; Fill's items are three icon heights tall.
CString CUserUpDlg::BuildItemText(const CAppEntry& entry)
{
    CString strText;
    strText.Format("%s\n%s: %s\n%s: %s", (LPCTSTR)entry.strName, (LPCTSTR)LoadAppString(kVersion),
                   (LPCTSTR)entry.strVersion, (LPCTSTR)LoadAppString(kDate), (LPCTSTR)entry.strInstallDate);
    return strText;
}

// Lines end in "\\r\\n" because a multi-line edit control needs both characters to break a line.
// Each entry gives a heading, its history pairs in stored order, then its present version followed
// by a blank line.
CString CUserUpDlg::BuildHistoryText(const CAppCatalog& catalog)
{
    const CString strVersion = LoadAppString(kVersion);
    CString strText;
    CString strLine;
    for (int i = 0; i < catalog.GetCount(); i++)
    {
        const CAppEntry* pEntry = catalog.GetAt(i);
        if (pEntry == NULL || !pEntry->nEnabled)
            continue;
        strLine.Format("%s: \r\n", (LPCTSTR)pEntry->strName);
        strText += strLine;
        for (INT_PTR j = 0; j < pEntry->arrHistory.GetSize(); j++)
        {
            const CAppHistoryItem& item = pEntry->arrHistory[j];
            // strSecond goes in front and strFirst in the brackets, so that history lines have the
            // same shape as the present version's line below.
            strLine.Format("%s: %s ( %s )\r\n", (LPCTSTR)strVersion, (LPCTSTR)item.strSecond, (LPCTSTR)item.strFirst);
            strText += strLine;
        }
        strLine.Format("%s: %s ( %s )\r\n\r\n", (LPCTSTR)strVersion, (LPCTSTR)pEntry->strVersion,
                       (LPCTSTR)pEntry->strInstallDate);
        strText += strLine;
    }
    return strText;
}

BOOL CUserUpDlg::OnInitDialog()
{
    CUserForm::OnInitDialog();
    CWnd* pBox = GetDlgItem(IDC_APPS);
    CRect rc(0, 0, 120, 120);
    if (pBox != NULL)
    {
        // Position first, then destruction: the menu list reuses the box's ID, and its rectangle
        // is gone once the window is.
        pBox->GetWindowRect(&rc);
        ScreenToClient(&rc);
        pBox->DestroyWindow();
    }
    // If the pager can't be created, the menu list gets no window either, and Fill then returns at
    // once.
    if (m_pager.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, rc, this, IDC_PAGER))
        m_menu.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, rc.Width(), rc.Height()), &m_pager, IDC_APPS);
    if (m_menu.GetSafeHwnd() != NULL)
    {
        m_menu.SetFont(GetFont());
        m_menu.SetTheme(2);
        m_menu.SetItemHeightAll(3 * ::GetSystemMetrics(SM_CYICON));
        m_pager.SetChild(m_menu.GetSafeHwnd());
        m_pager.SetButtonSize(15);
    }
    Fill();
    SetResize(IDC_PAGER, XT_ANCHOR_TOPLEFT, XT_ANCHOR_BOTTOMLEFT);
    SetResize(IDC_HISTORY, XT_ANCHOR_TOPLEFT, XT_ANCHOR_BOTTOMRIGHT);
    return TRUE;
}

// Can be called again whenever the catalogue has changed.
void CUserUpDlg::Fill()
{
    if (m_menu.GetSafeHwnd() == NULL)
        return;
    // The items must go before their icons are destroyed, or the list could still draw with dead
    // handles.
    m_menu.ResetContent();
    FreeIcons();
    if (m_pCatalog != NULL)
    {
        for (int i = 0; i < m_pCatalog->GetCount(); i++)
        {
            CAppEntry* pEntry = m_pCatalog->GetAt(i);
            if (pEntry == NULL || !pEntry->nEnabled)
                continue;
            HICON hIcon = LoadEntryIcon(*pEntry);
            // Stored even if adding the item fails, so that the icon is freed in any case.
            // Positions in m_icons therefore need not match the rows.
            m_icons.Add(hIcon);
            const int nItem = m_menu.AddMenuItem(hIcon, BuildItemText(*pEntry));
            // The item points at the catalogue's own entry and doesn't own it; the pointer is good
            // only while the catalogue keeps that entry.
            if (nItem >= 0)
                m_menu.SetItemDataPtr(nItem, pEntry);
        }
    }
    // Uses the same item height as OnInitDialog: four items with 32-pixel icons need 4 * 3 * 32 =
    // 384 pixels. Change both together.
    m_pager.SetScrollArea(0, m_menu.GetCount() * 3 * ::GetSystemMetrics(SM_CYICON));
    SetDlgItemText(IDC_HISTORY, m_pCatalog != NULL ? BuildHistoryText(*m_pCatalog) : CString());
}

BOOL CUserUpDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The list only shows: its choice does nothing.
    if (LOWORD(wParam) == IDC_APPS && HIWORD(wParam) == LBN_SELCHANGE)
        return TRUE;
    return CUserForm::OnCommand(wParam, lParam);
}

// Moving the selection to 0 doesn't scroll an edit control by itself; EM_SCROLLCARET brings the
// caret into view.
void CUserUpDlg::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CUserForm::OnShowWindow(bShow, nStatus);
    if (bShow)
    {
        // the history from its top
        ::SendDlgItemMessageA(m_hWnd, IDC_HISTORY, EM_SETSEL, 0, 0);
        ::SendDlgItemMessageA(m_hWnd, IDC_HISTORY, EM_SCROLLCARET, 0, 0);
    }
}
