#pragma once
// The toolbar customisation sheet (command 6220): one page per custom bar, the buttons offered
// on the left, the bar's buttons on the right, add/remove/up/down and the bar's text option.
// Both lists draw an entry the way the button looks on a command bar.
#include <afxcmn.h>
#include <afxdlgs.h>
#include <afxwin.h>
#include <XTPCommandBars.h>

// A separator in the lists.
#define TOOLBAR_SEPARATOR_ID 331

class CToolbarButtonList : public CListBox
{
    DECLARE_DYNAMIC(CToolbarButtonList)
public:
    // The command bars whose controls the entries are drawn like (may be null).
    void SetCommandBars(CXTPCommandBars* pBars) { m_pBars = pBars; }
    int AddEntry(UINT nId);
    int InsertEntry(int nIndex, UINT nId);
    BOOL DeleteEntry(int nIndex);
    BOOL MoveUp(int nIndex);
    BOOL MoveDown(int nIndex);
    // The entry's id (the separator's pseudo id 331); 0 for an invalid index.
    UINT GetEntryId(int nIndex) const;
    // Separator: string 36072; other ids: the tool-tip part of their string.
    static CString PASCAL GetEntryText(UINT nId);

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;
    // Draws entry nIndex into a DC at rc (selected look when bSelected).
    void DrawEntry(HDC hDC, const CRect& rc, int nIndex, BOOL bSelected) const;

private:
    CXTPCommandBars* m_pBars = nullptr;
};

class CToolbarCustomizePage : public CPropertyPage
{
    DECLARE_DYNAMIC(CToolbarCustomizePage)
public:
    CToolbarCustomizePage();
    void SetCatalogue(const UINT* pCatalogue, int nCount) { m_pCatalogue = pCatalogue; m_nCatalogue = nCount; }
    void SetCommandBars(CXTPCommandBars* pBars) { m_pBars = pBars; }

    CUIntArray m_barIds;    // the bar's buttons, 0 = separator
    int m_nTextOption = 0;  // 0 no text, 1 right, 2 below

    CToolbarButtonList& GetAvailableList() { return m_available; }
    CToolbarButtonList& GetBarList() { return m_bar; }
    void OnAdd();
    void OnRemove();
    void OnMoveUp();
    void OnMoveDown();
    void UpdateButtons();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    int CataloguePosition(UINT nId, int nFrom) const;
    const UINT* m_pCatalogue = nullptr;
    int m_nCatalogue = 0;
    CXTPCommandBars* m_pBars = nullptr;
    CToolbarButtonList m_available;
    CToolbarButtonList m_bar;
    HBITMAP m_hUp = NULL;
    HBITMAP m_hDown = NULL;
};

class CToolbarCustomizeSheet : public CPropertySheet
{
    DECLARE_DYNAMIC(CToolbarCustomizeSheet)
public:
    CToolbarCustomizeSheet(CWnd* pParent, const UINT* pCatalogue, int nCount, CXTPCommandBars* pBars = nullptr);
    // Page 0 or 1; null for another index.
    CToolbarCustomizePage* GetPage(int nIndex);
    BOOL OnInitDialog() override;
    // Alt+A and Alt+B press the page buttons (a zero-sized button takes no click).
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CToolbarCustomizePage m_pages[2];
    CButton m_pageButtons[2];
};
