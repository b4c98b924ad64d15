// CBenchmarkDlg (352): whether the symbol-detail pane draws benchmark symbols, and which of the
// symbol's benchmarks are drawn. It edits its own copy of the list; after IDOK the caller reads
// the flags from GetList() and the show flag from m_nShow.
#pragma once

#include <afxdlg.h>
#include <afxwin.h>

#include "BenchmarkList.h"

class CBenchmarkDlg : public CDialog
{
public:
    enum { IDD = 352 };
    enum { IDC_SHOW = 1181, IDC_LIST = 1201 };
    // "請選擇至少一個參考指標商品"
    enum { IDS_NONE_CHOSEN = 43516 };

    CBenchmarkDlg(const CBenchmarkList& list, int nShow, CWnd* pParent = NULL);

    const CBenchmarkList& GetList() const { return m_list; }
    CCheckListBox& GetListBox() { return m_box; }

    int m_nShow;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnShowClicked();
    DECLARE_MESSAGE_MAP()

    CBenchmarkList m_list;
    CCheckListBox m_box;
};
