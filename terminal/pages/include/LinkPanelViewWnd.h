// CLinkPanelViewWnd: the base of the views that fill their client area with one link panel (the
// group links and the navigation views). It listens to the quote data manager while it lives,
// keeps the panel at the view's size, hands it the keys (the space untranslated), prints it scaled
// to the page and gives the panel the frame's fonts and colours.
#pragma once

#include "ChildViewWnd.h"
#include "FontSetting.h"

class CLinkPanelWnd;

class CLinkPanelViewWnd : public CChildViewWnd
{
    DECLARE_DYNAMIC(CLinkPanelViewWnd)
public:
    // panel: the derived view's own panel, created as child nPanelID.
    CLinkPanelViewWnd(CLinkPanelWnd& panel, UINT nPanelID);
    ~CLinkPanelViewWnd() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnPrint(CDC* pDC, int nKind, int nOrientation, CPrintInfo* pInfo) override;

    CFontSetting& GetFontSetting() { return m_fontSetting; }

protected:
    void ApplyPanelFont();
    void ApplyPanelColours();

    // Listens, creates the panel and resets the font; the derived view fills the panel next.
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg LRESULT OnColourChange(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNothing(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSettingsChange(WPARAM wParam, LPARAM lParam);
    afx_msg void OnFontSize(UINT nID);
    afx_msg void OnUpdateDisabled(CCmdUI* pCmdUI);
    afx_msg void OnUpdateContentCombo(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    CFontSetting m_fontSetting;
    BOOL m_bListening;

private:
    CLinkPanelWnd& m_rPanel;
    const UINT m_nPanelID;
};
