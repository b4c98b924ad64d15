// CLinkViewWnd (module 4): the members of one symbol group as a page of links under the group's
// name. The document's link text "type,group?kind[,style][;suffix]" names the group and the open
// request a clicked member sends: "type,group,member name" with the suffix, of that kind.
#pragma once

#include "ChildViewWnd.h"
#include "FontSetting.h"
#include "LinkPanelWnd.h"

class CLinkViewWnd : public CChildViewWnd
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

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnPrint(CDC* pDC, int nKind, int nOrientation, CPrintInfo* pInfo) override;
    // Reads the link text and shows the group it names.
    void Load();
    void ApplyFont();
    void ApplyColours();

    CLinkPanelWnd& GetPanel() { return m_panel; }
    CFontSetting& GetFontSetting() { return m_fontSetting; }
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
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg LRESULT OnDataNotice(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnColourChange(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNothing(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSettingsChange(WPARAM wParam, LPARAM lParam);
    afx_msg void OnFontSize(UINT nID);
    afx_msg void OnUpdateDisabled(CCmdUI* pCmdUI);
    afx_msg void OnUpdateContentCombo(CCmdUI* pCmdUI);
    afx_msg void OnPanelClick(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    CLinkPanelWnd m_panel;
    CFontSetting m_fontSetting;
    CString m_strGroupID;
    int m_nGroupType;
    int m_nRequestKind;
    CString m_strSuffix;
    int m_nStyle;
    BOOL m_bListening;
};
