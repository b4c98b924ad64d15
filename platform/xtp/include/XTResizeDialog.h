#pragma once
// CXTResizeDialog: a dialog whose controls follow its size by anchors. Each anchor is the share
// (0 to 1) of the dialog's growth that moves a control's top-left and bottom-right corner.
#include <afxwin.h>
#include <vector>

struct XT_RESIZEPOINT
{
    float x;
    float y;
};
const XT_RESIZEPOINT XT_ANCHOR_TOPLEFT = {0.0f, 0.0f};
const XT_RESIZEPOINT XT_ANCHOR_TOPRIGHT = {1.0f, 0.0f};
const XT_RESIZEPOINT XT_ANCHOR_BOTTOMLEFT = {0.0f, 1.0f};
const XT_RESIZEPOINT XT_ANCHOR_BOTTOMRIGHT = {1.0f, 1.0f};

class CXTResizeDialog : public CDialog
{
    DECLARE_DYNAMIC(CXTResizeDialog)
public:
    CXTResizeDialog(UINT nIDTemplate, CWnd* pParent = NULL);

    // Anchors a child by its id (its present place is the base); FALSE when there is no such child.
    BOOL SetResize(UINT nID, XT_RESIZEPOINT topLeft, XT_RESIZEPOINT bottomRight);
    // The dialog cannot be made smaller than it was when first shown.
    CSize GetBaseClientSize() const { return m_sizeBase; }
    // Where the window's size is kept when the dialog is destroyed (for the next opening).
    void SetSizeMemory(CSize* pSize) { m_pSizeMemory = pSize; }
    // A kept size with both sides non-zero becomes the window's (size only, no activation) and
    // the dialog is centred on its parent; FALSE when there is none.
    BOOL ApplyRememberedSize();

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* pInfo);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    struct Item
    {
        UINT nID;
        CRect rcBase;
        XT_RESIZEPOINT tl;
        XT_RESIZEPOINT br;
    };
    std::vector<Item> m_items;
    CSize m_sizeBase;
    CSize m_sizeWindowBase;
    CSize* m_pSizeMemory = nullptr;
};
