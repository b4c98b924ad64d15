// CLinkViewWnd (module 4): the members of one symbol group as a page of links under the group's
// name. The document's link text "type,group?kind[,style][;suffix]" names the group and the open
// request a clicked member sends: "type,group,member name" with the suffix, of that kind.
#pragma once

#include "LinkPanelViewWnd.h"
#include "LinkPanelWnd.h"

class CLinkViewWnd : public CLinkPanelViewWnd
{
    DECLARE_DYNCREATE(CLinkViewWnd)
public:
    enum
    {
        IDC_PANEL = 9570,
        DefaultStyle = 4,
        NoDataTextId = 47262
    };

    CLinkViewWnd();
    ~CLinkViewWnd() override;

    // Reads the link text and shows the group it names.
    void Load();
    void ApplyFont();
    void ApplyColours();

    CLinkPanelWnd& GetPanel() { return m_panel; }
    const CString& GetGroupID() const { return m_strGroupID; }
    int GetGroupType() const { return m_nGroupType; }
    int GetRequestKind() const { return m_nRequestKind; }
    int GetStyle() const { return m_nStyle; }
    const CString& GetSuffix() const { return m_strSuffix; }

protected:
    // The document's link text; empty without one.
    virtual CString GetLinkText() const;
    // Splits the link text into the members; FALSE when the parse ends early (nothing changes).
    BOOL ParseLink(const CString& strLink);

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg LRESULT OnDataNotice(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPanelClick(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    CLinkPanelWnd m_panel;
    CString m_strGroupID;
    int m_nGroupType;
    int m_nRequestKind;
    CString m_strSuffix;
    int m_nStyle;
};
