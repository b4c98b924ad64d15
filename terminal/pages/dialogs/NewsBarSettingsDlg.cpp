#include "NewsBarSettingsDlg.h"

#include "AppMessages.h"
#include "FontMgr.h"
#include "FontSizeCombo.h"
#include "QuoteDataMgr.h"

namespace {
const UINT IDS_DEFAULT_FACE = 36021;
const UINT IDS_NO_PROVIDER = 43513;
const UINT IDS_NO_CATEGORY = 43514;
const int kProviderRecord = (int)sizeof(NewsProviderInfo);
const int kCategoryRecord = (int)sizeof(NewsCategoryInfo);
}

IMPLEMENT_DYNAMIC(CNewsBarSettingsDlg, CDialog)

BEGIN_MESSAGE_MAP(CNewsBarSettingsDlg, CDialog)
    ON_BN_CLICKED(IDC_FILTER_PROVIDER, OnFilterProvider)
    ON_BN_CLICKED(IDC_FILTER_CAT, OnFilterCat)
    ON_MESSAGE(CTN_CHECKCHANGED, OnTreeCheckChanged)
END_MESSAGE_MAP()

CNewsBarSettingsDlg::CNewsBarSettingsDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
}

CNewsBarSettingsDlg::~CNewsBarSettingsDlg()
{
}

BOOL CNewsBarSettingsDlg::FillNewsFilter(CNewsFilter& filter)
{
    CQuoteDataMgr* pData = GetQuoteDataMgr();
    return pData != NULL && pData->GetNewsFilter(&filter);
}

CString CNewsBarSettingsDlg::RecordText(const BYTE* pRecord, int nAt, int nEnd)
{
    // A text ends at its first zero or at the next field.
    const char* p = (const char*)pRecord + nAt;
    int n = 0;
    while (nAt + n < nEnd && p[n] != 0)
        n++;
    return CString(p, n);
}

CString CNewsBarSettingsDlg::ItemId(CCheckTreeCtrl& tree, HTREEITEM hItem, BOOL bCategory) const
{
    const BYTE* pRecord = (const BYTE*)tree.GetItemData(hItem);
    if (pRecord == NULL)
        return CString();
    return bCategory ? RecordText(pRecord, CategoryIdAt, CategoryNameAt) : RecordText(pRecord, 0, ProviderNameAt);
}

HTREEITEM CNewsBarSettingsDlg::FindItem(CCheckTreeCtrl& tree, const CString& strId, BOOL bCategory) const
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

BOOL CNewsBarSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_providerTree.SubclassDlgItem(IDC_PROVIDERS, this);
    m_categoryTree.SubclassDlgItem(IDC_CATEGORIES, this);
    for (CCheckTreeCtrl* pTree : {&m_providerTree, &m_categoryTree})
    {
        pTree->SetFont(GetFont());
        pTree->InitImageList();
    }
    m_filter.Reset();
    FillNewsFilter(m_filter);

    CComboBox* pRows = static_cast<CComboBox*>(GetDlgItem(IDC_ROWS));
    pRows->ResetContent();
    for (int i = 1; i <= 10; i++)
    {
        CString str;
        str.Format("%d", i);
        pRows->AddString(str);
    }
    pRows->SetCurSel(m_settings.GetRows() - 1);

    CheckDlgButton(IDC_FILTER_PROVIDER, m_settings.GetFilterProvider() != 0 ? BST_CHECKED : BST_UNCHECKED);
    FillProviderTree();
    CheckDlgButton(IDC_FILTER_CAT, m_settings.GetFilterCat() != 0 ? BST_CHECKED : BST_UNCHECKED);
    FillCategoryTree();
    FillFonts();
    return TRUE;
}

void CNewsBarSettingsDlg::FillProviderTree()
{
    m_providerTree.DeleteAllItems();
    const int nCount = m_filter.GetProviderCount();
    m_providers.assign(nCount, NewsProviderInfo{});
    for (int i = 0; i < nCount; i++)
    {
        m_filter.GetProvider(i, &m_providers[i]);
        HTREEITEM hItem = m_providerTree.InsertCheckItem(RecordText(m_providers[i].data, ProviderNameAt, kProviderRecord),
                                                         (LPARAM)m_providers[i].data, NULL);
        m_providerTree.EnsureVisible(hItem);
    }
    const CStringArray& ids = m_settings.GetProviders();
    for (INT_PTR i = 0; i < ids.GetSize(); i++)
    {
        HTREEITEM hItem = FindItem(m_providerTree, ids[i], FALSE);
        if (hItem == NULL)
            continue;
        m_providerTree.SetItemImageState(hItem, CCheckTreeCtrl::ImageChecked);
        m_providerTree.SetItemCheckState(hItem, TRUE);
    }
}

void CNewsBarSettingsDlg::FillCategoryTree()
{
    m_categoryTree.DeleteAllItems();
    const int nCount = m_filter.GetCategoryCount();
    m_categories.assign(nCount, NewsCategoryInfo{});
    for (int i = 0; i < nCount; i++)
        m_filter.GetCategory(i, &m_categories[i]);
    // Top-level categories first.
    for (NewsCategoryInfo& record : m_categories)
        if (RecordText(record.data, 0, CategoryIdAt).IsEmpty())
            m_categoryTree.EnsureVisible(m_categoryTree.InsertCheckItem(
                RecordText(record.data, CategoryNameAt, kCategoryRecord), (LPARAM)record.data, NULL));
    // Children come grouped in their parents' order: the search goes on from the last parent
    // found; a child whose parent is not found further on goes to the top level, and so does
    // every child after it.
    HTREEITEM hSearch = m_categoryTree.GetRootItem();
    BOOL bLost = FALSE;
    for (NewsCategoryInfo& record : m_categories)
    {
        const CString strParent = RecordText(record.data, 0, CategoryIdAt);
        if (strParent.IsEmpty())
            continue;
        HTREEITEM hParent = NULL;
        if (!bLost)
        {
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
        m_categoryTree.EnsureVisible(hItem);
    }
    const CStringArray& ids = m_settings.GetCategories();
    for (INT_PTR i = 0; i < ids.GetSize(); i++)
    {
        HTREEITEM hItem = FindItem(m_categoryTree, ids[i], TRUE);
        if (hItem == NULL)
            continue;
        m_categoryTree.SetItemImageState(hItem, CCheckTreeCtrl::ImageChecked);
        m_categoryTree.SetItemCheckState(hItem, TRUE);
    }
    // A checked parent of which not all children are checked is partly checked.
    for (HTREEITEM hTop = m_categoryTree.GetRootItem(); hTop != NULL; hTop = m_categoryTree.GetNextSiblingItem(hTop))
    {
        if (!m_categoryTree.GetItemCheckState(hTop))
            continue;
        for (HTREEITEM h = m_categoryTree.GetChildItem(hTop); h != NULL; h = m_categoryTree.GetNextSiblingItem(h))
            if (!m_categoryTree.GetItemCheckState(h))
            {
                m_categoryTree.SetItemImageState(hTop, CCheckTreeCtrl::ImagePartial);
                break;
            }
    }
}

void CNewsBarSettingsDlg::FillFonts()
{
    CComboBox* pSize = static_cast<CComboBox*>(GetDlgItem(IDC_FONT_SIZE));
    CComboBox* pFace = static_cast<CComboBox*>(GetDlgItem(IDC_FONT_FACE));
    FillFontSizeCombo(pSize);
    SelectComboFontSize(pSize, m_settings.GetFontSize());
    pFace->ResetContent();
    const CMapStringToString& faces = GetFontMgr().GetFaceNames();
    for (POSITION pos = faces.GetStartPosition(); pos != NULL;)
    {
        CString strKey, strFace;
        faces.GetNextAssoc(pos, strKey, strFace);
        pFace->AddString(strFace);
    }
    CString strDefault;
    strDefault.LoadString(IDS_DEFAULT_FACE);
    CString strFace = m_settings.GetTextFontFace();
    if (strFace.IsEmpty())
        strFace = strDefault;
    int nIndex = pFace->FindStringExact(-1, strFace);
    if (nIndex == CB_ERR)
        nIndex = pFace->FindStringExact(-1, strDefault);
    pFace->SetCurSel(nIndex);
}

void CNewsBarSettingsDlg::OnFilterProvider()
{
    if (!IsDlgButtonChecked(IDC_FILTER_PROVIDER))
        m_providerTree.SetAllItems(CCheckTreeCtrl::ImageUnchecked);
}

void CNewsBarSettingsDlg::OnFilterCat()
{
    if (!IsDlgButtonChecked(IDC_FILTER_CAT))
        m_categoryTree.SetAllItems(CCheckTreeCtrl::ImageUnchecked);
}

LRESULT CNewsBarSettingsDlg::OnTreeCheckChanged(WPARAM wParam, LPARAM lParam)
{
    if (lParam != 0 && lParam != 1)
        return 0;
    if (wParam == IDC_PROVIDERS)
        CheckDlgButton(IDC_FILTER_PROVIDER, lParam != 0 ? BST_CHECKED : BST_UNCHECKED);
    else if (wParam == IDC_CATEGORIES)
        CheckDlgButton(IDC_FILTER_CAT, lParam != 0 ? BST_CHECKED : BST_UNCHECKED);
    return 0;
}

void CNewsBarSettingsDlg::OnOK()
{
    CComboBox* pRows = static_cast<CComboBox*>(GetDlgItem(IDC_ROWS));
    CComboBox* pSize = static_cast<CComboBox*>(GetDlgItem(IDC_FONT_SIZE));
    CComboBox* pFace = static_cast<CComboBox*>(GetDlgItem(IDC_FONT_FACE));
    m_settings.SetRows(pRows->GetCurSel() + 1);
    m_settings.SetFontSize(GetComboFontSize(pSize));
    const int nFace = pFace->GetCurSel();
    if (nFace != CB_ERR)
    {
        CString strFace;
        pFace->GetLBText(nFace, strFace);
        m_settings.SetTextFontFace(strFace);
    }
    const BOOL bProviders = IsDlgButtonChecked(IDC_FILTER_PROVIDER) != 0;
    const BOOL bCategories = IsDlgButtonChecked(IDC_FILTER_CAT) != 0;
    if (bProviders && !m_providerTree.AnyRootChecked())
    {
        ShowMessageId(this, IDS_NO_PROVIDER);
        return;
    }
    if (bCategories && !m_categoryTree.AnyRootChecked())
    {
        ShowMessageId(this, IDS_NO_CATEGORY);
        return;
    }
    CStringArray providers, categories;
    for (HTREEITEM hTop = m_providerTree.GetRootItem(); hTop != NULL; hTop = m_providerTree.GetNextSiblingItem(hTop))
    {
        if (m_providerTree.GetItemImageState(hTop) == CCheckTreeCtrl::ImageChecked)
            providers.Add(ItemId(m_providerTree, hTop, FALSE));
        for (HTREEITEM h = m_providerTree.GetChildItem(hTop); h != NULL; h = m_providerTree.GetNextSiblingItem(h))
            if (m_providerTree.GetItemImageState(h) == CCheckTreeCtrl::ImageChecked)
                providers.Add(ItemId(m_providerTree, h, FALSE));
    }
    for (HTREEITEM hTop = m_categoryTree.GetRootItem(); hTop != NULL; hTop = m_categoryTree.GetNextSiblingItem(hTop))
    {
        const int nImage = m_categoryTree.GetItemImageState(hTop);
        if (nImage == CCheckTreeCtrl::ImageChecked || nImage == CCheckTreeCtrl::ImagePartial)
            categories.Add(ItemId(m_categoryTree, hTop, TRUE));
        for (HTREEITEM h = m_categoryTree.GetChildItem(hTop); h != NULL; h = m_categoryTree.GetNextSiblingItem(h))
        {
            const int nChild = m_categoryTree.GetItemImageState(h);
            if (nChild == CCheckTreeCtrl::ImageChecked || nChild == CCheckTreeCtrl::ImagePartial)
                categories.Add(ItemId(m_categoryTree, h, TRUE));
        }
    }
    m_settings.SetFilterProvider(bProviders ? 1 : 0);
    m_settings.SetProviders(providers);
    m_settings.SetFilterCat(bCategories ? 1 : 0);
    m_settings.SetCategories(categories);
    // The trees point into the record buffers: empty them before the buffers go.
    m_providerTree.DeleteAllItems();
    m_categoryTree.DeleteAllItems();
    m_providers.clear();
    m_categories.clear();
    CDialog::OnOK();
}
