#pragma once
// CLastPagesDlg (dialog 212 "開啟上次使用頁面"): the pages shown when the program last closed, a
// check box each. Modeless: "開啟(&K)" keeps the addresses of the checked pages, "取消(&C)"
// none; either way the dialog closes and posts command 6014 to its frame, which reads the
// addresses and deletes the object.
#include <afxwin.h>

class CLastPagesDlg : public CDialog
{
    DECLARE_DYNAMIC(CLastPagesDlg)
public:
    enum { IDD = 212, IDC_PAGES = 2121, ID_REOPEN = 6014 };
    CLastPagesDlg();
    // One entry: its title and address; checked when both are not empty.
    void AddPage(LPCTSTR pszTitle, LPCTSTR pszAddress);
    int GetPageCount() const { return (int)m_arrAddresses.GetSize(); }
    BOOL Create(CWnd* pFrame);
    // What the dialog kept when it closed.
    const CStringArray& GetChosen() const { return m_arrChosen; }
    CCheckListBox& GetList() { return m_list; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override {}
    void Finish(BOOL bKeep);

private:
    CStringArray m_arrTitles;
    CStringArray m_arrAddresses;
    CStringArray m_arrChosen;
    CCheckListBox m_list;
    CWnd* m_pFrame = nullptr;
};
