/*
 * Holds the settings of the tick pane mode: its symbol and watch list, chart options, benchmarks
 * and pane rotation. Values come from a property node through Load, from a parameter text through
 * ApplyParam or from another instance through CopyFrom. Load may leave the symbol empty or the
 * frequency type out of range; Validate puts both right, so it belongs after Load. Symbols from a
 * parameter text pass through SetActiveSymbol, which may refuse them.
 */
#include "TickModeData.h"

#include "QuoteDataMgr.h"
#include "RelatedInfoOrder.h"
#include "StockList.h"

IMPLEMENT_DYNCREATE(CTickModeData, CModeData)

namespace {
// Sub-window symbol kinds the tick pane refuses.
BOOL IsRefusedKind(int nKind)
{
    return nKind == 5 || nKind == 8 || nKind == 21 || nKind == 22;
}
} // namespace

// Pairs each key with the member it fills. Save and Load both walk this table, so a row added here
// is stored and read back without further code, but CopyFrom still needs its own line for the
// member.
const CTickModeData::RequiredKey CTickModeData::s_requiredKeys[] = {
    {"ShowTitle", &CTickModeData::m_nShowTitle},     {"LockSymbol", &CTickModeData::m_nLockSymbol},
    {"Layout", &CTickModeData::m_nLayout},           {"Subchart", &CTickModeData::m_nSubchart},
    {"ShowTab", &CTickModeData::m_nShowTab},         {"Chart", &CTickModeData::m_nChart},
    {"YScale", &CTickModeData::m_nYScale},           {"Percent", &CTickModeData::m_nPercent},
    {"YScaleL", &CTickModeData::m_nYScaleL},         {"YScaleU", &CTickModeData::m_nYScaleU},
    {"YLabel", &CTickModeData::m_nYLabel},           {"LineColor", &CTickModeData::m_nLineColor},
    {"ShowBenchmark", &CTickModeData::m_nShowBenchmark}, {"Volume", &CTickModeData::m_nVolume},
    {"VolumeScale", &CTickModeData::m_nVolumeScale}, {"ShowInd", &CTickModeData::m_nShowInd},
    {"Ind", &CTickModeData::m_nInd},
};

CTickModeData::CTickModeData()
    : m_nShowTitle(1), m_nLockSymbol(0), m_nLayout(4), m_nSubchart(3), m_nShowTab(1), m_nChart(1),
      m_nYScale(1), m_nPercent(5), m_nYScaleL(0), m_nYScaleU(0), m_nYLabel(1), m_nLineColor(1),
      m_nShowBenchmark(1), m_nVolume(2), m_nVolumeScale(1), m_nShowInd(1), m_nInd(0), m_nPVHFreq(1),
      m_nPVHZoom(0), m_nFreqType(8), m_nRotate(0), m_nCycleTime(5), m_nLineWidth(2), m_nSymbolRotate(0),
      m_nSymbolCycleTime(5), m_nShowSymbolID(1), m_nTemporaryLayout(0)
{
    // This list is what GetActiveRotatePaneIDs falls back on when no rotation panes are set.
    GetOrderedRelatedInfoKinds(m_arrAllPanes);
}

void CTickModeData::Validate()
{
    CModeData::Validate();
    RegisterWatchList();
    GetWatchList();
    // An empty symbol is first looked up through the watch list. The fixed symbol steps in when
    // there is no quote manager or the look-up leaves the string empty.
    if (m_strSymbolID.IsEmpty())
    {
        CQuoteDataMgr* pMgr = QuoteData();
        if (pMgr != NULL)
            pMgr->ResolveSymbolList(m_strSymbolID, &m_watchListID);
        if (m_strSymbolID.IsEmpty())
            m_strSymbolID = "TSE.TW";
    }
    // Load turns a missing "FreqType" into 0, which becomes 8 here, as 17 would.
    if (m_nFreqType < 1 || m_nFreqType > 16)
        m_nFreqType = 8;
}

void CTickModeData::CopyFrom(const CModeData& src)
{
    // Fonts are copied even when the source is another mode. m_nTemporaryLayout is not carried
    // over, and m_arrAllPanes need not be, since the constructor fills it.
    CopyFontSettings(src);
    const CTickModeData* p = dynamic_cast<const CTickModeData*>(&src);
    if (p == NULL)
        return;
    m_nShowTitle = p->m_nShowTitle;
    m_nLockSymbol = p->m_nLockSymbol;
    m_strSymbolID = p->m_strSymbolID;
    m_watchListID = p->m_watchListID;
    m_nLayout = p->m_nLayout;
    m_nSubchart = p->m_nSubchart;
    m_nShowTab = p->m_nShowTab;
    m_nChart = p->m_nChart;
    m_nYScale = p->m_nYScale;
    m_nPercent = p->m_nPercent;
    m_nYScaleL = p->m_nYScaleL;
    m_nYScaleU = p->m_nYScaleU;
    m_nYLabel = p->m_nYLabel;
    m_nLineColor = p->m_nLineColor;
    m_nShowBenchmark = p->m_nShowBenchmark;
    m_nVolume = p->m_nVolume;
    m_nVolumeScale = p->m_nVolumeScale;
    m_nShowInd = p->m_nShowInd;
    m_nInd = p->m_nInd;
    m_nPVHFreq = p->m_nPVHFreq;
    m_nPVHZoom = p->m_nPVHZoom;
    m_nFreqType = p->m_nFreqType;
    m_benchmarks.CopyFrom(p->m_benchmarks);
    m_nRotate = p->m_nRotate;
    m_nCycleTime = p->m_nCycleTime;
    m_nLineWidth = p->m_nLineWidth;
    m_arrRotatePaneID.Copy(p->m_arrRotatePaneID);
    m_arrSelectRotatePaneID.Copy(p->m_arrSelectRotatePaneID);
    m_nSymbolRotate = p->m_nSymbolRotate;
    m_nSymbolCycleTime = p->m_nSymbolCycleTime;
    m_nShowSymbolID = p->m_nShowSymbolID;
}

void CTickModeData::ApplyDefaults()
{
    CModeData::ApplyDefaults();
    m_watchListID.Set(CSymbolListRef::kUser, "");
    // The first TRUE skips the checks in SetActiveSymbol, which would otherwise refuse an empty
    // symbol. Validate fills the gap later.
    SetActiveSymbol("", TRUE, TRUE);
}

void CTickModeData::ApplyParam(const CString& strParam)
{
    // Takes "symbol|list;rest", where each part may be missing. "AAA|1,5;x" gives symbol "AAA" and
    // list text "1,5"; "AAA" alone is a symbol. A comma after the first character marks list text;
    // without one, text behind the '|' is ignored because the symbol is already set.
    const int nSemi = strParam.Find(';');
    CString s = nSemi < 0 ? strParam : strParam.Left(nSemi);
    if (s.IsEmpty())
        return;
    CString strSymbol;
    const int nBar = s.Find('|');
    if (nBar >= 1)
    {
        strSymbol = s.Left(nBar);
        s = s.Mid(nBar + 1);
    }
    if (s.Find(',') >= 1)
    {
        CSymbolListRef ref;
        if (ref.Parse(s))
        {
            m_watchListID = ref;
            CQuoteDataMgr* pMgr = QuoteData();
            CStockList* pList = NULL;
            // The list is built only when the text named no symbol; its first entry then becomes
            // the symbol. The new watch list stays in place even if that symbol is refused below.
            if (strSymbol.IsEmpty() && pMgr != NULL && pMgr->CreateSymbolList(&m_watchListID, &pList) &&
                pList != NULL)
                pList->GetSymbolIDString(0, strSymbol);
            // Tested apart from the call's result, so a list that was handed out is released on
            // every path.
            if (pList != NULL)
                pList->Release();
        }
    }
    else if (strSymbol.IsEmpty())
        strSymbol = s;
    // Case does not count as a change, so "aaa" over "AAA" is skipped. A refused symbol leaves the
    // old one in place.
    if (!strSymbol.IsEmpty() && strSymbol.CompareNoCase(m_strSymbolID) != 0)
        SetActiveSymbol(strSymbol, FALSE, FALSE);
}

BOOL CTickModeData::Save(IPropNode* pNode, int nVersion)
{
    const BOOL bOwn = Exchange(pNode, [&](CPropIO& io) {
        SaveFonts(io);
        // The symbol and list are left out until GetInit() is true; Load then finds an empty
        // symbol and a default reference.
        if (GetInit())
        {
            io.PutString("SymbolID", m_strSymbolID);
            io.PutSymbolListRef("WatchListID", m_watchListID);
        }
        for (const RequiredKey& k : s_requiredKeys)
            io.PutInt(k.pszKey, this->*k.pField);
        io.PutInt("PVHFreq", m_nPVHFreq);
        io.PutInt("PVHZoom", m_nPVHZoom);
        io.PutInt("FreqType", m_nFreqType);
        io.PutInt("Rotate", m_nRotate);
        io.PutInt("CycleTime", m_nCycleTime);
        io.PutInt("LineWidth", m_nLineWidth);
        io.PutUIntArray("RotatePaneID", m_arrRotatePaneID);
        io.PutUIntArray("SelectRotatePaneID", m_arrSelectRotatePaneID);
        io.PutInt("SymbolRotate", m_nSymbolRotate);
        io.PutInt("SymbolCycleTime", m_nSymbolCycleTime);
        io.PutInt("ShowSymbolID", m_nShowSymbolID);
    });
    // The benchmarks go into the same node, but only if the settings above were written.
    return bOwn && m_benchmarks.Save(pNode, nVersion);
}

BOOL CTickModeData::Load(IPropNode* pNode, int nVersion)
{
    // Read into a local so that a failed exchange keeps the old frequency type. The other members
    // are overwritten as they are read.
    int nFreqType = 0;
    const BOOL bOwn = Exchange(pNode, [&](CPropIO& io) {
        LoadFonts(io);
        io.GetStringDef("SymbolID", m_strSymbolID, "");
        io.GetSymbolListRefDef("WatchListID", m_watchListID, CSymbolListRef());
        for (const RequiredKey& k : s_requiredKeys)
            io.GetInt(k.pszKey, this->*k.pField);
        // The fallback 0 differs from the constructor's 1; GetPVHFreq turns it into 1 on first
        // use.
        io.GetIntDef("PVHFreq", m_nPVHFreq, 0);
        io.GetIntDef("PVHZoom", m_nPVHZoom, 0);
        io.GetIntDef("FreqType", nFreqType, 0);
        io.GetIntDef("Rotate", m_nRotate, 0);
        io.GetIntDef("CycleTime", m_nCycleTime, 5);
        io.GetIntDef("LineWidth", m_nLineWidth, 2);
        io.GetUIntArrayOrEmpty("RotatePaneID", m_arrRotatePaneID);
        io.GetUIntArrayOrEmpty("SelectRotatePaneID", m_arrSelectRotatePaneID);
        io.GetIntDef("SymbolRotate", m_nSymbolRotate, 0);
        io.GetIntDef("SymbolCycleTime", m_nSymbolCycleTime, 5);
        io.GetIntDef("ShowSymbolID", m_nShowSymbolID, 1);
    });
    if (!bOwn)
        return FALSE;
    m_nFreqType = nFreqType;
    return m_benchmarks.Load(pNode, nVersion);
}

CSymbolListRef* CTickModeData::GetWatchList()
{
    return CheckedWatchList(m_watchListID);
}

BOOL CTickModeData::GetActiveSymbol(CString& strSymbol)
{
    strSymbol = m_strSymbolID;
    return TRUE;
}

// TRUE means the symbol is acceptable, not that it was stored. Kind 5 gives FALSE; kind 25 gives
// TRUE and leaves the old symbol; kind 3 is stored, unless bKeepIfKnown makes the call a mere
// test. With bAcceptUnknown the symbol is stored unchecked, even when empty.
BOOL CTickModeData::SetActiveSymbol(const CString& strSymbol, BOOL bAcceptUnknown, BOOL bKeepIfKnown)
{
    if (bAcceptUnknown)
    {
        m_strSymbolID = strSymbol;
        return TRUE;
    }
    if (strSymbol.IsEmpty())
        return FALSE;
    int nKind = 0;
    if (!LookUpSymbolKind(strSymbol, nKind) || IsRefusedKind(nKind))
        return FALSE;
    if (nKind == 25 || nKind < 1 || nKind > 27)
        return TRUE;
    if (!bKeepIfKnown)
        m_strSymbolID = strSymbol;
    return TRUE;
}

BOOL CTickModeData::CanTakeSymbol(const CString& /*strSymbol*/)
{
    return IsKnownSymbol(m_strSymbolID);
}

void CTickModeData::SetPVHFreq(int n)
{
    // Other values are ignored and the present one stays.
    if (n == 1 || n == 2)
        m_nPVHFreq = n;
}

int CTickModeData::GetPVHFreq()
{
    // Load stores what the node holds without a range check, so the getter repairs the member
    // itself, which is why it is not const.
    if (m_nPVHFreq != 1 && m_nPVHFreq != 2)
        m_nPVHFreq = 1;
    return m_nPVHFreq;
}

void CTickModeData::SetPVHZoom(int n)
{
    if (n >= 0 && n <= 6)
        m_nPVHZoom = n;
}

int CTickModeData::GetPVHZoom()
{
    if (m_nPVHZoom < 0 || m_nPVHZoom > 6)
        m_nPVHZoom = 0;
    return m_nPVHZoom;
}

// Without rotation panes the full list is returned, even if a selection exists. Otherwise a
// selection wins over the whole rotation list: panes {1, 2, 3} with selection {2} give {2}. The
// result refers to a member, so changing it changes the settings.
CUIntArray& CTickModeData::GetActiveRotatePaneIDs()
{
    if (m_arrRotatePaneID.GetSize() == 0)
        return m_arrAllPanes;
    return m_arrSelectRotatePaneID.GetSize() != 0 ? m_arrSelectRotatePaneID : m_arrRotatePaneID;
}
