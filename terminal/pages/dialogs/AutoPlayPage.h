#pragma once
// CAutoPlayPage (page 215 "一般" of the sheets "新增自動播放" and "修改自動播放"): a page
// cycle list's name, its pages chosen from a source tree (the user's pages, the favourites or
// the configuration's top menus 0-2) and the time each page is shown.
#include <afxcmn.h>
#include <afxdlgs.h>

#include <vector>

#include "OVIconButton.h"

class CAutoPlayCollection;
class CAutoPlayList;
class CMenuNode;

class CAutoPlayPage : public CPropertyPage
{
    DECLARE_DYNAMIC(CAutoPlayPage)
public:
    enum
    {
        IDD = 215,
        IDC_ADD = 1101,
        IDC_REMOVE = 1102,
        IDC_UP = 1103,
        IDC_DOWN = 1104,
        IDC_TIME = 1121,
        IDC_NAME = 1122,
        IDC_SEPARATOR = 1141,
        IDC_TREE = 1201,
        IDC_SELECTED = 1202,
        IDC_TIME_SPIN = 1221,
        IDC_SOURCE = 1241,
        MinTime = 5,
        MaxTime = 120,
        SourceCount = 5
    };
    enum { ModeNew = 0, ModeChange = 1 };

    // The list changed in mode 1 (its name, pages and last time are shown); pLists for the
    // name check.
    CAutoPlayPage(CWnd* pOwner, int nMode, const CAutoPlayList* pList, const CAutoPlayCollection* pLists);
    ~CAutoPlayPage() override;

    // After OK: the name, the chosen pages' names and addresses, the time.
    const CString& GetListName() const { return m_strName; }
    const CStringArray& GetPageNames() const { return m_arrNames; }
    const CStringArray& GetPageUrls() const { return m_arrUrls; }
    int GetTime() const { return m_nTime; }

    // The check of a name when the page is left; 0 when good, else the message id shown
    // (47441 empty, 35071 bad form, 35079 taken in mode 0).
    UINT CheckName(const CString& strName) const;
    int GetSource() const { return m_nSource; }

protected:
    // The members of the symbol group (kind 1) of that ID, from the symbol-list manager;
    // FALSE when there is no such group.
    virtual BOOL GetGroupMembers(LPCTSTR pszGroup, CStringArray& arrCodes, CStringArray& arrNames);
    // The tree of a menu source (rows 2-4): top menus 0-2 of the main configuration.
    virtual const CMenuNode* GetSourceMenu(int nSource);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    afx_msg void OnSourceChange();
    afx_msg void OnAdd();
    afx_msg void OnRemove();
    afx_msg void OnUp();
    afx_msg void OnDown();
    afx_msg void OnSelectedChange();
    afx_msg void OnTreeSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnTreeDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void FillTree();
    void FillFolder(HTREEITEM hParent, const CString& strFolder);
    // FALSE when a group could not be found (the rest of that menu level is not shown).
    BOOL FillMenu(HTREEITEM hParent, const CMenuNode* pNode);
    HTREEITEM AddLeaf(HTREEITEM hParent, const CString& strLabel, const CString& strUrl);
    // Deletes the item and every ancestor left without children.
    void DeleteWithEmptyAncestors(HTREEITEM hItem);
    void UpdateButtons();
    void Swap(int nFirst, int nSecond);
    CString ReadName() const;

    CWnd* m_pOwner;
    int m_nMode;
    const CAutoPlayList* m_pList;
    const CAutoPlayCollection* m_pLists;
    int m_nSource;
    CTreeCtrl m_tree;
    CListBox m_selected;
    CSpinButtonCtrl m_spin;
    COVIconButton m_btnUp;
    COVIconButton m_btnDown;
    HWND m_hToolTip;
    std::vector<CString> m_leafUrls;   // tree leaves' addresses, by item data - 1
    CStringArray m_arrUrls;            // addresses of the list box's entries
    CStringArray m_arrNames;
    CString m_strName;
    int m_nTime;
};
