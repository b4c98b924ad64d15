/*
 * Holds the settings of a pane mode that shows a chart, a table or both for one symbol, with the
 * chart IDs and columns to display. Load fills older or partial nodes with defaults, Validate then
 * repairs values out of range, and GetActiveChartIDs decides which of the three ID arrays counts.
 * CanTakeSymbol asks the symbol groups, through the base class's walk, whether a symbol suits this
 * mode.
 */
#include "BidAskModeData.h"

#include "TSModeData.h"
#include "Utility.h"

IMPLEMENT_DYNCREATE(CBidAskModeData, CModeData)

namespace {
const int s_allCharts[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
const int s_allColumns[CBidAskModeData::kShowColCount] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
const int kBidAskGroupKind = 4;
} // namespace

CBidAskModeData::CBidAskModeData()
    : m_nShowTitle(1), m_nTopSize(1), m_nDownSize(1), m_strID("TSE.TW"), m_nShowChart(1), m_nShowTab(1),
      m_nShowTable(1), m_nFreq(5), m_nType(5), m_nDataMode(1), m_nRotate(0), m_nCycleTime(5), m_nLineWidth(2)
{
    memcpy(m_nShowCol, s_allColumns, sizeof(m_nShowCol));
    // The full set of chart IDs is filled once here and serves as the fallback in Load and
    // GetActiveChartIDs; it is neither saved nor copied.
    FillUIntArray(m_arrAllCharts, s_allCharts, _countof(s_allCharts));
}

void CBidAskModeData::Validate()
{
    // At least one part must stay visible, so with chart and table both off the table is switched
    // back on.
    if (m_nShowChart == 0 && m_nShowTable == 0)
        m_nShowTable = 1;
    // The frequency may be 1 or 5 and the type 1 to 10; other values become 5, so a type of 0 or
    // 11 ends as 5.
    if (m_nFreq != 1 && m_nFreq != 5)
        m_nFreq = 5;
    if (m_nType < 1 || m_nType > 10)
        m_nType = 5;
    CModeData::Validate();
}

void CBidAskModeData::CopyFrom(const CModeData& src)
{
    CopyFontSettings(src);
    const CBidAskModeData* p = dynamic_cast<const CBidAskModeData*>(&src);
    if (p == NULL)
        return;
    m_nShowTitle = p->m_nShowTitle;
    m_nTopSize = p->m_nTopSize;
    m_nDownSize = p->m_nDownSize;
    m_strID = p->m_strID;
    m_nShowChart = p->m_nShowChart;
    m_nShowTab = p->m_nShowTab;
    m_nShowTable = p->m_nShowTable;
    m_nFreq = p->m_nFreq;
    m_nType = p->m_nType;
    m_nDataMode = p->m_nDataMode;
    m_nRotate = p->m_nRotate;
    m_nCycleTime = p->m_nCycleTime;
    m_nLineWidth = p->m_nLineWidth;
    memcpy(m_nShowCol, p->m_nShowCol, sizeof(m_nShowCol));
    m_arrChartID.Copy(p->m_arrChartID);
    m_arrSelectChartID.Copy(p->m_arrSelectChartID);
}

BOOL CBidAskModeData::Save(IPropNode* pNode, int /*nVersion*/)
{
    return Exchange(pNode, [&](CPropIO& io) {
        SaveFonts(io);
        io.PutInt("ShowTitle", m_nShowTitle);
        io.PutInt("TopSize", m_nTopSize);
        io.PutInt("DownSize", m_nDownSize);
        io.PutString("ID", m_strID);
        io.PutInt("ShowChart", m_nShowChart);
        io.PutInt("ShowTab", m_nShowTab);
        io.PutInt("ShowTable", m_nShowTable);
        io.PutInt("Freq", m_nFreq);
        io.PutInt("Type", m_nType);
        io.PutInt("Rotate", m_nRotate);
        io.PutInt("CycleTime", m_nCycleTime);
        io.PutInt("LineWidth", m_nLineWidth);
        io.PutInt("DataMode", m_nDataMode);
        io.PutUIntArray("ChartID", m_arrChartID);
        io.PutUIntArray("SelectChartID", m_arrSelectChartID);
        io.PutIntList("ShowCol", m_nShowCol, kShowColCount);
    });
}

BOOL CBidAskModeData::Load(IPropNode* pNode, int /*nVersion*/)
{
    return Exchange(pNode, [&](CPropIO& io) {
        LoadFonts(io);
        io.GetInt("ShowTitle", m_nShowTitle);
        io.GetInt("TopSize", m_nTopSize);
        io.GetInt("DownSize", m_nDownSize);
        io.GetString("ID", m_strID);
        io.GetInt("ShowChart", m_nShowChart);
        io.GetInt("ShowTab", m_nShowTab);
        io.GetInt("ShowTable", m_nShowTable);
        io.GetInt("Freq", m_nFreq);
        io.GetInt("Type", m_nType);
        io.GetIntDef("Rotate", m_nRotate, 0);
        io.GetIntDef("CycleTime", m_nCycleTime, 5);
        io.GetIntDef("LineWidth", m_nLineWidth, 2);
        io.GetIntDef("DataMode", m_nDataMode, 1);
        io.GetUIntArrayDef("ChartID", m_arrChartID, m_arrAllCharts);
        io.GetUIntArrayDef("SelectChartID", m_arrSelectChartID, m_arrAllCharts);
        io.GetIntListDef("ShowCol", m_nShowCol, kShowColCount, s_allColumns);
    });
}

// A symbol is accepted when it equals the last ID of some subgroup's comma-separated list. For the
// list "A,B, C" that is "C", as the blank is trimmed; a list without a comma is compared whole.
BOOL CBidAskModeData::CanTakeSymbol(const CString& strSymbol)
{
    if (strSymbol.IsEmpty())
        return FALSE;
    CString strWanted = strSymbol;
    // The callback is a plain function pointer, so the lambda cannot capture and gets the wanted
    // symbol through the context pointer.
    return FindSubGroup(kBidAskGroupKind, [](const CString& strIDs, void* p) -> BOOL {
        if (strIDs.IsEmpty())
            return FALSE;
        const int nLast = strIDs.ReverseFind(',');
        CString strLast = nLast < 0 ? strIDs : strIDs.Mid(nLast + 1);
        strLast.Trim();
        return strLast == *static_cast<CString*>(p);
    }, &strWanted);
}

CUIntArray& CBidAskModeData::GetActiveChartIDs()
{
    // Without chart IDs the selection is ignored and the full set applies; otherwise the selection
    // wins if it has entries. The result refers to a member, so changes made through it alter
    // these settings.
    if (m_arrChartID.GetSize() == 0)
        return m_arrAllCharts;
    return m_arrSelectChartID.GetSize() != 0 ? m_arrSelectChartID : m_arrChartID;
}
