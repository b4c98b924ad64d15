/*
 * Base of the settings that belong to the pane modes: it creates the settings object for a mode
 * number, supplies neutral answers for modes that have no symbol or watch list, and manages the
 * fonts common to them. Derived classes store their values with SaveFonts and LoadFonts beside
 * their own keys, and Validate afterwards replaces an unset or unusable font. The remaining
 * helpers go through the quote data manager to look up symbols, resolve watch lists and walk
 * symbol groups; most of them check for a missing manager first.
 */
#include "ModeData.h"

#include "AdvModeData.h"
#include "BarModeData.h"
#include "BidAskModeData.h"
#include "MatchReportModeData.h"
#include "MultiChartModeData.h"
#include "NewsModeData.h"
#include "OptionModeData.h"
#include "PaneHost.h"
#include "QuoteDataMgr.h"
#include "QuoteModeData.h"
#include "SectorModeData.h"
#include "SignalModeData.h"
#include "SysParam.h"
#include "TSModeData.h"
#include "TickModeData.h"
#include "UserPaneModeData.h"
#include "Utility.h"
#include "ovSymbol.h"

#include <string.h>

IMPLEMENT_DYNCREATE(CModeData, CObject)

namespace {

// Settings classes of modes 1 to 14, by name; the K-line chart settings live with the charts.
const char* const s_modeClassNames[PANE_MODE_COUNT] = {
    NULL,
    "CTickModeData",
    "CBarModeData",
    "CAdvModeData",
    "CQuoteModeData",
    "CTSModeData",
    "COptionModeData",
    "CBidAskModeData",
    "CSignalModeData",
    "CSectorModeData",
    "CKChartModeData",
    "CNewsModeData",
    "CMultiChartModeData",
    "CUserPaneModeData",
    "CMatchReportModeData",
};

// The classes of this folder, named here so that they are linked with the table.
CRuntimeClass* const s_localClasses[] = {
    RUNTIME_CLASS(CTickModeData),  RUNTIME_CLASS(CBarModeData),        RUNTIME_CLASS(CAdvModeData),
    RUNTIME_CLASS(CQuoteModeData), RUNTIME_CLASS(CTSModeData),         RUNTIME_CLASS(COptionModeData),
    RUNTIME_CLASS(CBidAskModeData), RUNTIME_CLASS(CSignalModeData),    RUNTIME_CLASS(CSectorModeData),
    RUNTIME_CLASS(CNewsModeData),  RUNTIME_CLASS(CMultiChartModeData), RUNTIME_CLASS(CUserPaneModeData),
    RUNTIME_CLASS(CMatchReportModeData),
};

const char kKeyInit[] = "Init";
const char kKeyFontSize[] = "FontSize";
const char kKeyTextFace[] = "TextFontFace";
const char kKeyDigitFace[] = "DigitFontFace";

} // namespace

CModeData::CModeData() : m_nInit(0), m_nUseDefaultFaces(0)
{
}

CModeData::~CModeData()
{
}

// Mode 0 has a NULL name in the table, so it is refused along with numbers past the end. The
// table's order is the mode number: 7 gives CBidAskModeData.
CRuntimeClass* CModeData::GetModeClass(int nMode)
{
    if (nMode < 1 || nMode >= PANE_MODE_COUNT)
        return NULL;
    const char* pszName = s_modeClassNames[nMode];
    for (CRuntimeClass* pClass : s_localClasses)
        if (strcmp(pClass->m_lpszClassName, pszName) == 0)
            return pClass;
    // Classes outside the local table, such as CKChartModeData of mode 10, are looked up by name
    // at run time. The base class check keeps the cast in CreateForMode valid.
    CRuntimeClass* pClass = CRuntimeClass::FromName(pszName);
    return pClass != NULL && pClass->IsDerivedFrom(RUNTIME_CLASS(CModeData)) ? pClass : NULL;
}

// The caller owns the new object; NULL comes back for a mode without a settings class.
CModeData* CModeData::CreateForMode(int nMode)
{
    CRuntimeClass* pClass = GetModeClass(nMode);
    return pClass != NULL ? static_cast<CModeData*>(pClass->CreateObject()) : NULL;
}

// ---------------------------------------------------------------------------------------------
// Slots

void CModeData::Validate()
{
    int nSize = GetFontSize();
    // Size 0 means unset, which is what LoadFonts leaves when the key is absent. The system
    // default is tried first and then has to pass the same range check as a stored size.
    if (nSize == 0)
        nSize = GetSysParam().m_nDefaultFont;
    if (nSize < CFontMgr::GetMinSize() || nSize > CFontMgr::GetMaxSize())
        nSize = CFontMgr::GetDefaultSize();
    SetFontSize(nSize);
    CString strText, strDigit;
    GetSysParam().GetFonts(strText, strDigit);
    // A face that is already set stays; only an empty one takes the system's.
    if (GetTextFontFace().IsEmpty())
        SetTextFontFace(strText);
    if (GetDigitFontFace().IsEmpty())
        SetDigitFontFace(strDigit);
}

// The base copies nothing, not even fonts; a derived class calls CopyFontSettings in its own
// version.
void CModeData::CopyFrom(const CModeData& /*src*/)
{
}

// Unlike Validate, this overwrites the size and both faces whatever they were, and does not check
// the size against the limits.
void CModeData::ApplyDefaults()
{
    SetFontSize(GetSysParam().m_nDefaultFont);
    CString strText, strDigit;
    GetSysParam().GetFonts(strText, strDigit);
    SetTextFontFace(strText);
    SetDigitFontFace(strDigit);
}

// Splits at the first semicolon: the part before it goes to ApplyListParam and the rest to
// ApplyModeParam, with empty parts skipped. "a;b;c" gives "a" and "b;c", ";b" reaches only
// ApplyModeParam, and "a;" only ApplyListParam.
void CModeData::ApplyParam(const CString& strParam)
{
    const int nSemi = strParam.Find(';');
    const CString strList = nSemi < 0 ? strParam : strParam.Left(nSemi);
    if (!strList.IsEmpty())
        ApplyListParam(strList);
    if (nSemi >= 0 && nSemi + 1 < strParam.GetLength())
        ApplyModeParam(strParam.Mid(nSemi + 1));
}

void CModeData::ApplyListParam(const CString& /*strParam*/)
{
}

void CModeData::ApplyModeParam(const CString& /*strParam*/)
{
}

BOOL CModeData::Save(IPropNode* /*pNode*/, int /*nVersion*/)
{
    return TRUE;
}

BOOL CModeData::Load(IPropNode* /*pNode*/, int /*nVersion*/)
{
    return TRUE;
}

CSymbolListRef* CModeData::GetWatchList()
{
    return NULL;
}

BOOL CModeData::HasWatchList()
{
    return FALSE;
}

BOOL CModeData::AcceptsListType(int nType)
{
    return nType != 3;
}

BOOL CModeData::GetSymbol(CString& strSymbol)
{
    return GetActiveSymbol(strSymbol);
}

// The string is left untouched, so callers have to go by the result.
BOOL CModeData::GetActiveSymbol(CString& /*strSymbol*/)
{
    return FALSE;
}

// Reports success although nothing is stored, so TRUE does not prove that the mode has a symbol.
BOOL CModeData::SetActiveSymbol(const CString& /*strSymbol*/, BOOL /*bAcceptUnknown*/, BOOL /*bKeepIfKnown*/)
{
    return TRUE;
}

BOOL CModeData::CanTakeSymbol(const CString& /*strSymbol*/)
{
    return FALSE;
}

void CModeData::ClearActiveSymbol()
{
}

int CModeData::GetChartType(int /*nFreq*/)
{
    return 1;
}

int CModeData::GetShowPan(int) const
{
    return 0;
}

int CModeData::GetLockSymbol() const
{
    return 0;
}

BOOL CModeData::QueryTitleListID(CString& /*strID*/)
{
    return FALSE;
}

BOOL CModeData::IsBareFullScreen(const CWnd* pWnd)
{
    // A window without a pane host counts as not being in full screen.
    IPaneHost* pHost = GetPaneHostOf(pWnd);
    return pHost != NULL && pHost->IsFullScreenNoBar();
}

// ---------------------------------------------------------------------------------------------
// Fonts

int CModeData::GetFontSize() const
{
    return m_fontSetting.GetSize();
}

void CModeData::SetFontSize(int nSize)
{
    m_fontSetting.SetSize(nSize);
}

CString CModeData::GetTextFontFace() const
{
    return m_fontSetting.GetTextFace();
}

void CModeData::SetTextFontFace(const char* pszFace)
{
    m_fontSetting.SetTextFace(pszFace);
}

CString CModeData::GetDigitFontFace() const
{
    return m_fontSetting.GetDigitFace();
}

void CModeData::SetDigitFontFace(const char* pszFace)
{
    m_fontSetting.SetDigitFace(pszFace);
}

// The font getters here share the stored size and faces and pass on m_nUseDefaultFaces, which
// starts at 0.
CFontEntry* CModeData::GetFont(int nKind)
{
    return m_fontSetting.GetFont(nKind, m_nUseDefaultFaces);
}

CFontEntry* CModeData::NewFont(int nKind)
{
    return m_fontSetting.NewFont(nKind, m_nUseDefaultFaces);
}

CFontEntry* CModeData::GetLargerFont(int nKind)
{
    return m_fontSetting.GetFontAt(1, nKind, m_nUseDefaultFaces);
}

CFontEntry* CModeData::NewLargerFont(int nKind)
{
    return m_fontSetting.NewFontAt(1, nKind, m_nUseDefaultFaces);
}

CFontEntry* CModeData::GetSmallerFont(int nKind)
{
    return m_fontSetting.GetFontBelow(1, nKind, m_nUseDefaultFaces);
}

CFontEntry* CModeData::NewSmallerFont(int nKind)
{
    return m_fontSetting.NewFontBelow(1, nKind, m_nUseDefaultFaces);
}

// The init flag travels with the fonts, because SaveFonts writes nothing while it is 0.
// m_nUseDefaultFaces is not copied.
void CModeData::CopyFontSettings(const CModeData& src)
{
    if (&src == this)
        return;
    m_fontSetting = src.m_fontSetting;
    m_nInit = src.m_nInit;
}

BOOL CModeData::CanEnlargeFont() const
{
    return m_fontSetting.CanEnlarge();
}

BOOL CModeData::CanShrinkFont() const
{
    return m_fontSetting.CanShrink();
}

BOOL CModeData::IncreaseFontSize()
{
    return m_fontSetting.Enlarge();
}

BOOL CModeData::DecreaseFontSize()
{
    return m_fontSetting.Shrink();
}

BOOL CModeData::ResetFontSize()
{
    return m_fontSetting.ResetSize();
}

void CModeData::OnUpdateFontSize(CCmdUI* pCmdUI)
{
    if (pCmdUI != NULL)
        m_fontSetting.OnUpdateFontSize(pCmdUI);
}

void CModeData::SaveFonts(CPropIO& io)
{
    // Settings that were never initialised leave their font keys out; LoadFonts copes with that
    // through its defaults.
    if (!m_nInit)
        return;
    io.PutInt(kKeyFontSize, GetFontSize());
    io.PutString(kKeyTextFace, GetTextFontFace());
    io.PutString(kKeyDigitFace, GetDigitFontFace());
}

void CModeData::LoadFonts(CPropIO& io)
{
    CString strText, strDigit;
    GetSysParam().GetFonts(strText, strDigit);
    int nSize = 0;
    // A missing size becomes 0 rather than the system default, leaving the choice to Validate.
    // Missing faces take the system's faces at once.
    io.GetIntDef(kKeyFontSize, nSize, 0);
    SetFontSize(nSize);
    CString strFace;
    io.GetStringDef(kKeyTextFace, strFace, strText);
    SetTextFontFace(strFace);
    io.GetStringDef(kKeyDigitFace, strFace, strDigit);
    SetDigitFontFace(strFace);
}

// ---------------------------------------------------------------------------------------------
// Init flag

int CModeData::SetInit(int nInit)
{
    const int nOld = m_nInit;
    m_nInit = nInit;
    return nOld;
}

BOOL CModeData::SaveInit(IPropNode* pNode, int /*nVersion*/)
{
    // A failed write leaves the key out; the object's own keys still follow.
    Exchange(pNode, [&](CPropIO& io) { io.PutInt(kKeyInit, m_nInit); });
    return TRUE;
}

BOOL CModeData::LoadInit(IPropNode* pNode, int /*nVersion*/)
{
    CPropIO io(pNode);
    // A node without this key counts as initialised, although a new object starts with 0.
    io.GetIntDef(kKeyInit, m_nInit, 1);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Watch lists and symbols

CQuoteDataMgr* CModeData::QuoteData()
{
    return GetQuoteDataMgr();
}

COVSymbolListMgr* CModeData::SymbolLists()
{
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    return pMgr != NULL ? pMgr->GetSymbolListMgr() : NULL;
}

// The result is TRUE even when there is no manager and the reference was not checked.
BOOL CModeData::CheckWatchList(CSymbolListRef& ref)
{
    CQuoteDataMgr* pMgr = QuoteData();
    if (pMgr != NULL)
        pMgr->CheckSymbolList(pMgr->GetSymbolListMgr(), &ref);
    return TRUE;
}

// Returns the result of AddSymbolList, or 0 when nothing was registered: no manager, a list that
// is not the user's, or a bare reference.
int CModeData::RegisterWatchList(CSymbolListRef& ref)
{
    CQuoteDataMgr* pMgr = QuoteData();
    if (pMgr == NULL || ref.m_nType != CSymbolListRef::kUser)
        return 0;
    // A bare reference carries no content: registering it would empty the user's list.
    if (ref.m_strName.IsEmpty() && ref.m_strSymbolIDs.IsEmpty())
    {
        SyncWatchList(ref);
        return 0;
    }
    return pMgr->AddSymbolList(&ref);
}

void CModeData::SyncWatchList(CSymbolListRef& ref)
{
    if (ref.m_nType != CSymbolListRef::kUser)
        return;
    COVSymbolListMgr* pLists = SymbolLists();
    // A reference with a name is resolved by that name; one without is resolved from its other
    // data. The list manager passed on may be NULL.
    if (!ref.m_strName.IsEmpty())
        ref.ResolveWithName(ref.m_strName, pLists);
    else
        ref.Resolve(pLists);
}

// Adapts a visitor without a name to FindNamedSubGroup. The function and its context are wrapped
// in a local struct, which stays valid because the walk ends before this method returns.
BOOL CModeData::FindSubGroup(int nKind, BOOL (*pfnVisit)(const CString& strIDs, void* pContext), void* pContext)
{
    struct Visit
    {
        BOOL (*pfn)(const CString&, void*);
        void* pContext;
    } visit = {pfnVisit, pContext};
    return FindNamedSubGroup(nKind, [](const CString&, const CString& strIDs, void* p) {
        Visit* v = static_cast<Visit*>(p);
        return v->pfn(strIDs, v->pContext);
    }, &visit);
}

// Walks two levels, the groups of a kind and the subgroups of each, and stops with TRUE at the
// first subgroup the visitor accepts. FALSE means that none was accepted or that there is no list
// manager.
BOOL CModeData::FindNamedSubGroup(int nKind, BOOL (*pfnVisit)(const CString& strName, const CString& strIDs, void* pContext),
                                  void* pContext)
{
    COVSymbolListMgr* pMgr = SymbolLists();
    if (pMgr == NULL)
        return FALSE;
    const int nGroups = pMgr->GetGroupCount(nKind, NULL);
    for (int g = 0; g < nGroups; ++g)
    {
        void* hGroup = pMgr->GetGroupHandle(nKind, NULL, g);
        const int nSubs = hGroup != NULL ? pMgr->GetGroupCount(nKind, hGroup) : 0;
        for (int s = 0; s < nSubs; ++s)
        {
            void* hSub = pMgr->GetGroupHandle(nKind, hGroup, s);
            CString strIDs, strName;
            // The order matters: the visitor runs only after both the IDs and the name were
            // fetched, so a subgroup that fails either call is passed over and the walk goes on.
            if (hSub != NULL && pMgr->GetGroupListIDs(hSub, strIDs) && pMgr->GetGroupInfo(nKind, hGroup, s, strName) &&
                pfnVisit(strName, strIDs, pContext))
                return TRUE;
        }
    }
    return FALSE;
}

BOOL CModeData::LookUpSymbolKind(const CString& strSymbol, int& nKind)
{
    CQuoteDataMgr* pMgr = QuoteData();
    return pMgr != NULL && pMgr->LookUpSymbolInt(SYMBOL_FIELD_KIND, strSymbol, "", nKind);
}

// A symbol is known when its kind can be looked up, so without a manager no symbol is known.
BOOL CModeData::IsKnownSymbol(const CString& strSymbol)
{
    int nKind = 0;
    return LookUpSymbolKind(strSymbol, nKind);
}

// TRUE means the symbol is acceptable, not that strTarget changed. A known option is refused even
// with bAcceptUnknown, and another known symbol is stored unless bKeepIfKnown is set. An unknown
// one needs bAcceptUnknown and is then stored whatever bKeepIfKnown says.
BOOL CModeData::StoreListSymbol(CString& strTarget, const CString& strSymbol, BOOL bAcceptUnknown,
                                BOOL bKeepIfKnown)
{
    if (strSymbol.IsEmpty())
        return FALSE;
    int nKind = 0;
    if (LookUpSymbolKind(strSymbol, nKind))
    {
        if (nKind == SYMBOL_KIND_OPTION)
            return FALSE;
        if (!bKeepIfKnown)
            strTarget = strSymbol;
        return TRUE;
    }
    if (!bAcceptUnknown)
        return FALSE;
    strTarget = strSymbol;
    return TRUE;
}

// An empty value leaves strOut as it was and gives FALSE.
BOOL CModeData::CopyIfSet(const CString& strValue, CString& strOut)
{
    if (strValue.IsEmpty())
        return FALSE;
    strOut = strValue;
    return TRUE;
}

BOOL CModeData::ParseListPart(const CString& strPart, CSymbolListRef& ref)
{
    // Parsing goes into a temporary, so a failure leaves the caller's reference unchanged.
    CSymbolListRef parsed;
    if (!parsed.Parse(StringAfter(strPart, '|')))
        return FALSE;
    ref = parsed;
    return TRUE;
}
