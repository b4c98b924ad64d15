#pragma once
// CXTPTaskPanel: the kit's task panel: captioned groups, each folding open or closed, holding
// link items by ID; one selected item per group. A click on a link item sends the owner
// XTPWM_TASKPANEL_NOTIFY (XTP_TPN_CLICK, the item).
#include <afxwin.h>
#include <vector>

const UINT XTPWM_TASKPANEL_NOTIFY = 0x27EC;
enum { XTP_TPN_CLICK = 1, XTP_TPN_RCLICK = 2 };

class CXTPTaskPanelGroup;

class CXTPTaskPanelItem
{
public:
    enum Type { xtpTaskItemTypeGroup, xtpTaskItemTypeLink };
    CXTPTaskPanelItem(Type type, UINT nID, CXTPTaskPanelGroup* pGroup) : m_type(type), m_nID(nID), m_pGroup(pGroup) {}
    virtual ~CXTPTaskPanelItem() {}
    Type GetType() const { return m_type; }
    UINT GetID() const { return m_nID; }
    const CString& GetCaption() const { return m_strCaption; }
    void SetCaption(LPCTSTR psz) { m_strCaption = psz; }
    // The group of a link item; a group's own is null.
    CXTPTaskPanelGroup* GetItemGroup() const { return m_pGroup; }

private:
    Type m_type;
    UINT m_nID;
    CXTPTaskPanelGroup* m_pGroup;
    CString m_strCaption;
};

class CXTPTaskPanelGroup : public CXTPTaskPanelItem
{
public:
    explicit CXTPTaskPanelGroup(UINT nID) : CXTPTaskPanelItem(xtpTaskItemTypeGroup, nID, NULL) {}
    ~CXTPTaskPanelGroup() override;
    CXTPTaskPanelItem* AddLinkItem(UINT nID, LPCTSTR pszCaption);
    int GetItemCount() const { return (int)m_items.size(); }
    CXTPTaskPanelItem* GetItem(int i) const { return i >= 0 && i < GetItemCount() ? m_items[i] : NULL; }
    BOOL IsExpanded() const { return m_bExpanded; }
    void SetExpanded(BOOL b) { m_bExpanded = b; }
    CXTPTaskPanelItem* GetSelectedItem() const { return m_pSelected; }
    void SetSelectedItem(CXTPTaskPanelItem* p) { m_pSelected = p; }

private:
    std::vector<CXTPTaskPanelItem*> m_items;
    BOOL m_bExpanded = FALSE;
    CXTPTaskPanelItem* m_pSelected = NULL;
};

class CXTPTaskPanel : public CWnd
{
    DECLARE_DYNAMIC(CXTPTaskPanel)
public:
    enum { CaptionHeight = 22, ItemHeight = 18, Margin = 6, Gap = 8 };
    CXTPTaskPanel();
    ~CXTPTaskPanel() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID);
    CXTPTaskPanelGroup* AddGroup(UINT nID, LPCTSTR pszCaption);
    int GetGroupCount() const { return (int)m_groups.size(); }
    CXTPTaskPanelGroup* GetAt(int i) const { return i >= 0 && i < GetGroupCount() ? m_groups[i] : NULL; }
    void RemoveAll();
    // A group or link item by its ID; null when none.
    CXTPTaskPanelItem* FindItem(UINT nID) const;
    // The item (group caption or visible link) at a client point; null when none.
    CXTPTaskPanelItem* HitTest(CPoint pt) const;
    // Where an item is drawn (empty for a link of a closed group).
    CRect GetItemRect(const CXTPTaskPanelItem* pItem) const;
    // Selects a link item in its group and sends the click notification; its result.
    LRESULT ClickItem(CXTPTaskPanelItem* pItem);
    // Kept for the caller; the look does not depend on them.
    void SetBehaviour(int n) { m_nBehaviour = n; }
    void SetTheme(int n) { m_nTheme = n; }
    void SetHotTrackStyle(int n) { m_nHotTrack = n; }
    void SetItemLayout(int n) { m_nLayout = n; }
    void AllowDrag(BOOL b) { m_bDrag = b; }

protected:
    // A release over the item pressed: a link is clicked, a caption folds or unfolds its group.
    virtual void OnItemReleased(CXTPTaskPanelItem* pItem);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(CDC* pDC);

private:
    std::vector<CXTPTaskPanelGroup*> m_groups;
    CXTPTaskPanelItem* m_pPressed = NULL;
    int m_nBehaviour = 0, m_nTheme = 0, m_nHotTrack = 0, m_nLayout = 0;
    BOOL m_bDrag = TRUE;
};
