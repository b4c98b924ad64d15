/*
 * Edits the settings of a news bar in m_settings: number of rows, font size and face, and the
 * providers and categories to filter by. OnInitDialog loads the controls from the settings and
 * OnOK writes them back. The two trees and their check boxes are left to m_trees: the dialog
 * passes on box clicks and tree notices and asks it for the chosen ids at the end.
 */
#include "NewsBarSettingsDlg.h"

#include "AppMessages.h"
#include "FontMgr.h"
#include "FontSizeCombo.h"
#include "QuoteDataMgr.h"

namespace {
const UINT IDS_DEFAULT_FACE = 36021;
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

// Without a data manager the filter is not touched and stays as the caller reset it.
BOOL CNewsBarSettingsDlg::FillNewsFilter(CNewsFilter& filter)
{
    CQuoteDataMgr* pData = GetQuoteDataMgr();
    return pData != NULL && pData->GetNewsFilter(&filter);
}

BOOL CNewsBarSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Must come before the fill calls below, which need the tree controls attached.
    m_trees.Attach(this, IDC_PROVIDERS, IDC_CATEGORIES, IDC_FILTER_PROVIDER, IDC_FILTER_CAT);
    m_filter.Reset();
    FillNewsFilter(m_filter);

    CComboBox* pRows = static_cast<CComboBox*>(GetDlgItem(IDC_ROWS));
    pRows->ResetContent();
    // Index and row count differ by one: 3 rows select index 2, and OnOK adds the one back. The
    // combo must keep this order; sorted as text, "10" would come right after "1".
    for (int i = 1; i <= 10; i++)
    {
        CString str;
        str.Format("%d", i);
        pRows->AddString(str);
    }
    pRows->SetCurSel(m_settings.GetRows() - 1);

    CheckDlgButton(IDC_FILTER_PROVIDER, m_settings.GetFilterProvider() != 0 ? BST_CHECKED : BST_UNCHECKED);
    m_trees.FillProviders(m_filter, m_settings.GetProviders());
    CheckDlgButton(IDC_FILTER_CAT, m_settings.GetFilterCat() != 0 ? BST_CHECKED : BST_UNCHECKED);
    m_trees.FillCategories(m_filter, m_settings.GetCategories());
    FillFonts();
    return TRUE;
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
    // An empty face in the settings stands for the default one, so the default's name is selected.
    if (strFace.IsEmpty())
        strFace = strDefault;
    int nIndex = pFace->FindStringExact(-1, strFace);
    // A stored face that is not in the list falls back to the default. If that is missing too,
    // CB_ERR leaves the combo without a selection, and OnOK then keeps the stored face.
    if (nIndex == CB_ERR)
        nIndex = pFace->FindStringExact(-1, strDefault);
    pFace->SetCurSel(nIndex);
}

void CNewsBarSettingsDlg::OnFilterProvider()
{
    m_trees.OnFilterBoxClicked(IDC_FILTER_PROVIDER);
}

void CNewsBarSettingsDlg::OnFilterCat()
{
    m_trees.OnFilterBoxClicked(IDC_FILTER_CAT);
}

// Sent when the ticks in a tree change; m_trees brings the matching check box into line.
LRESULT CNewsBarSettingsDlg::OnTreeCheckChanged(WPARAM wParam, LPARAM lParam)
{
    m_trees.OnTreeChecked(wParam, lParam);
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
    // A nonzero result is the id of the message to show, for example when the provider box is
    // ticked but no provider is. The dialog then stays open for the user to correct it.
    if (const UINT nMessage = m_trees.CheckChosen())
    {
        ShowMessageId(this, nMessage);
        return;
    }
    // The ids must be collected before Release, which empties the trees and frees the records that
    // the ids are read from.
    CStringArray providers, categories;
    m_trees.GetChosenProviders(providers);
    m_trees.GetChosenCategories(categories);
    m_settings.SetFilterProvider(bProviders ? 1 : 0);
    m_settings.SetProviders(providers);
    m_settings.SetFilterCat(bCategories ? 1 : 0);
    m_settings.SetCategories(categories);
    m_trees.Release();
    CDialog::OnOK();
}
