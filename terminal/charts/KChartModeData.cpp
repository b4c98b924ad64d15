/*
 * Holds the settings of one chart: symbol, watch list, zoom step, and a main panel with a row of
 * indicator entries for each frequency. Frequencies count from 1 but m_panels and m_entries from
 * 0, so methods given a frequency check it and then use nFreq - 1. Load and ApplyParam bring
 * settings in, Validate fills gaps, and Save writes them out. Setters ending in All write each
 * frequency's panel, and GetOXParam and GetCompareSymbol read the first panel for all. m_paramSet
 * remembers parameters by indicator id, and ResetIndicatorParams asks it before using the built-in
 * defaults.
 */
#include "KChartModeData.h"

#include "AppGlobals.h"
#include "Lookups.h"
#include "QuoteDataMgr.h"
#include "StockList.h"

#include <OVLog.h>

#include <climits>

IMPLEMENT_DYNCREATE(CKChartModeData, CModeData)

namespace {

// Indexed by the zoom step: step 0 gives 3 and step 5 gives 12. The widths have to rise with the
// index, because ZoomIn just adds 1 to it.
const int kZoomWidths[KCHART_ZOOM_STEPS] = {3, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22,
                                            24, 27, 30, 33, 36, 39, 42, 46, 50, 54};

// Moving-average periods of frequencies 2-13.
const int kMAPeriods[KCHART_FREQ_COUNT + 1][6] = {
    {0}, {0},
    {8, 17, 34, 68, 135, 270},    // 1 minute
    {13, 27, 54, 81, 108, 135},   // 5 minutes
    {13, 27, 54, 81, 108, 135},   // 10 minutes
    {9, 18, 36, 54, 72, 108},     // 15 minutes
    {9, 18, 27, 36, 54, 90},      // 30 minutes
    {4, 9, 13, 18, 27, 45},       // 60 minutes
    {5, 10, 20, 60, 120, 240},    // day
    {4, 13, 26, 52, 104, 260},    // week
    {3, 6, 12, 24, 60, 120},      // month
    {5, 10, 20, 60, 120, 240},    // restored day
    {4, 13, 26, 52, 104, 260},    // restored week
    {3, 6, 12, 24, 60, 120},      // restored month
};

// KD, MACD and volume defaults per frequency; row 0 serves tick and out-of-range frequencies.
struct FreqIndicatorDefaults
{
    int nKD;
    int nMACD[3];
    int nVolume[2];
};
const FreqIndicatorDefaults kFreqDefaults[KCHART_FREQ_COUNT + 1] = {
    {9, {12, 26, 9}, {5, 10}},  {9, {12, 26, 9}, {5, 10}},  {90, {18, 32, 12}, {40, 80}},
    {36, {12, 26, 9}, {20, 60}}, {48, {8, 20, 12}, {45, 80}}, {36, {15, 19, 10}, {18, 72}},
    {18, {18, 32, 12}, {9, 36}}, {9, {12, 26, 9}, {5, 23}},   {9, {12, 26, 9}, {5, 10}},
    {5, {9, 18, 5}, {4, 6}},     {5, {4, 9, 3}, {2, 5}},      {9, {12, 26, 9}, {5, 10}},
    {5, {9, 18, 5}, {4, 6}},     {5, {4, 9, 3}, {2, 5}},
};

// Holds a child node for one scope.
class CChildNode
{
public:
    explicit CChildNode(IPropNode* p) : m_p(p) {}
    ~CChildNode()
    {
        if (m_p != NULL)
            m_p->Release();
    }
    // The holder releases its node once when the scope ends. Copying is barred because two holders
    // of one node would release it twice.
    CChildNode(const CChildNode&) = delete;
    CChildNode& operator=(const CChildNode&) = delete;
    IPropNode* Get() const { return m_p; }

private:
    IPropNode* m_p;
};

[[noreturn]] void FailNode()
{
    // The error is thrown as a plain long, so a typed handler has to catch long.
    throw (long)E_FAIL;
}

CString NumberedName(LPCTSTR pszName, int n)
{
    CString s;
    s.Format("%s%d", pszName, n);
    return s;
}

CString IndexText(int n)
{
    CString s;
    s.Format("%d", n);
    return s;
}

// Leading decimal digits of a field; 0 without any.
int LeadingNumber(const CString& strField)
{
    int n = 0;
    for (int i = 0; i < strField.GetLength() && strField[i] >= '0' && strField[i] <= '9'; ++i)
    {
        const int nDigit = strField[i] - '0';
        // Tests for overflow before multiplying. For "2147483648" the value is 214748364 when the
        // last 8 arrives, which would pass INT_MAX, so 214748364 is returned.
        if (n > (INT_MAX - nDigit) / 10)
            return n;
        n = n * 10 + nDigit;
    }
    return n;
}

void SplitFields(const CString& strToken, CStringArray& fields)
{
    fields.RemoveAll();
    int nStart = 0;
    for (;;)
    {
        // Empty fields are kept so that later ones hold their positions: "S1_1004__9" gives "S1",
        // "1004", "" and "9". Even an empty token gives one field, so fields[0] always exists.
        const int nUnder = strToken.Find('_', nStart);
        if (nUnder < 0)
        {
            fields.Add(strToken.Mid(nStart));
            return;
        }
        fields.Add(strToken.Mid(nStart, nUnder - nStart));
        nStart = nUnder + 1;
    }
}

CQuoteDataMgr* Manager()
{
    return GetQuoteDataMgr();
}

} // namespace

// Gives the value stored as ID 0 for an indicator id: 1004 gives 1000, 2001 gives 2000, and ids
// outside both ranges, such as 27 or 1030, give 0.
int IndicatorGroupOf(int nID)
{
    if (nID >= 1001 && nID <= 1029)
        return 1000;
    if (nID >= 2001 && nID <= 2016)
        return 2000;
    return 0;
}

CKChartModeData::CKChartModeData()
    : m_nShowTitle(1), m_nLockSymbol(0), m_nFreq(KCHART_FREQ_DAY), m_nStatusIdx(KCHART_DEFAULT_ZOOM),
      m_nShowGrid(1), m_nLineWidth(1), m_nSymbolRotate(0), m_nSymbolCycleTime(5), m_nShowSymbolID(1),
      m_nShowHighLowPrice(0), m_nSelectedPanel(0), m_nLoaded(0), m_nShowPan{1, 1, 1, 1}
{
    // Volume, MACD and KD in sub-charts 1-3.
    m_templateEntries[0].SetSubChart(1);
    m_templateEntries[0].SetID(0, 2000);
    m_templateEntries[0].SetID(1, 2001);
    m_templateEntries[1].SetSubChart(1);
    m_templateEntries[1].SetID(1, 1004);
    m_templateEntries[2].SetSubChart(1);
    m_templateEntries[2].SetID(1, 1002);
    // The templates must be complete before this loop copies them to each frequency. The ids have
    // to be in place before ResetIndicatorParams, which looks the parameters up by id. Frequency 1
    // keeps the template's moving-average periods, since SetDefaultMAPeriods starts at 2.
    for (int f = 1; f <= KCHART_FREQ_COUNT; ++f)
    {
        m_panels[f - 1] = m_templatePanel;
        for (int i = 0; i < KCHART_ENTRY_COUNT; ++i)
            m_entries[f - 1][i] = m_templateEntries[i];
        SetDefaultMAPeriods(f, &m_panels[f - 1]);
        for (int i = 0; i < KCHART_ENTRY_COUNT; ++i)
            ResetIndicatorParams(f, i);
    }
}

CKChartModeData::CKChartModeData(const CKChartModeData& src) : CKChartModeData()
{
    // The default constructor has already run, so Copy overwrites a fully built object.
    Copy(src);
}

CKChartModeData::~CKChartModeData()
{
}

void CKChartModeData::Copy(const CKChartModeData& src)
{
    if (&src == this)
        return;
    m_nShowTitle = src.m_nShowTitle;
    m_nLockSymbol = src.m_nLockSymbol;
    m_strSymbolID = src.m_strSymbolID;
    m_nFreq = src.m_nFreq;
    m_nShowGrid = src.m_nShowGrid;
    m_templatePanel = src.m_templatePanel;
    for (int i = 0; i < KCHART_ENTRY_COUNT; ++i)
        m_templateEntries[i] = src.m_templateEntries[i];
    for (int f = 0; f < KCHART_FREQ_COUNT; ++f)
    {
        m_panels[f] = src.m_panels[f];
        for (int i = 0; i < KCHART_ENTRY_COUNT; ++i)
            m_entries[f][i] = src.m_entries[f][i];
    }
    // The font setting, not the Init flag.
    const int nInit = GetInit();
    CopyFontSettings(src);
    SetInit(nInit);
    m_nStatusIdx = src.m_nStatusIdx;
    m_watchListID = src.m_watchListID;
    m_paramSet = src.m_paramSet;
    m_nLineWidth = src.m_nLineWidth;
    m_nSymbolRotate = src.m_nSymbolRotate;
    m_nSymbolCycleTime = src.m_nSymbolCycleTime;
    m_nShowSymbolID = src.m_nShowSymbolID;
    m_nShowHighLowPrice = src.m_nShowHighLowPrice;
    m_nSelectedPanel = src.m_nSelectedPanel;
    m_nLoaded = src.m_nLoaded;
    for (int i = 0; i < 4; ++i)
        m_nShowPan[i] = src.m_nShowPan[i];
}

void CKChartModeData::CopyFrom(const CModeData& src)
{
    CopyFontSettings(src);
    // A source of another mode class gives just its font settings. The cast returns NULL for it
    // and the chart settings stay as they are.
    const CKChartModeData* pChart = dynamic_cast<const CKChartModeData*>(&src);
    if (pChart != NULL)
    {
        const int nInit = GetInit();
        Copy(*pChart);
        SetInit(nInit);
    }
}

void CKChartModeData::Validate()
{
    CModeData::Validate();
    // The watch list is registered and checked first, because an empty symbol is resolved from it
    // below. If that gives nothing either, the fixed symbol is used, so m_strSymbolID is never
    // empty afterwards.
    RegisterWatchList();
    GetWatchList();
    if (m_strSymbolID.IsEmpty())
    {
        CQuoteDataMgr* pMgr = Manager();
        if (pMgr != NULL)
            pMgr->ResolveSymbolList(m_strSymbolID, &m_watchListID);
        if (m_strSymbolID.IsEmpty())
            m_strSymbolID = "TSE.TW";
    }
    for (int f = 1; f <= KCHART_FREQ_COUNT; ++f)
        for (int i = 0; i < KCHART_ENTRY_COUNT; ++i)
        {
            const CIndicatorSetting& e = m_entries[f - 1][i];
            // A single -1 marks the whole entry as unset, and all its parameters are replaced,
            // including those that had a value.
            if (e.GetParam(0) == -1 || e.GetParam(1) == -1 || e.GetParam(2) == -1)
                ResetIndicatorParams(f, i);
        }
}

void CKChartModeData::ApplyDefaults()
{
    CModeData::ApplyDefaults();
    m_watchListID.Set(CSymbolListRef::kUser, "");
}

void CKChartModeData::ApplyParam(const CString& strParam)
{
    // The text has the form "list;mode": "TSE.TW|1,5;M1_2" splits into "TSE.TW|1,5" and "M1_2".
    // With nothing before the semicolon the mode part is ignored too.
    const int nSemi = strParam.Find(';');
    const CString strList = nSemi < 0 ? strParam : strParam.Left(nSemi);
    if (strList.IsEmpty())
        return;
    ApplyListParam(strList);
    ApplyModeParam(nSemi < 0 ? CString() : strParam.Mid(nSemi + 1));
}

void CKChartModeData::ApplyListParam(const CString& strParam)
{
    CString strSymbol, strList = strParam;
    const int nBar = strParam.Find('|');
    if (nBar > 0)
    {
        strSymbol = strParam.Left(nBar);
        strList = strParam.Mid(nBar + 1);
    }
    // A comma after at least one character marks a list reference such as "1,5". Without it the
    // text is itself a symbol, used unless one stood before the bar.
    if (strList.Find(',') <= 0)
    {
        if (strSymbol.IsEmpty())
            strSymbol = strList;
    }
    else
    {
        CSymbolListRef ref;
        if (ref.Parse(strList))
        {
            m_watchListID = ref;
            CQuoteDataMgr* pMgr = Manager();
            CStockList* pList = NULL;
            // The list's first symbol is looked up just when the text named none, so a named
            // symbol wins over the list. The created list belongs to this block and is released
            // here even when it is empty.
            if (strSymbol.IsEmpty() && pMgr != NULL && pMgr->CreateSymbolList(&m_watchListID, &pList) &&
                pList != NULL)
            {
                if (pList->GetCount() > 0)
                    pList->GetSymbolIDString(0, strSymbol);
                pList->Release();
            }
        }
    }
    // A symbol that differs just in case counts as the same and is not set again. The last
    // argument asks for the check, so an unknown symbol leaves the present one in place.
    if (!strSymbol.IsEmpty() && strSymbol.CompareNoCase(m_strSymbolID) != 0)
        SetActiveSymbol(strSymbol, FALSE, TRUE);
}

void CKChartModeData::ApplyModeParam(const CString& strParam)
{
    CStringArray tokens;
    int nStart = 0;
    while (nStart <= strParam.GetLength())
    {
        int nComma = strParam.Find(',', nStart);
        if (nComma < 0)
            nComma = strParam.GetLength();
        // Empty tokens are dropped, so reading the first character of each token below is always
        // valid.
        if (nComma > nStart)
            tokens.Add(strParam.Mid(nStart, nComma - nStart));
        nStart = nComma + 1;
    }
    int nM = 0, nS = 0, nN = 0;
    for (int i = 0; i < tokens.GetSize(); ++i)
    {
        const char c = tokens[i][0];
        nM += c == 'M';
        nS += c == 'S';
        nN += c == 'N';
    }
    CStringArray fields;
    CChartPanelSetting& day = m_panels[KCHART_FREQ_DAY - 1];
    if (nM > 0)
    {
        // The type and coordinate are read when the first token is the M one, and otherwise both
        // stay 1. "M2_1" gives type 2 and coordinate 1; a type out of range becomes candles, and a
        // coordinate other than 1 or 2 becomes 1.
        int nType = 1, nCoord = 1;
        if (tokens[0][0] == 'M')
        {
            SplitFields(tokens[0], fields);
            if (fields.GetSize() > 1)
                nType = LeadingNumber(fields[1]);
            if (fields.GetSize() > 2)
                nCoord = LeadingNumber(fields[2]);
        }
        day.SetType(nType >= KCHART_TYPE_LINE && nType <= KCHART_TYPE_NONE ? nType : KCHART_TYPE_CANDLE);
        day.SetCoord(nCoord == 1 || nCoord == 2 ? nCoord : 1);
    }
    if (nS > 0)
    {
        CIndicatorSetting* pDay = m_entries[KCHART_FREQ_DAY - 1];
        // All day entries are hidden first, so that afterwards the slots named by S tokens are the
        // ones shown.
        for (int i = 0; i < KCHART_ENTRY_COUNT; ++i)
            pDay[i].SetSubChart(0);
        // The S tokens are expected right after the M tokens. In "M1,S0_1004_12_26_9" nM and nS
        // are both 1, so t takes the value 1: slot 0 gets group 1000, id 1004 and parameters 12,
        // 26 and 9.
        for (int t = nM; t < nM + nS && t < tokens.GetSize(); ++t)
        {
            if (tokens[t][0] != 'S')
                continue;
            SplitFields(tokens[t], fields);
            // One character after the S is read, so the slot is a single digit, and a token
            // without a digit there means slot 0.
            const int k = LeadingNumber(fields[0].Mid(1, 1));
            if (k < 0 || k >= KCHART_ENTRY_COUNT)
                continue;
            const int nID = fields.GetSize() > 1 ? LeadingNumber(fields[1]) : 27;
            CIndicatorSetting& e = pDay[k];
            e.SetSubChart(1);
            e.SetID(0, IndicatorGroupOf(nID));
            e.SetID(1, nID);
            // Missing parameters become 0, not the frequency's defaults, and Validate leaves them
            // because it looks for -1.
            for (int p = 0; p < 3; ++p)
                e.SetParam(p, fields.GetSize() > 2 + p ? LeadingNumber(fields[2 + p]) : 0);
            e.SetTextParam(fields.GetSize() > 5 ? fields[5] : CString());
        }
    }
    // The news entry is switched on for the current frequency, while the M and S tokens change the
    // day settings. This has to follow the S step, which hides the news entry too when the day is
    // current.
    if (nN > 0 && IsFreq(m_nFreq))
        m_entries[m_nFreq - 1][KCHART_NEWS_ENTRY].SetSubChart(1);
}

void CKChartModeData::SaveBody(CPropIO& io, IPropNode* pNode, int nVersion)
{
    io.PutInt("ShowTitle", m_nShowTitle);
    // These values are written just when Init is set. LoadBody therefore reads the symbol, watch
    // list and zoom step with defaults, as a saved node may lack them.
    if (GetInit())
    {
        SaveFonts(io);
        io.PutString("SymbolID", m_strSymbolID);
        io.PutSymbolListRef("WatchListID", m_watchListID);
        io.PutInt("StatusIdx", m_nStatusIdx);
    }
    io.PutInt("LockSymbol", m_nLockSymbol);
    io.PutInt("Freq", m_nFreq);
    io.PutInt("ShowGrid", m_nShowGrid);
    io.PutInt("LineWidth", m_nLineWidth);
    io.PutInt("SymbolRotate", m_nSymbolRotate);
    io.PutInt("SymbolCycleTime", m_nSymbolCycleTime);
    io.PutInt("ShowSymbolID", m_nShowSymbolID);
    io.PutInt("ShowHighLowPrice", m_nShowHighLowPrice);
    io.PutIntList("ShowPan", m_nShowPan, 4);

    auto savePanel = [&](LPCTSTR pszName, CChartPanelSetting& panel) {
        CChildNode child(pNode->GetChild(pszName));
        if (child.Get() == NULL)
            FailNode();
        panel.Save(child.Get(), nVersion);
    };
    auto saveEntry = [&](LPCTSTR pszName, int nIndex, CIndicatorSetting& entry) {
        // Entries share one node name and are told apart by their Index attribute, so the indexes
        // must stay the same between saving and loading.
        CChildNode child(pNode->GetChild(pszName, "Index", IndexText(nIndex)));
        if (child.Get() == NULL)
            FailNode();
        entry.Save(child.Get(), nVersion);
    };
    savePanel("Main", m_templatePanel);
    for (int n = 0; n < KCHART_FREQ_COUNT; ++n)
        savePanel(NumberedName("Main", n), m_panels[n]);
    for (int i = 0; i < KCHART_ENTRY_COUNT; ++i)
        saveEntry("Sub", i, m_templateEntries[i]);
    for (int n = 0; n < KCHART_FREQ_COUNT; ++n)
        for (int i = 0; i < KCHART_ENTRY_COUNT; ++i)
            saveEntry(NumberedName("Sub", n), i, m_entries[n][i]);
}

BOOL CKChartModeData::Save(IPropNode* pNode, int nVersion)
{
    if (pNode == NULL)
        return FALSE;
    return Exchange(pNode, [&](CPropIO& io) { SaveBody(io, pNode, nVersion); });
}

void CKChartModeData::LoadBody(CPropIO& io, IPropNode* pNode, int nVersion)
{
    LoadFonts(io);
    io.GetStringDef("SymbolID", m_strSymbolID, "");
    io.GetSymbolListRefDef("WatchListID", m_watchListID, CSymbolListRef());
    io.GetIntDef("StatusIdx", m_nStatusIdx, KCHART_DEFAULT_ZOOM);
    io.GetInt("ShowTitle", m_nShowTitle);
    io.GetInt("LockSymbol", m_nLockSymbol);
    io.GetInt("Freq", m_nFreq);
    // Both index arrays: a value out of range is replaced before anything uses it.
    if (!IsFreq(m_nFreq))
    {
        OvLog()(5).Write("CKChartModeData::Load: Freq %d out of range, %d used\n", m_nFreq, KCHART_FREQ_DAY);
        m_nFreq = KCHART_FREQ_DAY;
    }
    // The zoom step is put in range here, and ZoomIn and ZoomOut then stop at the ends, so it
    // remains a valid index into kZoomWidths.
    if (m_nStatusIdx < 0 || m_nStatusIdx >= KCHART_ZOOM_STEPS)
    {
        OvLog()(5).Write("CKChartModeData::Load: StatusIdx %d out of range, %d used\n", m_nStatusIdx,
                         KCHART_DEFAULT_ZOOM);
        m_nStatusIdx = KCHART_DEFAULT_ZOOM;
    }
    io.GetIntDef("LineWidth", m_nLineWidth, 1);
    io.GetIntDef("ShowGrid", m_nShowGrid, 1);
    io.GetIntDef("SymbolRotate", m_nSymbolRotate, 0);
    io.GetIntDef("SymbolCycleTime", m_nSymbolCycleTime, 5);
    io.GetIntDef("ShowSymbolID", m_nShowSymbolID, 1);
    io.GetIntDef("ShowHighLowPrice", m_nShowHighLowPrice, 0);
    static const int kShowPan[4] = {1, 1, 1, 1};
    io.GetIntListDef("ShowPan", m_nShowPan, 4, kShowPan);

    {
        CChildNode main(pNode->GetChild("Main"));
        // The template nodes "Main" and "Sub" are required and a missing one ends the load, while
        // missing numbered nodes are tolerated.
        if (main.Get() == NULL)
            FailNode();
        m_templatePanel.Load(main.Get(), nVersion);
    }
    for (int n = 0; n < KCHART_FREQ_COUNT; ++n)
    {
        CChildNode child(pNode->GetChild(NumberedName("Main", n)));
        if (child.Get() != NULL)
            m_panels[n].Load(child.Get(), nVersion);
        else
            m_panels[m_nFreq - 1] = m_templatePanel;
    }
    for (int i = 0; i < KCHART_ENTRY_COUNT; ++i)
    {
        CChildNode sub(pNode->GetChild("Sub", "Index", IndexText(i)));
        if (sub.Get() == NULL)
            FailNode();
        m_templateEntries[i].Load(sub.Get(), nVersion);
    }
    for (int n = 0; n < KCHART_FREQ_COUNT; ++n)
        for (int i = 0; i < KCHART_ENTRY_COUNT; ++i)
        {
            CChildNode child(pNode->GetChild(NumberedName("Sub", n), "Index", IndexText(i)));
            if (child.Get() != NULL)
                m_entries[n][i].Load(child.Get(), nVersion);
            else
                m_entries[m_nFreq - 1][i] = m_templateEntries[i];
        }
    // Set as the very last step. Load clears the flag first, so a load that is broken off by an
    // exception leaves it at 0.
    m_nLoaded = 1;
}

BOOL CKChartModeData::Load(IPropNode* pNode, int nVersion)
{
    m_nLoaded = 0;
    if (pNode == NULL)
        return FALSE;
    return Exchange(pNode, [&](CPropIO& io) { LoadBody(io, pNode, nVersion); });
}

CSymbolListRef* CKChartModeData::GetWatchList()
{
    return CheckedWatchList(m_watchListID);
}

BOOL CKChartModeData::HasWatchList()
{
    return TRUE;
}

BOOL CKChartModeData::GetActiveSymbol(CString& strSymbol)
{
    if (m_strSymbolID.IsEmpty())
        return FALSE;
    strSymbol = m_strSymbolID;
    return TRUE;
}

BOOL CKChartModeData::SetActiveSymbol(const CString& strSymbol, BOOL bNoCheck, BOOL bCheck)
{
    if (strSymbol.IsEmpty())
        return FALSE;
    // The symbol is checked just when bNoCheck is FALSE and bCheck is TRUE. A refused symbol
    // changes nothing.
    if (!bNoCheck && bCheck && !IsKnownSymbol(strSymbol))
        return FALSE;
    m_strSymbolID = strSymbol;
    // A compare symbol already chosen is kept. Otherwise the symbol's first benchmark is taken, or
    // failing that one resolved from the watch list, and stored for all frequencies. Finding none
    // still counts as success.
    if (m_panels[0].GetCompareSymbol().IsEmpty())
    {
        CQuoteDataMgr* pMgr = Manager();
        CString strCompare;
        if (pMgr != NULL && !pMgr->GetFirstBenchmark(strSymbol, strCompare))
            pMgr->ResolveSymbolList(strCompare, &m_watchListID);
        if (!strCompare.IsEmpty())
            SetCompareSymbolAll(strCompare);
    }
    return TRUE;
}

BOOL CKChartModeData::CanTakeSymbol(const CString& /*strSymbol*/)
{
    return IsKnownSymbol(m_strSymbolID);
}

void CKChartModeData::ClearActiveSymbol()
{
    m_strSymbolID.Empty();
}

int CKChartModeData::GetShowPan(int i) const
{
    return i >= 0 && i < 4 ? m_nShowPan[i] : 0;
}

void CKChartModeData::SetShowPan(int i, int nShow)
{
    if (i >= 0 && i < 4)
        m_nShowPan[i] = nShow;
}

void CKChartModeData::SetSelectedPanel(int n)
{
    // Numbers outside 0 to 6 select 0.
    m_nSelectedPanel = n >= 0 && n <= 6 ? n : 0;
}

BOOL CKChartModeData::ZoomIn()
{
    if (m_nStatusIdx >= KCHART_ZOOM_STEPS - 1)
        return FALSE;
    ++m_nStatusIdx;
    return TRUE;
}

BOOL CKChartModeData::ZoomOut()
{
    if (m_nStatusIdx <= 0)
        return FALSE;
    --m_nStatusIdx;
    return TRUE;
}

BOOL CKChartModeData::ResetZoomIndex()
{
    m_nStatusIdx = KCHART_DEFAULT_ZOOM;
    return TRUE;
}

int CKChartModeData::GetZoomBarWidth(int nStep)
{
    // A step out of range gives the default step's width, so callers always get a usable bar
    // width.
    return nStep >= 0 && nStep < KCHART_ZOOM_STEPS ? kZoomWidths[nStep] : kZoomWidths[KCHART_DEFAULT_ZOOM];
}

int CKChartModeData::GetBarWidth() const
{
    return GetZoomBarWidth(m_nStatusIdx);
}

CChartPanelSetting* CKChartModeData::GetPanel(int nFreq)
{
    // The pointer leads into this object, so changes through it take effect at once and it must
    // not outlive the object. Callers have to expect NULL for an invalid frequency.
    return IsFreq(nFreq) ? &m_panels[nFreq - 1] : NULL;
}

CIndicatorSetting* CKChartModeData::GetIndicator(int nFreq, int nIndex)
{
    return IsFreq(nFreq) && nIndex >= 0 && nIndex < KCHART_ENTRY_COUNT ? &m_entries[nFreq - 1][nIndex] : NULL;
}

const CIndicatorSetting& CKChartModeData::GetTemplateIndicator(int nIndex) const
{
    // A reference cannot be null, so a bad index gives entry 0, unlike GetIndicator, which returns
    // NULL.
    return m_templateEntries[nIndex >= 0 && nIndex < KCHART_ENTRY_COUNT ? nIndex : 0];
}

int CKChartModeData::GetIndicatorSubChart(int nFreq, int nIndex)
{
    CIndicatorSetting* p = GetIndicator(nFreq, nIndex);
    return p != NULL ? p->GetSubChart() : 0;
}

int CKChartModeData::GetChartType(int nFreq)
{
    if (!IsFreq(nFreq))
        return KCHART_TYPE_CANDLE;
    const int nType = m_panels[nFreq - 1].GetType();
    if (nType != KCHART_TYPE_NONE)
        return nType;
    // Without a main chart at least one sub-chart must be visible, or the window would be empty.
    // If none is, candles are reported while the stored type stays unchanged. The news entry is
    // left out of the search.
    for (int i = 0; i < KCHART_NEWS_ENTRY; ++i)
        if (m_entries[nFreq - 1][i].GetSubChart())
            return nType;
    return KCHART_TYPE_CANDLE;
}

BOOL CKChartModeData::ShowsMainChart(int nFreq)
{
    return GetChartType(nFreq) != KCHART_TYPE_NONE;
}

void CKChartModeData::SetChartTypeAll(int nType)
{
    if (nType < KCHART_TYPE_LINE || nType > KCHART_TYPE_NONE)
        return;
    for (CChartPanelSetting& p : m_panels)
        p.SetType(nType);
}

BOOL CKChartModeData::SetOXParamAll(int i, int nValue)
{
    if (i < 0 || i > 2)
        return FALSE;
    for (CChartPanelSetting& p : m_panels)
        p.SetOX(i, nValue);
    return TRUE;
}

BOOL CKChartModeData::GetOXParam(int i, int& nValue)
{
    if (i < 0 || i > 2)
        return FALSE;
    // SetOXParamAll writes the same value to all panels, so the first one can answer for them.
    // Index 0 is the unit, 1 the box size and 2 the reversal.
    nValue = m_panels[0].GetOX(i);
    return TRUE;
}

void CKChartModeData::SetCompareSymbolAll(const CString& strSymbol)
{
    for (CChartPanelSetting& p : m_panels)
        p.SetCompareSymbol(strSymbol);
}

BOOL CKChartModeData::GetCompareSymbol(CString& strSymbol)
{
    strSymbol = m_panels[0].GetCompareSymbol();
    return TRUE;
}

BOOL CKChartModeData::GetCurrentCompareSymbol(CString& strSymbol)
{
    if (!IsFreq(m_nFreq))
        return FALSE;
    // Reads the current frequency's own panel and returns FALSE for an empty symbol, whereas
    // GetCompareSymbol reads the first panel and always returns TRUE.
    strSymbol = m_panels[m_nFreq - 1].GetCompareSymbol();
    return !strSymbol.IsEmpty();
}

int CKChartModeData::GetPanelHeight(int nFreq)
{
    CChartPanelSetting* p = GetPanel(nFreq);
    return p != NULL ? p->GetY() : 0;
}

void CKChartModeData::SetPanelHeight(int nFreq, int nY)
{
    CChartPanelSetting* p = GetPanel(nFreq);
    if (p != NULL)
        p->SetY(nY);
}

int CKChartModeData::GetIndicatorHeight(int nFreq, int nIndex)
{
    CIndicatorSetting* p = GetIndicator(nFreq, nIndex);
    return p != NULL ? p->GetY() : 0;
}

void CKChartModeData::SetIndicatorHeight(int nFreq, int nIndex, int nY)
{
    CIndicatorSetting* p = GetIndicator(nFreq, nIndex);
    if (p != NULL)
        p->SetY(nY);
}

void CKChartModeData::GetSymbolAndFreq(CString& strSymbol, int& nFreq) const
{
    strSymbol = m_strSymbolID;
    nFreq = m_nFreq;
}

void CKChartModeData::SetWatchList(const CSymbolListRef& ref)
{
    m_watchListID = ref;
}

int CKChartModeData::RegisterWatchList()
{
    return CModeData::RegisterWatchList(m_watchListID);
}

void CKChartModeData::RefreshWatchListName()
{
    SyncWatchList(m_watchListID);
}

void CKChartModeData::SetDefaultMAPeriods(int nFreq, CChartPanelSetting* pPanel)
{
    // Rows 0 and 1 of the table hold zeros, so frequency 1 is turned away here and its panel keeps
    // the periods it has.
    if (pPanel == NULL || nFreq < 2 || nFreq > KCHART_FREQ_COUNT)
        return;
    for (int i = 0; i < 6; ++i)
        pPanel->SetMA(i, kMAPeriods[nFreq][i]);
}

void CKChartModeData::ResetIndicatorParams(int nFreq, int nIndex)
{
    CIndicatorSetting* p = GetIndicator(nFreq, nIndex);
    if (p == NULL)
        return;
    int n1 = 0, n2 = 0, n3 = 0, nFlag = 0;
    CString strText;
    // Parameters remembered for the indicator id win, whatever frequency they came from. The table
    // defaults apply when the set has none.
    if (m_paramSet.GetParams(p->GetID(1), n1, n2, n3, strText, nFlag))
    {
        p->SetParam(0, n1);
        p->SetParam(1, n2);
        p->SetParam(2, n3);
        p->SetTextParam(strText);
    }
    else
        SetDefaultIndicatorParams(nFreq, p);
}

BOOL CKChartModeData::StoreOverlayParams(int nFreq)
{
    const CChartPanelSetting* p = GetPanel(nFreq);
    if (p == NULL)
        return FALSE;
    auto store = [this](int nID, int n1, int n2, int n3) {
        int o1 = 0, o2 = 0, o3 = 0, nFlag = 0;
        CString strText;
        // The text and flag stored under the id are fetched and written back with the new numbers,
        // because SetParams takes them all together.
        m_paramSet.GetParams(nID, o1, o2, o3, strText, nFlag);
        return m_paramSet.SetParams(nID, n1, n2, n3, strText, nFlag);
    };
    BOOL bOK = TRUE;
    // The store call stands before && so that it runs even after an earlier failure. All ids are
    // tried, and one failure makes the final result FALSE.
    for (int i = 0; i < 6; ++i)
        bOK = store(3001 + i, p->GetMA(i), 0, 0) && bOK;
    bOK = store(3008, p->GetMAChannel(0), p->GetMAChannel(1), p->GetMAChannel(2)) && bOK;
    bOK = store(3009, p->GetBBand(0), p->GetBBand(1), p->GetBBand(2)) && bOK;
    return store(3010, p->GetSAR(0), p->GetSAR(1), p->GetSAR(2)) && bOK;
}

void CKChartModeData::SetDefaultIndicatorParams(int nFreq, CIndicatorSetting* pEntry)
{
    if (pEntry == NULL)
        return;
    // Row 0 stands in for an invalid frequency, so the lookup never leaves the table.
    const FreqIndicatorDefaults& d = kFreqDefaults[IsFreq(nFreq) ? nFreq : 0];
    pEntry->SetTextParam(CString());
    // The parameters start at 2, 2, 2 and each case overwrites just the slots it needs. At
    // frequency 2, id 1002 ends with 90, 2, 2 and id 1004 with 18, 32, 12. An id without a case
    // keeps 2, 2, 2.
    int p[3] = {2, 2, 2};
    const int nID = pEntry->GetID(1);
    switch (nID)
    {
    case 24: case 25: case 1010: case 1011:
        p[0] = 10;
        break;
    case 37:
        p[0] = p[1] = 0;
        pEntry->SetTextParam("TSE.TW");
        break;
    case 38: case 39: case 40:
        p[0] = p[1] = 0;
        pEntry->SetTextParam(GetInfoName(nID == 38 ? 8 : nID == 39 ? 10 : 11));
        break;
    case 1001:
        p[0] = 6;
        p[1] = 12;
        break;
    case 1002:
        p[0] = d.nKD;
        break;
    case 1003:
        p[0] = 9;
        break;
    case 1004:
        p[0] = d.nMACD[0];
        p[1] = d.nMACD[1];
        p[2] = d.nMACD[2];
        break;
    case 1005: case 1006: case 2005:
        p[0] = 26;
        break;
    case 1007:
        p[0] = 5;
        p[1] = 10;
        p[2] = 20;
        break;
    case 1008:
        p[0] = 3;
        p[1] = 6;
        break;
    case 1009:
        p[0] = 5;
        p[1] = 10;
        break;
    case 1012:
        p[0] = 14;
        p[1] = 28;
        p[2] = 42;
        break;
    case 1013: case 1014: case 1016:
        p[0] = 14;
        break;
    case 1015:
        p[0] = 12;
        p[1] = 24;
        break;
    case 1020:
        p[0] = 3;
        break;
    case 2001:
        p[0] = d.nVolume[0];
        p[1] = d.nVolume[1];
        break;
    default:
        break;
    }
    for (int i = 0; i < 3; ++i)
        pEntry->SetParam(i, p[i]);
}

void CKChartModeData::StoreParams(int nFreq)
{
    if (!IsFreq(nFreq))
        return;
    const CChartPanelSetting& panel = m_panels[nFreq - 1];
    // Just the overlays that are switched on are stored, so the remembered values of a hidden one
    // survive. StoreOverlayParams, in contrast, stores them whether shown or not.
    for (int i = 0; i < 6; ++i)
        if (panel.GetShowMA(i))
            m_paramSet.SetParams(3001 + i, panel.GetMA(i), 0, 0, "", 0);
    if (panel.GetShowMAChannel())
        m_paramSet.SetParams(3008, panel.GetMAChannel(0), panel.GetMAChannel(1), panel.GetMAChannel(2), "", 0);
    if (panel.GetShowBBand())
        m_paramSet.SetParams(3009, panel.GetBBand(0), panel.GetBBand(1), panel.GetBBand(2), "", 0);
    if (panel.GetShowSAR())
        m_paramSet.SetParams(3010, panel.GetSAR(0), panel.GetSAR(1), panel.GetSAR(2), "", 0);
    // Hidden entries first, so that a shown entry of the same id is the one kept.
    for (int nShown = 0; nShown <= 1; ++nShown)
        for (int i = KCHART_NEWS_ENTRY - 1; i >= 0; --i)
        {
            const CIndicatorSetting& e = m_entries[nFreq - 1][i];
            // Each pass handles one visibility. Because i counts down, the lowest index is written
            // last: if entries 1 and 4 are both shown with the same id, the parameters of entry 1
            // remain.
            if ((e.GetStoredSubChart() != 0) != (nShown != 0))
                continue;
            m_paramSet.SetParams(e.GetID(1), e.GetParam(0), e.GetParam(1), e.GetParam(2), e.GetTextParam(),
                                 e.GetLabelShowType());
        }
}

void CKChartModeData::StoreCurrentParams()
{
    StoreParams(m_nFreq);
}

void CKChartModeData::MaximizeItem(int nFreq, int b, int nIndex)
{
    if (!IsFreq(nFreq))
        return;
    CChartPanelSetting& panel = m_panels[nFreq - 1];
    CIndicatorSetting* pEntries = m_entries[nFreq - 1];
    // The arguments choose the target: b of -1 with a valid nIndex enlarges that indicator, and
    // another b with nIndex of -1 enlarges the main panel. Other pairs change nothing. In both
    // cases one item is maximized and all the rest are hidden, which keeps the layout states
    // consistent.
    if (b == -1 && nIndex >= 0 && nIndex < KCHART_ENTRY_COUNT)
    {
        panel.SetLayoutState(KCHART_LAYOUT_HIDDEN);
        for (int i = 0; i < KCHART_ENTRY_COUNT; ++i)
            pEntries[i].SetLayoutState(i == nIndex ? KCHART_LAYOUT_MAXIMIZED : KCHART_LAYOUT_HIDDEN);
    }
    else if (b != -1 && nIndex == -1)
    {
        panel.SetLayoutState(KCHART_LAYOUT_MAXIMIZED);
        for (int i = 0; i < KCHART_ENTRY_COUNT; ++i)
            pEntries[i].SetLayoutState(KCHART_LAYOUT_HIDDEN);
    }
}

void CKChartModeData::RestoreLayout(int nFreq)
{
    if (!IsFreq(nFreq))
        return;
    // Panel and entries go back together, since a single one left in another state would make
    // IsLayoutMaximized return TRUE.
    m_panels[nFreq - 1].SetLayoutState(KCHART_LAYOUT_NORMAL);
    for (int i = 0; i < KCHART_ENTRY_COUNT; ++i)
        m_entries[nFreq - 1][i].SetLayoutState(KCHART_LAYOUT_NORMAL);
}

BOOL CKChartModeData::IsLayoutMaximized(int nFreq)
{
    if (!IsFreq(nFreq))
        return FALSE;
    // Hidden counts as well as maximized, because MaximizeItem hides the panel when it enlarges an
    // indicator.
    if (m_panels[nFreq - 1].GetLayoutState() != KCHART_LAYOUT_NORMAL)
        return TRUE;
    for (int i = 0; i < KCHART_ENTRY_COUNT; ++i)
        if (m_entries[nFreq - 1][i].GetLayoutState() != KCHART_LAYOUT_NORMAL)
            return TRUE;
    return FALSE;
}
