/*
 * Builds the terminal's toolbars from a catalogue of ids in which three group ids stand for whole
 * sets of controls. While a bar is being filled, NotifyCreateControl passes each id to
 * OnCreateControl, which records it and has BuildGroup add a group's real controls.
 * RemoveGroupPlaceholders must run after that: it deletes the plain buttons left under the group
 * ids, and the derived bars extend it to add their own controls. The group flags, the picker and
 * the two combo pointers are shared state that RemoveGroups resets together, so that a group can
 * be built again.
 */
#include "OVToolBar.h"

#include "AppContext.h"
#include "QuoteNotice.h"
#include "SymbolListCombo.h"

#include <imm.h>

#include <algorithm>
#include <vector>
#include "Utility.h"

IMPLEMENT_DYNCREATE(COVRowLimitComboBox, CXTPControlComboBox)
IMPLEMENT_DYNCREATE(COVCaptionButton, CXTPControlButton)
IMPLEMENT_DYNCREATE(COVToolBar, CXTPToolBar)
IMPLEMENT_DYNCREATE(COVGroupLabel, CXTPControlStatic)
IMPLEMENT_DYNCREATE(COVGroupButton, CXTPControlButton)
IMPLEMENT_DYNCREATE(CFullScreenToolBar, COVToolBar)
IMPLEMENT_DYNCREATE(CMatchReportToolBar, COVToolBar)

namespace {
const UINT kListGroup = 5001;
const UINT kEntryGroup = 5011;
const UINT kContentGroup = 5021;
const UINT kEntryCaption = 5012;     // "代碼"
const UINT kContentCaption = 5022;   // "內容"
const UINT kFirstModeName = 36002;   // pane modes 1-14
const UINT kBarCommandWindow = 7000;
const int kContentRows = 14;

// The catalogue: ordinary buttons, groups, the groups' controls.
const OVToolButtonRecord kCatalogue[] = {
    {6001, 1}, {6002, 1}, {6003, 1}, {6004, 1}, {6005, 1}, {6007, 1}, {6008, 1}, {6009, 1}, {6017, 1},
    {6015, 1}, {6016, 1}, {6101, 1}, {6102, 1}, {6103, 1}, {6104, 1}, {6105, 1}, {6106, 1}, {6107, 1},
    {6108, 1}, {6109, 1}, {6110, 1}, {6111, 1}, {6112, 1}, {6113, 1}, {6114, 1}, {6115, 1}, {6116, 1},
    {6117, 1}, {6118, 1}, {6480, 1}, {6201, 1}, {6202, 1}, {6203, 1}, {6204, 1}, {6205, 1}, {6206, 1},
    {6207, 1}, {6231, 1}, {6232, 1}, {6233, 1}, {6234, 1}, {6235, 1}, {6236, 1}, {6237, 1}, {6238, 1},
    {6239, 1}, {6240, 1}, {6241, 1}, {6242, 1}, {6243, 1}, {6244, 1}, {6208, 1}, {6209, 1}, {6430, 1},
    {6431, 1}, {5031, 1}, {5032, 1}, {5033, 1}, {5034, 1}, {5035, 1}, {5036, 1}, {5037, 1}, {5041, 1},
    {5001, 2}, {5011, 2}, {5021, 2},
    {5002, 3}, {5003, 3}, {5004, 3}, {5005, 3}, {5012, 3}, {5013, 3}, {5014, 3}, {5015, 3}, {5016, 3},
    {5017, 3}, {5022, 3}, {5023, 3}};
static_assert(sizeof(kCatalogue) / sizeof(kCatalogue[0]) == 78, "the catalogue holds 78 records");

// Null until BuildButtonCatalogue runs. The holder below frees it when the module's statics are
// destroyed, and deleting null does no harm.
CUIntArray* g_pButtonCatalogue = nullptr;

struct CatalogueHolder
{
    ~CatalogueHolder() { delete g_pButtonCatalogue; }
} g_catalogueHolder;

// The composition of an input method is under way in the window.
BOOL IsComposing(HWND hWnd)
{
    HIMC hImc = ::ImmGetContext(hWnd);
    if (hImc == NULL)
        return FALSE;
    // With no buffer the call returns the composition's length in bytes. An error comes back
    // negative, so it counts as not composing.
    LONG nBytes = ::ImmGetCompositionString(hImc, GCS_COMPSTR, NULL, 0);
    ::ImmReleaseContext(hWnd, hImc);
    return nBytes > 0;
}
}

/////////////////////////////////////////////////////////////////////////////
// COVRowLimitComboBox

BOOL COVRowLimitComboBox::SetListRowLimit(int nRows)
{
    // A value outside 13 to 16 is refused and the former limit stays in force.
    if (nRows < 13 || nRows > 16)
        return FALSE;
    m_nRowLimit = nRows;
    // Before the combo has a window only the member is set; GetDropDownHeight reads it from there.
    if (GetComboHwnd() != NULL)
        ::SendMessage(GetComboHwnd(), CB_SETMINVISIBLE, (WPARAM)nRows, 0);
    return TRUE;
}

int COVRowLimitComboBox::GetDropDownHeight(int nItemHeight) const
{
    // The limit is capped by the number of entries, and an empty list still gets one row. With
    // limit 14, 13 entries and 16-pixel items, the height is 13 * 16 + 4 = 212; with no entries it
    // is 20.
    int nRows = std::max(1, std::min(m_nRowLimit > 0 ? m_nRowLimit : GetCount(), GetCount()));
    return nItemHeight * nRows + 4;
}

void COVRowLimitComboBox::Copy(const CXTPControl* pOther)
{
    CXTPControlComboBox::Copy(pOther);
    // A source of another combo type has no row limit to give, so this object keeps its own.
    const COVRowLimitComboBox* p = dynamic_cast<const COVRowLimitComboBox*>(pOther);
    if (p != nullptr)
        m_nRowLimit = p->m_nRowLimit;
}

/////////////////////////////////////////////////////////////////////////////
// COVCaptionButton

COVCaptionButton::COVCaptionButton()
{
    m_nWidth = 16;
    m_dwFlags = xtpFlagRightAlign | xtpFlagSkipFocus | xtpFlagManualUpdate | xtpFlagNoMovable;
}

BOOL COVCaptionButton::OnDrawControl(CDC* pDC)
{
    HDC hDC = pDC->GetSafeHdc();
    CRect rc = GetRect();
    // Centres a band 15 pixels high: in a control 21 pixels high it starts 3 pixels down. The
    // bottom is then taken from the new top, so the order of the two lines matters.
    rc.top = rc.top + (rc.Height() - 15) / 2;
    rc.bottom = rc.top + 15;
    XTPPaintManager()->DrawRectangle(pDC, rc, FALSE, GetChecked(), GetEnabled(), FALSE, FALSE, xtpBarTypeNormal,
                                     xtpBarTop);
    LOGFONT lf = {};
    // The two scalings cancel the screen's resolution, so the glyph keeps fitting the fixed
    // 15-pixel band. At 96 dpi, 80 stays 80 and 80 * 96 / 720 rounds to 11; at 192 dpi, 80 becomes
    // 40 and 40 * 192 / 720 again rounds to 11.
    lf.lfHeight = -::MulDiv(::MulDiv(80, 96, ::GetDeviceCaps(hDC, LOGPIXELSX)), ::GetDeviceCaps(hDC, LOGPIXELSY), 720);
    lf.lfCharSet = SYMBOL_CHARSET;
    lstrcpy(lf.lfFaceName, "Marlett");
    HFONT hFont = ::CreateFontIndirect(&lf);
    HGDIOBJ hOld = ::SelectObject(hDC, hFont);
    ::SetBkMode(hDC, TRANSPARENT);
    ::SetTextColor(hDC, XTPPaintManager()->GetTextColor(GetEnabled()));
    // The control's parameter holds the Marlett character to draw, so the same class serves each
    // caption button; CFullScreenToolBar sets it.
    CString strGlyph = GetParameter();
    ::DrawText(hDC, strGlyph, strGlyph.GetLength(), &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hFont);
    return TRUE;
}

/////////////////////////////////////////////////////////////////////////////
// COVToolBar

BEGIN_MESSAGE_MAP(COVToolBar, CXTPToolBar)
    ON_MESSAGE(KN_NOTIFY_MESSAGE, OnDataNotify)
    ON_COMMAND(5005, OnApplyList)
END_MESSAGE_MAP()

void COVToolBar::OnApplyList()
{
    CWnd* pSite = GetOwnerSite();
    if (m_pPicker != nullptr && pSite != nullptr && pSite->GetSafeHwnd() != NULL)
        pSite->SendMessage(WM_OVK_APPLYSYMBOLLIST, (WPARAM)this, 0);
}

COVToolBar::COVToolBar()
{
    m_buttonIds.SetSize(0, 10);
    m_controlIds.SetSize(0, 10);
}

COVToolBar::~COVToolBar()
{
    // FreeAll precedes the delete wherever this class drops its picker; keep the two together.
    if (m_pPicker != nullptr)
        m_pPicker->FreeAll();
    delete m_pPicker;
}

const OVToolButtonRecord* PASCAL COVToolBar::GetButtonTable(int* pnCount)
{
    if (pnCount != NULL)
        *pnCount = (int)(sizeof(kCatalogue) / sizeof(kCatalogue[0]));
    return kCatalogue;
}

const OVToolButtonRecord* PASCAL COVToolBar::FindButtonRecord(UINT nId)
{
    for (const OVToolButtonRecord& rec : kCatalogue)
        if (rec.nId == nId)
            return &rec;
    return NULL;
}

// Appends to ids without clearing it. Zero is a separator and passes through, an ordinary id adds
// itself, and a group id adds its members: 5021 gives 0, 5022, 5023. An unknown id, or a kind 3 id
// that belongs to a group, adds nothing.
void PASCAL COVToolBar::ExpandId(UINT nId, CUIntArray& ids)
{
    static const UINT kList[] = {5002, 5003, 5004, 5005};
    static const UINT kEntry[] = {5012, 5013, 5014, 5015, 5016, 5017};
    static const UINT kContent[] = {0, 5022, 5023};
    if (nId == 0)
    {
        ids.Add(0);
        return;
    }
    const OVToolButtonRecord* pRec = FindButtonRecord(nId);
    if (pRec == NULL || pRec->nKind == 3)
        return;
    if (nId == kListGroup)
        for (UINT n : kList)
            ids.Add(n);
    else if (nId == kEntryGroup)
        for (UINT n : kEntry)
            ids.Add(n);
    else if (nId == kContentGroup)
        for (UINT n : kContent)
            ids.Add(n);
    else
        ids.Add(nId);
}

// The record is returned even when nothing was appended, as for a kind 3 id, so a non-null result
// does not mean that m_controlIds grew.
const OVToolButtonRecord* COVToolBar::ExpandButtonId(UINT nId)
{
    ExpandId(nId, m_controlIds);
    return FindButtonRecord(nId);
}

// Safe to repeat: a list that exists is kept and reported as 1. The result holds a leading 0 and
// the ids of kinds 1 and 2, which is 1 + 63 + 3 = 67 entries; group members are left out because
// they come with their group.
int PASCAL COVToolBar::BuildButtonCatalogue()
{
    if (g_pButtonCatalogue != nullptr)
        return 1;
    CUIntArray* pList = new (std::nothrow) CUIntArray;
    if (pList == nullptr)
        return 0;
    pList->Add(0);
    for (const OVToolButtonRecord& rec : kCatalogue)
        if (rec.nKind == 1 || rec.nKind == 2)
            pList->Add(rec.nId);
    g_pButtonCatalogue = pList;
    return 1;
}

// Null before BuildButtonCatalogue has succeeded. The array stays owned by this module, so callers
// must not delete it.
const CUIntArray* PASCAL COVToolBar::GetButtonCatalogue()
{
    return g_pButtonCatalogue;
}

BOOL COVToolBar::IsGroupBuilt(UINT nGroupId) const
{
    switch (nGroupId)
    {
    case kListGroup: return m_bListGroup;
    case kEntryGroup: return m_bEntryGroup;
    case kContentGroup: return m_bContentGroup;
    default: return FALSE;
    }
}

// Measures in the paint manager's regular font rather than the window's default one, so widths
// derived from it fit the captions. The old font goes back before the DC is released.
CSize COVToolBar::MeasureText(LPCTSTR lpsz) const
{
    HDC hDC = ::GetDC(m_hWnd);
    HGDIOBJ hOld = ::SelectObject(hDC, XTPPaintManager()->GetRegularFont()->m_hObject);
    SIZE size = {};
    ::GetTextExtentPoint32(hDC, lpsz, lstrlen(lpsz), &size);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(m_hWnd, hDC);
    return CSize(size);
}

namespace {
const INT_PTR kNoTipHit = 9400;   // the hit the bars show no tip for

void HideWhileUpright(CXTPControl* pControl, DWORD dwMode)
{
    // The flag is written both ways, so a control hidden in a vertically docked bar returns when
    // the bar is laid out horizontally. Other hide flags are left alone.
    pControl->SetHideFlag(xtpHideDockingPosition, (dwMode & LM_VERTDOCK) != 0);
}
}

INT_PTR COVToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    const INT_PTR nHit = CXTPToolBar::OnToolHitTest(point, pTI);
    // MFC takes -1 as no tool at this point, which suppresses the tip.
    return nHit == kNoTipHit ? -1 : nHit;
}

void COVGroupLabel::OnCalcDynamicSize(DWORD dwMode)
{
    HideWhileUpright(this, dwMode);
}

void COVGroupButton::OnCalcDynamicSize(DWORD dwMode)
{
    HideWhileUpright(this, dwMode);
}

CXTPControlButton* COVToolBar::AddGroupButton(UINT nId)
{
    CXTPControl* pControl = new COVGroupButton;
    pControl->LoadCaptionFromString(nId);
    m_controls.Add(pControl, (int)nId);
    // With the bar as owner, the button's command arrives in this class's message map first, as
    // OnApplyList needs.
    pControl->SetOwner(this);
    if (m_nTextOption == 1)
        pControl->SetStyle(xtpButtonIconAndCaption);
    return static_cast<CXTPControlButton*>(pControl);
}

// Appends a group's controls to the bar and sets the group's flag, which OnCreateControl checks so
// that no second set is added. It makes no such check itself. FALSE means an unknown group id or a
// picker that failed to initialise.
BOOL COVToolBar::BuildGroup(UINT nGroupId)
{
    if (nGroupId == kListGroup)
    {
        CXTPControl* pLabel = m_controls.Add(new COVGroupLabel, 5002);
        pLabel->SetCaption(LoadResText(5002));
        pLabel->SetBeginGroup(TRUE);
        CXTPControlComboBox* pKinds = static_cast<CXTPControlComboBox*>(m_controls.Add(xtpControlComboBox, 5003));
        CXTPControlComboBox* pLists = static_cast<CXTPControlComboBox*>(m_controls.Add(xtpControlComboBox, 5004));
        AddGroupButton(5005);
        if (m_pPicker != nullptr)
            m_pPicker->FreeAll();
        delete m_pPicker;
        m_pPicker = new CSymbolListCombo;
        if (!m_pPicker->Init(pKinds, pLists))
            return FALSE;
        // widths taken with the kinds of list type 1 in place; the group starts empty
        m_pPicker->FillKinds(1);
        // One full-width character is the unit of width. At 15 pixels the kinds box becomes 150
        // wide and the lists box at least 120, since SizeComboToContent only widens.
        const int cxWide = MeasureText("國").cx;
        pKinds->SetWidth(cxWide * 10);
        SizeComboToContent(pLists, cxWide * 8);
        m_pPicker->FillKinds(0);
        m_bListGroup = TRUE;
        return TRUE;
    }
    if (nGroupId == kEntryGroup)
    {
        // the symbol entry box of the entry library when it is linked, else a plain combo
        CXTPControlComboBox* pCombo = nullptr;
        CRuntimeClass* pClass = CRuntimeClass::FromName("CSymbolComboBox");
        if (pClass != nullptr)
        {
            CObject* pObject = pClass->CreateObject();
            pCombo = dynamic_cast<CXTPControlComboBox*>(pObject);
            // An object that is not a combo is discarded here, and the plain combo below takes its
            // place.
            if (pCombo == nullptr)
                delete pObject;
        }
        if (pCombo == nullptr)
            pCombo = new CXTPControlComboBox;
        m_controls.Add(pCombo, 5013);
        // Unlike the group's buttons, the entry box is owned by the site, so its notifications are
        // directed to the frame instead of this bar.
        pCombo->SetOwner(GetOwnerSite());
        pCombo->SetCaption(LoadResText(kEntryCaption));
        pCombo->SetStyle(xtpButtonCaption);
        pCombo->SetBeginGroup(TRUE);
        // Sample text that is measured but not shown: it reserves room for a long code and ten
        // full-width characters per row.
        CString strList = "XXXXXXXXXXX.XX 國國國國國國國國國國";
        pCombo->SetDropDownWidth(MeasureText(strList).cx);
        pCombo->SetMaxVisibleItems(20);
        // The caption is drawn inside the control's width, so it is measured with five full-width
        // characters; the thumb width leaves room for the drop button.
        CString strBox = LoadResText(kEntryCaption) + "國國國國國";
        pCombo->SetWidth(MeasureText(strBox).cx + ::GetSystemMetrics(SM_CXHTHUMB));
        m_pEntryCombo = pCombo;
        for (UINT nId = 5014; nId <= 5017; ++nId)
            AddGroupButton(nId);
        m_bEntryGroup = TRUE;
        return TRUE;
    }
    if (nGroupId == kContentGroup)
    {
        COVRowLimitComboBox* pCombo = new COVRowLimitComboBox;
        m_controls.Add(pCombo, 5023);
        pCombo->SetCaption(LoadResText(kContentCaption));
        pCombo->SetStyle(xtpButtonCaption);
        pCombo->SetBeginGroup(TRUE);   // the group's separator
        pCombo->SetListRowLimit(kContentRows);
        m_pContentCombo = pCombo;
        // The pointer and the flag must be set before the refill, because RefillPaneContent
        // returns at once without them.
        m_bContentGroup = TRUE;
        RefillPaneContent();
        return TRUE;
    }
    return FALSE;
}

// Returns TRUE when the bar has dealt with the id. An id is recorded and expanded on its first
// appearance only, so loading the bar again does not duplicate the lists. An id absent from the
// catalogue is still recorded, but gets no controls or style here.
BOOL COVToolBar::OnCreateControl(XTP_COMMANDBARS_CREATECONTROL* pCreate)
{
    if (pCreate == NULL)
        return FALSE;
    const UINT nId = (UINT)pCreate->nID;
    BOOL bListed = FALSE;
    for (INT_PTR i = 0; i < m_buttonIds.GetSize() && !bListed; ++i)
        bListed = m_buttonIds[i] == nId;
    if (!bListed)
    {
        m_buttonIds.Add(nId);
        ExpandId(nId, m_controlIds);
    }
    if (FindButtonRecord(nId) == NULL)
        return FALSE;
    if (nId == kListGroup || nId == kEntryGroup || nId == kContentGroup)
    {
        if (!IsGroupBuilt(nId))
            BuildGroup(nId);
        // No control is handed back for a group id, so the button created under that id remains
        // until RemoveGroupPlaceholders takes it out.
        return TRUE;
    }
    if (m_nTextOption == 1)
    {
        pCreate->buttonStyle = xtpButtonIconAndCaption;
        return TRUE;
    }
    return FALSE;
}

BOOL COVToolBar::NotifyCreateControl(XTP_COMMANDBARS_CREATECONTROL* pCreate)
{
    BOOL bHandled = OnCreateControl(pCreate);
    // The base is called even if the bar has already handled the id; either answer is enough for
    // TRUE.
    if (CXTPToolBar::NotifyCreateControl(pCreate))
        bHandled = TRUE;
    return bHandled;
}

int COVToolBar::RemoveGroupPlaceholders()
{
    for (UINT nGroup : {kListGroup, kEntryGroup, kContentGroup})
    {
        // A group that was not built keeps its button, as nothing has replaced it.
        if (!IsGroupBuilt(nGroup))
            continue;
        for (int i = 0; i < m_controls.GetCount(); ++i)
        {
            CXTPControl* pControl = m_controls.GetAt(i);
            // The type is tested as well as the id, so only a plain button is removed. The loop
            // stops at the first match, since removal shifts the later indexes.
            if ((UINT)pControl->GetID() == nGroup && pControl->GetType() == xtpControlButton)
            {
                m_controls.Remove(i);
                break;
            }
        }
    }
    LayoutControls();
    return 1;
}

// Takes out the controls of the built groups by id. 5012 and 5022 are not listed because
// BuildGroup uses them as captions and never adds them as controls. Controls already gone are
// skipped, which matters for CMatchReportToolBar, where some entry buttons are removed early.
void COVToolBar::RemoveGroups()
{
    std::vector<UINT> ids;
    if (m_bListGroup)
        ids.insert(ids.end(), {5002, 5003, 5004, 5005});
    if (m_bEntryGroup)
        ids.insert(ids.end(), {5013, 5014, 5015, 5016, 5017});
    if (m_bContentGroup)
        ids.push_back(5023);
    for (UINT nId : ids)
    {
        CXTPControl* pControl = m_controls.FindControl((int)nId);
        if (pControl != nullptr)
            m_controls.Remove(m_controls.IndexOf(pControl));
    }
    if (m_pPicker != nullptr)
        m_pPicker->FreeAll();
    delete m_pPicker;
    m_pPicker = nullptr;
    // The combos went with their controls, so these pointers must not outlive the removal.
    m_pEntryCombo = nullptr;
    m_pContentCombo = nullptr;
    m_bListGroup = m_bEntryGroup = m_bContentGroup = FALSE;
}

CWnd* COVToolBar::GetSymbolEntryEdit() const
{
    if (!m_bEntryGroup || m_pEntryCombo == nullptr)
        return nullptr;
    // The entry box is an edit window of the bar with the combo's drop button beside it; a
    // list-style combo keeps its edit inside the combo window.
    CEdit* pEdit = m_pEntryCombo->GetEditCtrl();
    if (pEdit != nullptr && pEdit->GetSafeHwnd() != NULL)
        return pEdit;
    if (m_pEntryCombo->GetComboHwnd() == NULL)
        return nullptr;
    HWND hEdit = ::FindWindowEx(m_pEntryCombo->GetComboHwnd(), NULL, "Edit", NULL);
    // FromHandle may return a temporary object that MFC deletes at idle time, so callers should
    // use the result at once and not store it.
    return hEdit != NULL ? CWnd::FromHandle(hEdit) : nullptr;
}

void COVToolBar::RefreshSymbolLists()
{
    if (m_pPicker == nullptr)
        return;
    m_pPicker->LoadGroups(1, TRUE);
    m_pPicker->LoadGroups(3, TRUE);
    m_pPicker->LoadMyLists(TRUE);
    m_pPicker->LoadHoldingLists(TRUE);
}

BOOL PASCAL COVToolBar::IsPaneModeHidden(int nMode)
{
    if (nMode != 14)
        return FALSE;
    IAppContext* pApp = GetAppContext();
    // Mode 14 is listed only in application modes 1 and 2; without an application context it is
    // hidden as well.
    return pApp == NULL || (pApp->GetAppMode() != 1 && pApp->GetAppMode() != 2);
}

int COVToolBar::RefillPaneContent()
{
    if (!m_bContentGroup || m_pContentCombo == nullptr)
        return 0;
    m_pContentCombo->ResetContent();
    for (int nMode = 1; nMode <= 14; ++nMode)
    {
        if (IsPaneModeHidden(nMode))
            continue;
        // Names are consecutive strings: mode 1 is 36002 and mode 14 is 36015. The mode goes into
        // the item data, so readers need not derive it from the row, which hidden modes could
        // shift.
        int nIndex = m_pContentCombo->AddString(LoadResText(kFirstModeName + (UINT)nMode - 1));
        m_pContentCombo->SetItemData(nIndex, (DWORD_PTR)nMode);
    }
    SizeComboToContent(m_pContentCombo, 0);
    return 1;
}

// A minimum of 1 or more is used in place of the content; below that the widest row plus 2 counts.
// The box can grow but never shrinks. With a widest row of 60 and a caption of 30 the result is
// 92: a box of 80 becomes 92 with a list of 94, while a box of 100 stays and its list is set to
// 100.
void COVToolBar::SizeComboToContent(CXTPControlComboBox* pCombo, int nMinWidth)
{
    if (pCombo == nullptr)
        return;
    int cx = nMinWidth;
    if (nMinWidth < 1)
    {
        cx = 0;
        for (int i = 0; i < pCombo->GetCount(); ++i)
            cx = std::max<int>(cx, MeasureText(pCombo->GetLBText(i)).cx);
        cx += 2;
    }
    if (pCombo->GetStyle() == xtpButtonCaption)
        cx += MeasureText(pCombo->GetCaption()).cx;
    if (cx > 0 && cx > pCombo->GetWidth())
    {
        pCombo->SetWidth(cx);
        pCombo->SetDropDownWidth(cx + 2);
    }
    else if (pCombo->GetDropDownWidth() != pCombo->GetWidth())
    {
        pCombo->SetDropDownWidth(pCombo->GetWidth());
    }
}

BOOL PASCAL COVToolBar::IsFloating(CXTPToolBar* pBar)
{
    return pBar != nullptr && pBar->GetSafeHwnd() != NULL && pBar->GetPosition() == xtpBarFloating;
}

void PASCAL COVToolBar::SetCommandBarFont(CFont* pFont)
{
    if (pFont == nullptr)
        return;
    LOGFONT lf = {};
    HDC hDC = ::GetDC(NULL);
    // Nine points as a character height: at 96 dpi this gives -12.
    lf.lfHeight = -::MulDiv(9, ::GetDeviceCaps(hDC, LOGPIXELSY), 72);
    ::ReleaseDC(NULL, hDC);
    lstrcpyn(lf.lfFaceName, LoadResText(36021), LF_FACESIZE);
    CFont font;
    // The new font is created before the old one is deleted, so a failure leaves the caller's font
    // usable. Detach then hands the handle over; otherwise the local object would delete it on
    // return.
    if (!font.CreateFontIndirect(&lf))
        return;
    pFont->DeleteObject();
    pFont->Attach(font.Detach());
}

BOOL PASCAL COVToolBar::ReloadMenuBar(CXTPMenuBar* pMenuBar)
{
    // A menu bar with resource id 0 has nothing to be reloaded from.
    if (pMenuBar == nullptr || pMenuBar->GetResourceId() == 0)
        return FALSE;
    return pMenuBar->LoadMenuBar(pMenuBar->GetResourceId());
}

BOOL PASCAL COVToolBar::IsComboListOpen(CXTPControlComboBox* pCombo)
{
    return pCombo != nullptr && pCombo->GetDroppedState();
}

// The order of the tests matters. Next and Prev stop here on any bar, and Escape does too except
// on bar 7000. So the composition test below sees Return from any bar but Escape from bar 7000
// alone.
int COVToolBar::OnSpecialKey(XTPSpecialKey key)
{
    if (key == xtpKeyNext || key == xtpKeyPrev)
        return 1;
    const BOOL bCommandWindow = GetBarID() == kBarCommandWindow;
    if (key == xtpKeyEscape && !bCommandWindow)
        return 1;
    if (key == xtpKeyReturn || key == xtpKeyEscape)
    {
        CWnd* pEdit = GetSymbolEntryEdit();
        // During a composition these keys belong to the input method, so the base handling is
        // bypassed.
        if (pEdit != nullptr && ::GetFocus() == pEdit->m_hWnd && IsComposing(pEdit->m_hWnd))
            return -1;
    }
    return CXTPToolBar::OnSpecialKey(key);
}

LRESULT COVToolBar::OnDataNotify(WPARAM wParam, LPARAM lParam)
{
    const CQuoteNotice notice(wParam, lParam);
    const BOOL bGroups = notice.Kind() == KNN_GROUPTYPECHANGE || notice.Kind() == KNN_GROUPCHANGE;
    // Needs a picker to refresh and a payload to read the group type from; types other than 1 and
    // 3 are ignored.
    if (m_pPicker != nullptr && bGroups && notice.HasPayload())
    {
        const int nKind = notice.GroupType();
        if (nKind == 1 || nKind == 3)
            m_pPicker->LoadGroups(nKind, TRUE);
    }
    return 0;
}

/////////////////////////////////////////////////////////////////////////////
// CFullScreenToolBar

int CFullScreenToolBar::RemoveGroupPlaceholders()
{
    // The base goes first, so the caption buttons are added after the placeholders are gone.
    COVToolBar::RemoveGroupPlaceholders();
    static const char* const kGlyphs[] = {"0", "2", "r"};   // minimise, leave full screen, close
    for (int i = 0; i < 3; ++i)
    {
        const int nId = 6440 + i;
        // Makes a repeated call harmless: a button that is already there is not added twice.
        if (m_controls.FindControl(nId) != nullptr)
            continue;
        COVCaptionButton* pButton = new COVCaptionButton;
        m_controls.Add(pButton, nId);
        pButton->SetParameter(kGlyphs[i]);
        CString strText = LoadResText((UINT)nId);
        int nBreak = strText.Find('\n');
        // The resource text may hold a prompt and a tip separated by a line break. The part after
        // the break is the tip; without a break the whole text is used.
        pButton->SetTooltip(nBreak >= 0 ? strText.Mid(nBreak + 1) : strText);
    }
    LayoutControls();
    return 1;
}

BOOL CFullScreenToolBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT nId = LOWORD(wParam);
    // A zero lParam excludes notifications from child windows. The command is forwarded to the
    // site and counts as handled even if there is no site, so it does not reach the base.
    if (nId >= 6440 && nId <= 6442 && lParam == 0)
    {
        CWnd* pSite = GetOwnerSite();
        if (pSite != nullptr && pSite->GetSafeHwnd() != NULL)
            pSite->SendMessage(WM_COMMAND, MAKEWPARAM(nId, 0), 0);
        return TRUE;
    }
    return COVToolBar::OnCommand(wParam, lParam);
}

/////////////////////////////////////////////////////////////////////////////
// CMatchReportToolBar

int CMatchReportToolBar::RemoveGroupPlaceholders()
{
    COVToolBar::RemoveGroupPlaceholders();
    // 6280 is the last control added below, so its presence shows that the whole arrangement has
    // run.
    if (m_controls.FindControl(6280) != nullptr)
        return 1;   // arranged before
    for (int nId = 5015; nId <= 5017; ++nId)
    {
        CXTPControl* pControl = m_controls.FindControl(nId);
        if (pControl != nullptr)
            m_controls.Remove(m_controls.IndexOf(pControl));
    }
    const DWORD kRight = xtpFlagRightAlign | xtpFlagManualUpdate | xtpFlagNoMovable;
    for (int nId : {5013, 5014})
    {
        CXTPControl* pControl = m_controls.FindControl(nId);
        // The flags are added to those already set, so the combo and its button keep their other
        // behaviour.
        if (pControl != nullptr)
            pControl->SetFlags(pControl->GetFlags() | kRight);
    }
    for (int nId : {7123, 7122, 7121})
    {
        CXTPControl* pControl = m_controls.Add(xtpControlButton, nId, NULL, 0);
        pControl->SetStyle(xtpButtonIcon);
        pControl->SetBeginGroup(TRUE);
    }
    auto addPopup = [this](int nId, UINT nMenu) {
        CXTPControl* pPopup = m_controls.Add(xtpControlPopup, nId, NULL, 0);
        pPopup->SetStyle(xtpButtonCaption);
        pPopup->SetTooltip("");
        HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(nMenu), RT_MENU);
        HMENU hMenu = ::LoadMenu(hInst, MAKEINTRESOURCE(nMenu));
        if (hMenu != NULL)
        {
            // The submenu must be fetched first and then detached. RemoveMenu does not destroy it,
            // whereas DestroyMenu would take an attached submenu down with its parent and leave
            // the popup with a dead handle.
            HMENU hSub = ::GetSubMenu(hMenu, 0);
            ::RemoveMenu(hMenu, 0, MF_BYPOSITION);
            ::DestroyMenu(hMenu);
            pPopup->SetPopupMenu(hSub, TRUE);
        }
    };
    addPopup(6269, 14);
    for (int nId : {6263, 6262, 6261, 6260})
    {
        CXTPControl* pControl = m_controls.Add(xtpControlButton, nId, NULL, 0);
        pControl->SetStyle(xtpButtonCaption);
        pControl->SetTooltip("");
    }
    addPopup(6280, 13);
    LayoutControls();
    return 1;
}
