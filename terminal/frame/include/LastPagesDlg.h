#pragma once
// CLastPagesDlg (dialog 212 "開啟上次使用頁面"): the pages shown when the program last closed, a
// tick box each, all ticked. Modeless: "開啟(&K)" keeps the addresses of the ticked pages,
// "取消(&C)" and the close box none; either way the dialog closes and posts command 6014 to its
// owner, which reads the addresses and deletes the object.
#include <afxwin.h>

class CLastPagesDlg : public CDialog
{
    DECLARE_DYNAMIC(CLastPagesDlg)
public:
    enum { IDD = 212, IDC_PAGES = 1201, ID_REOPEN = 6014 };
    CLastPagesDlg();
    // One pair: its title and address. A pair with an empty member gets no row.
    void AddPage(LPCTSTR pszTitle, LPCTSTR pszAddress);
    int GetPageCount() const { return (int)m_arrPages.GetSize() / 2; }
    // Creates the modeless dialog owned by pParent, shows it centred on its owner.
    BOOL Open(CWnd* pParent);
    // What the dialog kept when it closed.
    const CStringArray& GetChosen() const { return m_arrChosen; }
    CCheckListBox& GetList() { return m_list; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override {}
    // Destroys the window and posts 6014 to the owner.
    void Close();
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    // Element 2k the title and 2k + 1 the address of page k.
    CStringArray m_arrPages;
    CStringArray m_arrChosen;
    // The pair each row shows.
    CUIntArray m_rowPages;
    CCheckListBox m_list;
    CWnd* m_pOwner = nullptr;
};
