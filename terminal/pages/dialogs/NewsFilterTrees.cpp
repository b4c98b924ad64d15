/*
 * Runs two check trees, news providers and news categories, each with a check box that turns its
 * filter on. Each tree item carries a pointer to its raw record in m_providers or m_categories,
 * and its id is read from there when needed. The vectors must therefore not be resized or freed
 * while the trees hold items. Attach comes first, then the fill calls; ids are collected before
 * Release.
 */
#include "NewsFilterTrees.h"

namespace {
// The record size is the end of the last field, the name, when RecordText reads it.
const int kProviderRecord = (int)sizeof(NewsProviderInfo);
const int kCategoryRecord = (int)sizeof(NewsCategoryInfo);
}

CNewsFilterTrees::CNewsFilterTrees() : m_pDlg(NULL), m_nProviderBox(0), m_nCategoryBox(0)
{
}

CNewsFilterTrees::~CNewsFilterTrees()
{
    Release();
}

BOOL CNewsFilterTrees::Attach(CWnd* pDlg, UINT nProviders, UINT nCategories, UINT nProviderBox, UINT nCategoryBox)
{
    m_pDlg = pDlg;
    m_nProviderBox = nProviderBox;
    m_nCategoryBox = nCategoryBox;
    if (!m_providerTree.SubclassDlgItem(nProviders, pDlg) || !m_categoryTree.SubclassDlgItem(nCategories, pDlg))
        return FALSE;
    for (CCheckTreeCtrl* pTree : {&m_providerTree, &m_categoryTree})
    {
        pTree->SetFont(pDlg->GetFont());
        pTree->InitImageList();
    }
    return TRUE;
}

// Only unticking acts: it clears the whole tree that belongs to the box. Ticking the box selects
// nothing by itself.
void CNewsFilterTrees::OnFilterBoxClicked(UINT nBox)
{
    if (m_pDlg == NULL || m_pDlg->IsDlgButtonChecked(nBox))
        return;
    if (nBox == m_nProviderBox)
        m_providerTree.SetAllItems(CCheckTreeCtrl::ImageUnchecked);
    else if (nBox == m_nCategoryBox)
        m_categoryTree.SetAllItems(CCheckTreeCtrl::ImageUnchecked);
}

void CNewsFilterTrees::OnTreeChecked(WPARAM nTree, LPARAM lAny)
{
    if (m_pDlg == NULL || (lAny != 0 && lAny != 1))
        return;
    // CheckDlgButton sends no click notice, so this does not lead back into OnFilterBoxClicked and
    // clear the tree.
    const UINT nState = lAny != 0 ? BST_CHECKED : BST_UNCHECKED;
    if (nTree == (WPARAM)m_providerTree.GetDlgCtrlID())
        m_pDlg->CheckDlgButton(m_nProviderBox, nState);
    else if (nTree == (WPARAM)m_categoryTree.GetDlgCtrlID())
        m_pDlg->CheckDlgButton(m_nCategoryBox, nState);
}

// Returns 0 when the choice is usable, else a message id. A ticked box needs at least one checked
// root item in its tree; providers are tested first, so only their message appears when both fail.
UINT CNewsFilterTrees::CheckChosen()
{
    if (m_pDlg == NULL)
        return 0;
    if (m_pDlg->IsDlgButtonChecked(m_nProviderBox) && !m_providerTree.AnyRootChecked())
        return 43513;
    if (m_pDlg->IsDlgButtonChecked(m_nCategoryBox) && !m_categoryTree.AnyRootChecked())
        return 43514;
    return 0;
}

// Reads a fixed-width field from nAt up to, but not including, nEnd. A shorter text ends at its
// zero byte, while a full field has none: from 4 to 8, "AB" and two zeros give "AB", and "ABCD"
// gives all four characters.
CString CNewsFilterTrees::RecordText(const BYTE* pRecord, int nAt, int nEnd)
{
    const char* p = (const char*)pRecord + nAt;
    int n = 0;
    while (nAt + n < nEnd && p[n] != 0)
        n++;
    return CString(p, n);
}

// A provider record starts with its id, followed by the name. A category record starts with its
// parent's id, then its own id, then the name. Each field ends where the next one begins.
CString CNewsFilterTrees::ItemId(CCheckTreeCtrl& tree, HTREEITEM hItem, BOOL bCategory) const
{
    const BYTE* pRecord = (const BYTE*)tree.GetItemData(hItem);
    if (pRecord == NULL)
        return CString();
    return bCategory ? RecordText(pRecord, CategoryIdAt, CategoryNameAt) : RecordText(pRecord, 0, ProviderNameAt);
}

// Two levels are enough, as FillCategories hangs children under top-level items only. Case is
// ignored here, unlike in the parent search there.
HTREEITEM CNewsFilterTrees::FindItem(CCheckTreeCtrl& tree, const CString& strId, BOOL bCategory) const
{
    for (HTREEITEM hTop = tree.GetRootItem(); hTop != NULL; hTop = tree.GetNextSiblingItem(hTop))
    {
        if (ItemId(tree, hTop, bCategory).CompareNoCase(strId) == 0)
            return hTop;
        for (HTREEITEM hChild = tree.GetChildItem(hTop); hChild != NULL; hChild = tree.GetNextSiblingItem(hChild))
            if (ItemId(tree, hChild, bCategory).CompareNoCase(strId) == 0)
                return hChild;
    }
    return NULL;
}

void CNewsFilterTrees::MarkChosen(CCheckTreeCtrl& tree, const CStringArray& chosen, BOOL bCategory)
{
    for (INT_PTR i = 0; i < chosen.GetSize(); i++)
    {
        HTREEITEM hItem = FindItem(tree, chosen[i], bCategory);
        // A stored id that the filter does not offer is skipped, and so it is also missing from
        // the ids collected later.
        if (hItem == NULL)
            continue;
        tree.SetItemImageState(hItem, CCheckTreeCtrl::ImageChecked);
        tree.SetItemCheckState(hItem, TRUE);
    }
}

void CNewsFilterTrees::EmptyTree(CCheckTreeCtrl& tree)
{
    // Release also runs from the destructor, when the tree may have no window any more or never
    // had one.
    if (tree.GetSafeHwnd() != NULL)
        tree.DeleteAllItems();
}

void CNewsFilterTrees::FillProviders(const CNewsFilter& filter, const CStringArray& chosen)
{
    // The items point into the vector, so they have to go before it is cleared.
    EmptyTree(m_providerTree);
    m_providers.clear();
    const int nCount = filter.GetProviderCount();
    // Sized in full before any item is inserted: growing it record by record could move the
    // records and leave earlier items with dead pointers.
    m_providers.assign(nCount, NewsProviderInfo{});
    for (int i = 0; i < nCount; i++)
    {
        filter.GetProvider(i, &m_providers[i]);
        HTREEITEM hItem = m_providerTree.InsertCheckItem(RecordText(m_providers[i].data, ProviderNameAt, kProviderRecord),
                                                         (LPARAM)m_providers[i].data, NULL);
        m_providerTree.EnsureVisible(hItem);
    }
    MarkChosen(m_providerTree, chosen, FALSE);
}

void CNewsFilterTrees::FillCategories(const CNewsFilter& filter, const CStringArray& chosen)
{
    EmptyTree(m_categoryTree);
    m_categories.clear();
    const int nCount = filter.GetCategoryCount();
    m_categories.assign(nCount, NewsCategoryInfo{});
    for (int i = 0; i < nCount; i++)
        filter.GetCategory(i, &m_categories[i]);
    // Top-level categories first.
    for (NewsCategoryInfo& record : m_categories)
        if (RecordText(record.data, 0, CategoryIdAt).IsEmpty())
            m_categoryTree.EnsureVisible(m_categoryTree.InsertCheckItem(
                RecordText(record.data, CategoryNameAt, kCategoryRecord), (LPARAM)record.data, NULL));
    // Children come grouped in their parents' order: the search goes on from the last parent
    // found; a child whose parent is not found further on goes to the top level, and so does
    // every child after it.
    HTREEITEM hSearch = m_categoryTree.GetRootItem();
    // With top-level items A, B, C and children of A, C, B, C in that order, the first two find
    // their parents. The search for B then starts at C and fails, so that child and the last one,
    // though its parent C exists, go to the top level.
    BOOL bLost = FALSE;
    for (NewsCategoryInfo& record : m_categories)
    {
        const CString strParent = RecordText(record.data, 0, CategoryIdAt);
        if (strParent.IsEmpty())
            continue;
        HTREEITEM hParent = NULL;
        if (!bLost)
        {
            // Starts with the last parent itself, so further children of the same parent match at
            // once.
            for (HTREEITEM h = hSearch; h != NULL; h = m_categoryTree.GetNextSiblingItem(h))
                if (ItemId(m_categoryTree, h, TRUE) == strParent)
                {
                    hParent = h;
                    break;
                }
            if (hParent != NULL)
                hSearch = hParent;
            else
                bLost = TRUE;
        }
        HTREEITEM hItem = m_categoryTree.InsertCheckItem(RecordText(record.data, CategoryNameAt, kCategoryRecord),
                                                         (LPARAM)record.data, hParent);
        // Also expands the parent, so that the new child can be seen.
        m_categoryTree.EnsureVisible(hItem);
    }
    // Waits until all items are in, because it looks up children as well as top-level items.
    MarkChosen(m_categoryTree, chosen, TRUE);
    // A checked parent of which not all children are checked is partly checked.
    for (HTREEITEM hTop = m_categoryTree.GetRootItem(); hTop != NULL; hTop = m_categoryTree.GetNextSiblingItem(hTop))
    {
        if (!m_categoryTree.GetItemCheckState(hTop))
            continue;
        // One unchecked child is enough to mark the parent, so the loop stops there. A checked
        // item without children keeps its full check.
        for (HTREEITEM h = m_categoryTree.GetChildItem(hTop); h != NULL; h = m_categoryTree.GetNextSiblingItem(h))
            if (!m_categoryTree.GetItemCheckState(h))
            {
                m_categoryTree.SetItemImageState(hTop, CCheckTreeCtrl::ImagePartial);
                break;
            }
    }
}

void CNewsFilterTrees::CollectChosen(CCheckTreeCtrl& tree, CStringArray& ids, BOOL bCategory)
{
    // Providers: the chosen ones; categories: the partly chosen ones as well.
    auto chosen = [&](HTREEITEM h) {
        const int nImage = tree.GetItemImageState(h);
        return nImage == CCheckTreeCtrl::ImageChecked || (bCategory && nImage == CCheckTreeCtrl::ImagePartial);
    };
    // Emptied before the window test, so the caller gets an empty list and not old ids when there
    // is no tree.
    ids.RemoveAll();
    if (tree.GetSafeHwnd() == NULL)
        return;
    for (HTREEITEM hTop = tree.GetRootItem(); hTop != NULL; hTop = tree.GetNextSiblingItem(hTop))
    {
        // A parent's id is added ahead of those of its children, and each item is judged by its
        // own image.
        if (chosen(hTop))
            ids.Add(ItemId(tree, hTop, bCategory));
        for (HTREEITEM h = tree.GetChildItem(hTop); h != NULL; h = tree.GetNextSiblingItem(h))
            if (chosen(h))
                ids.Add(ItemId(tree, h, bCategory));
    }
}

void CNewsFilterTrees::GetChosenProviders(CStringArray& ids)
{
    CollectChosen(m_providerTree, ids, FALSE);
}

void CNewsFilterTrees::GetChosenCategories(CStringArray& ids)
{
    CollectChosen(m_categoryTree, ids, TRUE);
}

// Trees first, then the records their items point to. It may run twice, from the dialog's OnOK and
// again from the destructor; the second run finds nothing left to free.
void CNewsFilterTrees::Release()
{
    EmptyTree(m_providerTree);
    EmptyTree(m_categoryTree);
    m_providers.clear();
    // clear alone keeps the capacity; this asks for the memory itself to be given back.
    m_providers.shrink_to_fit();
    m_categories.clear();
    m_categories.shrink_to_fit();
}
