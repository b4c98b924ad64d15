/*
 * Keeps the settings of a mode that shows several charts: a symbol list, a symbol, the columns and
 * rows, and cycling and display options. Save and Load exchange them with a property node under
 * the same names. The range rules are in Validate, not in Load or the parameter parsing, so values
 * from either are in range only once it has run.
 */
#include "MultiChartModeData.h"

#include <stdlib.h>

IMPLEMENT_DYNCREATE(CMultiChartModeData, CModeData)

CMultiChartModeData::CMultiChartModeData()
    : m_nLockSymbol(0), m_nCol(3), m_nRow(3), m_nMark(0), m_nVolChart(0), m_nCycleMode(0), m_nCycleTime(3),
      m_nScreenStart(0), m_nLineWidth(2), m_nShowSymbolID(0)
{
}

void CMultiChartModeData::Validate()
{
    CModeData::Validate();
    RegisterWatchList();
    // A value out of range goes back to the default instead of the nearest limit: 6 columns become
    // 3, not 5, and a cycle time of 200 becomes 3.
    if (m_nCol < 1 || m_nCol > 5)
        m_nCol = 3;
    if (m_nRow < 1 || m_nRow > 5)
        m_nRow = 3;
    if (m_nCycleTime < 3 || m_nCycleTime > 180)
        m_nCycleTime = 3;
}

// The font settings are taken from a source of any mode. The rest needs a source of this class;
// with another one these fields keep their values.
void CMultiChartModeData::CopyFrom(const CModeData& src)
{
    CopyFontSettings(src);
    const CMultiChartModeData* p = dynamic_cast<const CMultiChartModeData*>(&src);
    if (p == NULL)
        return;
    m_listID = p->m_listID;
    m_nLockSymbol = p->m_nLockSymbol;
    m_nCol = p->m_nCol;
    m_nRow = p->m_nRow;
    m_nMark = p->m_nMark;
    m_strMarkID = p->m_strMarkID;
    m_strSymbolID = p->m_strSymbolID;
    m_nVolChart = p->m_nVolChart;
    m_nCycleMode = p->m_nCycleMode;
    m_nCycleTime = p->m_nCycleTime;
    m_nScreenStart = p->m_nScreenStart;
    m_nLineWidth = p->m_nLineWidth;
    m_nShowSymbolID = p->m_nShowSymbolID;
}

void CMultiChartModeData::ApplyListParam(const CString& strParam)
{
    ParseListPart(strParam, m_listID);
}

// Reads the grid from text such as "MC,4,2", which gives 4 columns and 2 rows; "MC,4" leaves the
// rows alone. Anything between "MC" and the first comma is ignored. Text that isn't a number gives
// 0, which Validate turns into 3.
void CMultiChartModeData::ApplyModeParam(const CString& strParam)
{
    if (strParam.GetLength() <= 2 || strParam.Left(2) != "MC")
        return;
    const int nFirst = strParam.Find(',');
    if (nFirst < 0 || nFirst + 1 >= strParam.GetLength())
        return;
    const CString strRest = strParam.Mid(nFirst + 1);
    m_nCol = atoi(strRest);
    const int nNext = strRest.Find(',');
    if (nNext >= 0 && nNext + 1 < strRest.GetLength())
        m_nRow = atoi(strRest.Mid(nNext + 1));
}

BOOL CMultiChartModeData::Save(IPropNode* pNode, int /*nVersion*/)
{
    return Exchange(pNode, [&](CPropIO& io) {
        SaveFonts(io);
        // The list and symbols are written only for initialized data, while the layout options
        // below are written in either case. Load falls back to its defaults for names that are
        // absent.
        if (GetInit())
        {
            io.PutSymbolListRef("ListID", m_listID);
            io.PutString("MarkID", m_strMarkID);
            io.PutString("SymbolID", m_strSymbolID);
        }
        io.PutInt("LockSymbol", m_nLockSymbol);
        io.PutInt("Col", m_nCol);
        io.PutInt("Row", m_nRow);
        io.PutInt("Mark", m_nMark);
        io.PutInt("VolChart", m_nVolChart);
        io.PutInt("CycleMode", m_nCycleMode);
        io.PutInt("CycleTime", m_nCycleTime);
        io.PutInt("ScreenStart", m_nScreenStart);
        io.PutInt("LineWidth", m_nLineWidth);
        io.PutInt("ShowSymbolID", m_nShowSymbolID);
    });
}

BOOL CMultiChartModeData::Load(IPropNode* pNode, int /*nVersion*/)
{
    return Exchange(pNode, [&](CPropIO& io) {
        LoadFonts(io);
        io.GetSymbolListRefDef("ListID", m_listID, CSymbolListRef());
        io.GetStringDef("MarkID", m_strMarkID, "");
        io.GetStringDef("SymbolID", m_strSymbolID, "");
        // The fallbacks from here on repeat the constructor's values, so a change to one belongs
        // in both.
        io.GetIntDef("LockSymbol", m_nLockSymbol, 0);
        io.GetIntDef("Col", m_nCol, 3);
        io.GetIntDef("Row", m_nRow, 3);
        io.GetIntDef("Mark", m_nMark, 0);
        io.GetIntDef("VolChart", m_nVolChart, 0);
        io.GetIntDef("CycleMode", m_nCycleMode, 0);
        io.GetIntDef("CycleTime", m_nCycleTime, 3);
        io.GetIntDef("ScreenStart", m_nScreenStart, 0);
        io.GetIntDef("LineWidth", m_nLineWidth, 2);
        io.GetIntDef("ShowSymbolID", m_nShowSymbolID, 0);
    });
}

CSymbolListRef* CMultiChartModeData::GetWatchList()
{
    return CheckedWatchList(m_listID);
}

BOOL CMultiChartModeData::GetActiveSymbol(CString& strSymbol)
{
    return CopyIfSet(m_strSymbolID, strSymbol);
}

BOOL CMultiChartModeData::SetActiveSymbol(const CString& strSymbol, BOOL bAcceptUnknown, BOOL bKeepIfKnown)
{
    return StoreListSymbol(m_strSymbolID, strSymbol, bAcceptUnknown, bKeepIfKnown);
}

// The stored symbol decides the answer; the offered one plays no part.
BOOL CMultiChartModeData::CanTakeSymbol(const CString& /*strSymbol*/)
{
    return IsKnownSymbol(m_strSymbolID);
}
