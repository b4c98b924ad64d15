// The active order-report dialog (modeless, dialog 420): the order events of the trade services.
#pragma once

#include <afxwin.h>
#include <afxdlgs.h>

#include <vector>

class CActiveReportDlg : public CDialog
{
    DECLARE_DYNAMIC(CActiveReportDlg)
public:
    enum { IDD = 420 };
    // The market-data exchange-symbol record holds at most this many 15-byte symbol cells.
    enum { MAX_NAME_CELLS = 10, NAME_CELL_SIZE = 15 };

    explicit CActiveReportDlg(CWnd* pParent = NULL);
    ~CActiveReportDlg() override;

    // Connection state of the login (0 none, 1 connecting, 2 or 3 connected).
    void SetConnState(int nState) { m_nConnState = nState; }
    int GetConnState() const { return m_nConnState; }

    // Report rows: symbol ID, exchange number and the cached symbol name (the name column).
    // An empty name is filled from the symbol table by RefreshNames and UpdateNames.
    int AddRow(LPCTSTR pszID, int nExch, LPCTSTR pszName = NULL);
    int GetRowCount() const { return (int)m_rows.size(); }
    CString GetRowID(int nRow) const;
    CString GetRowName(int nRow) const;

    // Fills the cached name of every row whose name is empty.
    void RefreshNames();
    // A symbol change of an exchange: pIDs holds nCount blank-padded 15-byte cells (at most
    // ten are read). Update type 2 (removal) changes nothing; for the exchanges 1 and 7, type 0
    // clears the names of the rows whose symbol is among the cells; then empty names are filled.
    void UpdateNames(int nCount, const BYTE* pIDs, short nExch, int nUpdateType);

    // Report setting of the service configuration, overwritten on every trade connect and
    // disconnect.
    INT32 m_nReportSetting;

protected:
    void OnOK() override;
    void OnCancel() override;
    DECLARE_MESSAGE_MAP()

private:
    struct Row
    {
        CString strID;
        int nExch;
        CString strName;
    };

    int m_nConnState;
    std::vector<Row> m_rows;
};
