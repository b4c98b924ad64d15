// CChildFrame: the MDI child frame of a page window, always maximised, without caption or
// border. It carries the id of the page tab it belongs to and keeps its main frame's list of
// child frames and active child id up to date.
#pragma once

#include <afxwin.h>

class CChildFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CChildFrame)
public:
    CChildFrame();
    ~CChildFrame() override;

    int GetFrameID() const { return m_nFrameID; }
    // The frame's title: the document's title, "*" or "**" by its modified level and, when
    // asked and the page has cells, "-" and the active cell's mode name.
    void UpdateTitle(BOOL bWithModeName);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void ActivateFrame(int nCmdShow = -1) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
    DECLARE_MESSAGE_MAP()

private:
    int m_nFrameID;
    class IPageFrame* m_pMainFrame;
};
