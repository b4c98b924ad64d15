#pragma once
// CNewsFilterTrees: the provider and category check trees of a news settings page over the
// page's own copies of a news filter's records. Each item carries its record copy as item data,
// so the copies live until the trees are emptied: filling empties a tree before its copies are
// made again, and Release (also the destructor) empties both trees before the copies go.
#include <afxwin.h>

#include <vector>

#include "CheckTreeCtrl.h"
#include "NewsCage.h"

class CNewsFilterTrees
{
public:
    // Provider record: code at 0, name at 5. Category record: parent code at 0, own code at 13,
    // name at 26.
    enum { ProviderNameAt = 5, CategoryIdAt = 13, CategoryNameAt = 26 };

    CNewsFilterTrees();
    ~CNewsFilterTrees();

    CCheckTreeCtrl& GetProviderTree() { return m_providerTree; }
    CCheckTreeCtrl& GetCategoryTree() { return m_categoryTree; }
    // Takes over the dialog's two tree controls and gives them its font and the mark pictures;
    // the two boxes are the trees' filter switches.
    BOOL Attach(CWnd* pDlg, UINT nProviders, UINT nCategories, UINT nProviderBox, UINT nCategoryBox);
    // A click of a filter switch: unticked, every mark of its tree is cleared.
    void OnFilterBoxClicked(UINT nBox);
    // A tree's change message (0x201): its switch ticked for 1, cleared for 0.
    void OnTreeChecked(WPARAM nTree, LPARAM lAny);
    // 0 when each ticked switch has a chosen top-level item in its tree, else the message of the
    // first that has none ("尚未勾選任一新聞來源..." 43513, "...類別..." 43514).
    UINT CheckChosen();

    // One top-level item per provider of the filter; the stored codes (without case) marked.
    void FillProviders(const CNewsFilter& filter, const CStringArray& chosen);
    // Top-level categories, then each subcategory under its parent (the records grouped by
    // parent in the parents' order); the stored codes marked and a marked parent with unmarked
    // children partly chosen.
    void FillCategories(const CNewsFilter& filter, const CStringArray& chosen);
    // The codes of the chosen providers, and of the chosen or partly chosen categories, in tree
    // order.
    void GetChosenProviders(CStringArray& ids);
    void GetChosenCategories(CStringArray& ids);
    // Both trees emptied, then the record copies released.
    void Release();
    size_t GetProviderCopies() const { return m_providers.size(); }
    size_t GetCategoryCopies() const { return m_categories.size(); }
    const NewsProviderInfo* GetProviderCopy(size_t i) const { return i < m_providers.size() ? &m_providers[i] : NULL; }
    const NewsCategoryInfo* GetCategoryCopy(size_t i) const { return i < m_categories.size() ? &m_categories[i] : NULL; }

    // A text field of a record: it ends at its first zero or at nEnd.
    static CString RecordText(const BYTE* pRecord, int nAt, int nEnd);

private:
    CNewsFilterTrees(const CNewsFilterTrees&) = delete;
    CNewsFilterTrees& operator=(const CNewsFilterTrees&) = delete;

    CString ItemId(CCheckTreeCtrl& tree, HTREEITEM hItem, BOOL bCategory) const;
    // The first item (top level or child) whose code is the text, compared without case.
    HTREEITEM FindItem(CCheckTreeCtrl& tree, const CString& strId, BOOL bCategory) const;
    void MarkChosen(CCheckTreeCtrl& tree, const CStringArray& chosen, BOOL bCategory);
    void CollectChosen(CCheckTreeCtrl& tree, CStringArray& ids, BOOL bCategory);
    static void EmptyTree(CCheckTreeCtrl& tree);

    std::vector<NewsProviderInfo> m_providers;
    std::vector<NewsCategoryInfo> m_categories;
    CCheckTreeCtrl m_providerTree;
    CCheckTreeCtrl m_categoryTree;
    CWnd* m_pDlg;
    UINT m_nProviderBox;
    UINT m_nCategoryBox;
};
