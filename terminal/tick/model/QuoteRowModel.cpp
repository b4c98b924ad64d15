/*
 * Turns stock fields into display cells and keeps them as rows for a quote grid. A build fixes the
 * field list, maps fields to cell positions and list indexes to rows, then formats the cells;
 * later updates reformat one row and flag the cells that differ. Updates widen the change and
 * ratio extremes, and a full recompute, which a build does not run, can narrow them again. The
 * model owns its rows and deletes them on a rebuild.
 */
#include "QuoteRowModel.h"

#include <algorithm>
#include <cmath>

#include "ColumnTitle.h"
#include "QuoteDataMgr.h"
#include "StockList.h"
#include "TickBARowList.h"
#include "ValueFormat.h"
#include "ovStock.h"

namespace
{
const INT32 kNoValue = QUOTECELL_NOVALUE;

// Without a quote manager the answer stays FALSE, so the fields that depend on it are held back.
BOOL IsAuthorised(const IStockFields* pFields)
{
    BOOL bAuthorised = FALSE;
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    if (pMgr != NULL)
        pMgr->GetSymbolExchAuth(pFields->GetSymbolID(), &bAuthorised);
    return bAuthorised;
}

BOOL IsOneOf(int n, std::initializer_list<int> values)
{
    for (int v : values)
        if (n == v)
            return TRUE;
    return FALSE;
}

BOOL IsVolumeField(int nField)
{
    return IsOneOf(nField, {13, 14, 15, 40, 41, 42, 43, 51, 52, 61, 62, 63, 64, 65, 97, 98});
}

BOOL IsDepthSizeField(int nField)
{
    return (nField >= 22 && nField <= 26) || (nField >= 32 && nField <= 36);
}

// Fields that keep their text over a reset of the values.
BOOL KeepsTextOnReset(int nField)
{
    return IsOneOf(nField, {1, 2, 81, 129, 130, 131, 134, 135, 136});
}

// Fields whose change is not highlighted.
BOOL IsQuietField(int nField)
{
    return IsOneOf(nField, {1, 2, 47, 80, 81, 126, 134, 161});
}

// The value and text of a field as the stock library gives them.
INT32 FieldText(const IStockFields* pFields, int nField, CString& strText, int nOption = 0)
{
    pFields->GetFieldString(nField, strText, nOption);
    return pFields->GetField(nField);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// CQuoteRow

INT32 CQuoteRow::GetValueRatio(const IQuoteStock* pStock, const CQuoteRelated& related, CString& strText) const
{
    // Set first so that the early returns below leave a readable text.
    strText = "--";
    double dValue = 0;
    if (pStock == NULL || related.pList == NULL || related.pMap == NULL || m_arrRelated.GetSize() == 0 ||
        !pStock->Fields()->GetStockValue(dValue) || !(dValue > 0))
        return kNoValue;
    const int nCount = related.pList->GetCount();
    double dSum = 0;
    INT32 nLot = kNoValue;
    // Sums the positive volumes of the related stocks. One that cannot be resolved through map and
    // list voids the whole ratio, while one without a volume is just left out. nLot ends up as
    // field 128 of the last related stock.
    for (INT_PTR i = 0; i < m_arrRelated.GetSize(); ++i)
    {
        void* pIndex = NULL;
        if (!related.pMap->Lookup(m_arrRelated[i], pIndex))
            return kNoValue;
        const INT_PTR nIndex = (INT_PTR)pIndex;
        if (nIndex < 0 || nIndex >= nCount)
            return kNoValue;
        const IQuoteStock* pRelated = related.pList->GetStock((int)nIndex);
        if (pRelated == NULL)
            return kNoValue;
        const INT32 nVolume = pRelated->Fields()->GetField(52);
        if (nVolume != kNoValue && nVolume > 0)
            dSum += nVolume;
        nLot = pRelated->Fields()->GetField(128);
    }
    if (dSum < 1)
        return kNoValue;
    double dDivisor;
    switch (pStock->Fields()->GetSymbolType())
    {
    case 3:
    case 4:
        dDivisor = dSum;
        break;
    case 16:
        if (nLot == kNoValue)
            return kNoValue;
        dDivisor = dSum * (nLot == 0 ? 1 : nLot);
        break;
    default:
        dDivisor = dSum * 10000.0;
        break;
    }
    // Held as an integer and shown with four decimals at a ten-thousandth: for type 3, a value of
    // 250 and a sum of 1000 give 0.25, stored as 250000 and shown as 25.0000.
    const double dRatio = std::trunc(dValue / dDivisor * 1000000.0);
    // A ratio beyond the 32-bit range has no cell value.
    if (!(dRatio > -2147483647.0 && dRatio < 2147483647.0))
        return kNoValue;
    const INT32 nRatio = (INT32)dRatio;
    strText.Format("%.4f", nRatio * 0.0001);
    return nRatio;
}

// Text and value are filled separately, so a cell can show a text with a value of 0, or carry no
// value at all. The cell's previous content is overwritten, including its changed flag.
void CQuoteRow::FormatCell(const IQuoteStock* pStock, int nField, CQuoteCell& cell, INT32 nChangeTime,
                           const CQuoteRelated& related) const
{
    if (pStock == NULL)
    {
        // A row without a stock gets field -1, so the checks for particular fields in Update and
        // ResetValues do not match it.
        cell.m_nValue = -1;
        cell.m_nField = -1;
        cell.m_strText = "--";
        cell.m_nState = -1;
        cell.m_nField5 = -1;
        cell.m_nChangeTime = nChangeTime;
        cell.m_bChanged = FALSE;
        return;
    }
    const IStockFields* pFields = pStock->Fields();
    CString strText;
    INT32 nValue = kNoValue;
    int nShown = nField;
    const int nType = pFields->GetSymbolType();
    if (IsVolumeField(nField))
    {
        nValue = FieldText(pFields, nField, strText);
        FormatStockVolumeField(pFields, strText, nValue, nField);
    }
    else if (IsDepthSizeField(nField) || nField == 101 || nField == 102)
    {
        // 101 and 102 borrow the data of 22 and 32, and the cell keeps the borrowed number. Update
        // and ResetValues therefore see 22 or 32, while column lookups still go by 101 or 102.
        nShown = nField == 101 ? 22 : nField == 102 ? 32 : nField;
        nValue = FieldText(pFields, nShown, strText);
        if (nValue != kNoValue)
            FormatStockVolumeField(pFields, strText, nValue, nShown);
    }
    else if (nField == 72 || nField == 74)
    {
        nValue = FieldText(pFields, nField, strText);
        // For other symbol types the text from the stock library stands.
        if (nValue != kNoValue && IsOneOf(nType, {2, 3, 4, 16}))
            FormatStockVolumeField(pFields, strText, nValue, nField);
    }
    else if (nField == 78)
        nValue = FieldText(pFields, 78, strText, 1);
    else if (nField == 79)
        nValue = FieldText(pFields, 79, strText, 2);
    else if (nField == 80)
    {
        const INT32 nTime = pFields->GetField(47);
        // Under these conditions the cell stays empty and without a value.
        if (!((nType == 15 && pFields->GetSubType() != 1) || nType == 18 || nTime == kNoValue || nTime < 1))
            nValue = FieldText(pFields, 80, strText);
    }
    else if (nField == 81)
    {
        // Only the text counts for the currency: its value stays 0 while it is shown.
        if (IsAuthorised(pFields))
        {
            strText = pStock->GetCurrency();
            nValue = 0;
        }
    }
    else if (nField == 129 || nField == 130)
    {
        if (IsAuthorised(pFields))
            nValue = FieldText(pFields, nField, strText);
        else
            strText = "--";
    }
    else if (nField == 134 || nField == 135)
    {
        if (IsAuthorised(pFields))
        {
            pFields->GetFieldString(nField, strText, 0);
            // An empty text counts as no value; the 0 merely marks the cell as filled.
            nValue = strText.IsEmpty() ? kNoValue : 0;
        }
    }
    else if (nField == 158)
    {
        strText = "--";
        double dValue = 0;
        if (pFields->GetStockValue(dValue))
        {
            if (IsOneOf(nType, {2, 3, 4, 11, 15}))
                FormatStockVolumeField(pFields, strText, std::trunc(dValue), 52);
            else
                FormatShortNumber(dValue, strText);
            nValue = 0;
        }
    }
    else if (nField == 159 || nField == 160)
        nValue = GetValueRatio(pStock, related, strText);
    else if (nField == 161)
        nValue = FieldText(pFields, 79, strText);
    else if (nField == 163)
    {
        nValue = FieldText(pFields, 163, strText);
        if (nValue != kNoValue)
        {
            // A lot size of 0 or none is taken as 1 before it reaches the formatter.
            int nLot = pFields->GetField(128);
            if (nLot == kNoValue || nLot == 0)
                nLot = 1;
            FormatVolumeField(pFields->GetSymbolID(), nType, pFields->GetSubType(), strText, nValue, 163, nValue, nLot);
        }
    }
    else
        nValue = FieldText(pFields, nField, strText);

    // An empty text for field 2 is replaced by that of field 1; the value remains that of field 2.
    if (nField == 2 && strText.IsEmpty())
        pFields->GetFieldString(1, strText, 0);
    cell.m_nValue = nValue;
    cell.m_nField = nShown;
    cell.m_strText = strText;
    cell.m_nChangeTime = nChangeTime;
    cell.m_bChanged = FALSE;
    // Both are kept for Update, which compares them for fields where the cells otherwise count as
    // equal.
    cell.m_nState = pFields->GetField(12);
    cell.m_nField5 = pFields->GetField(5);
}

// The adapters live on the stack for this one call, so nothing may hold on to them afterwards.
void CQuoteRow::FormatCell(CStockKey* pStock, int nField, CQuoteCell& cell, INT32 nChangeTime,
                           CStockList* pRelatedList, const CMapStringToPtr* pRelatedMap) const
{
    CQuoteStockKey stock(pStock);
    CStockListQuoteSource list(pRelatedList);
    CQuoteRelated related;
    related.pList = pRelatedList != NULL ? &list : NULL;
    related.pMap = pRelatedMap;
    FormatCell(pStock != NULL ? &stock : NULL, nField, cell, nChangeTime, related);
}

// Reformats the cells and replaces those that differ, returning whether any did. An unchanged cell
// is left as it was, with its old time and changed flag; SetRowChanged is the way to clear the
// flags.
BOOL CQuoteRow::Update(const IQuoteStock* pStock, const std::vector<int>& fields, INT32 nTime,
                       CTickBARowList* pCache, BOOL bNewTrade, const CQuoteRelated& related)
{
    BOOL bAny = FALSE;
    // The shorter length bounds the loop, so neither the field list nor the row is overrun.
    const size_t nCells = std::min(fields.size(), m_cells.size());
    for (size_t i = 0; i < nCells; ++i)
    {
        CQuoteCell& old = m_cells[i];
        CQuoteCell cell;
        FormatCell(pStock, fields[i], cell, nTime, related);
        BOOL bChanged = cell != old;
        // Some fields count as changed although the cells compare equal: 48 on a new trade or a
        // different field 5, 103 of type 17 on a new trade, and 49 and 50 when the state differs.
        if (!bChanged)
        {
            const int nField = cell.m_nField;
            const int nType = pStock != NULL ? pStock->Fields()->GetSymbolType() : 0;
            if (nField == 48)
                bChanged = bNewTrade || cell.m_nField5 != old.m_nField5;
            else if (nField == 103 && nType == 17)
                bChanged = bNewTrade;
            else if (nField == 49 || nField == 50)
                bChanged = cell.m_nState != old.m_nState;
        }
        if (!bChanged)
            continue;
        cell.m_bChanged = TRUE;
        // A value that replaces -- is stored as changed but not shown as a change.
        cell.m_bShowChange = old.m_strText != "--" && !IsQuietField(cell.m_nField);
        if (pCache != NULL)
            pCache->Widen(cell.m_nField, cell.m_strText);
        old = cell;
        bAny = TRUE;
    }
    return bAny;
}

// ---------------------------------------------------------------------------------------------
// CQuoteRowModel

CQuoteRowModel::CQuoteRowModel() {}

CQuoteRowModel::~CQuoteRowModel()
{
    RemoveAll();
}

// Pointers obtained from FindRow or FindCell are invalid after this.
void CQuoteRowModel::RemoveAll()
{
    for (CQuoteRow* pRow : m_rows)
        delete pRow;
    m_rows.clear();
    m_rowMap.clear();
}

// Repeated fields are dropped at their second appearance: 1, 5, 5, 9 becomes 1, 5, 9 with 9 at
// cell 2. List and map must stay in step, since cell i of a row is formatted from m_fields[i].
void CQuoteRowModel::SetFields(const std::vector<int>& fields)
{
    m_fields.clear();
    m_columnMap.clear();
    for (int nField : fields)
    {
        if (m_columnMap.count(nField) != 0)
            continue;
        m_columnMap[nField] = (int)m_fields.size();
        m_fields.push_back(nField);
    }
}

// Needs m_fields to be set and makes one row per entry of arrIndexes. Without a source or stock
// the row holds placeholders, so positions still match arrIndexes. An index listed twice gets two
// rows, of which FindRow reaches the later.
void CQuoteRowModel::BuildRows(IQuoteStockSource* pSource, const CDWordArray& arrIndexes)
{
    RemoveAll();
    for (INT_PTR i = 0; i < arrIndexes.GetSize(); ++i)
        m_rowMap[(int)arrIndexes[i]] = (int)i;
    // Holds the source while the rows are read from it; the Release at the end is its counterpart.
    if (pSource != NULL)
        pSource->AddRef();
    m_rows.reserve(arrIndexes.GetSize());
    for (INT_PTR i = 0; i < arrIndexes.GetSize(); ++i)
    {
        const int nIndex = (int)arrIndexes[i];
        const IQuoteStock* pStock = pSource != NULL ? pSource->GetStock(nIndex) : NULL;
        // The related IDs must be in the row before its cells are formatted, because GetValueRatio
        // reads them.
        CQuoteRow* pRow = new CQuoteRow;
        if (pStock != NULL)
            pStock->GetRelatedIDs(pRow->m_arrRelated);
        pRow->m_cells.resize(m_fields.size());
        for (size_t c = 0; c < m_fields.size(); ++c)
            pRow->FormatCell(pStock, m_fields[c], pRow->m_cells[c], 0, m_related);
        pRow->m_nListIndex = nIndex;
        m_rows.push_back(pRow);
    }
    if (pSource != NULL)
        pSource->Release();
}

// Takes the fields line by line, skipping IDs of 0 or less. SetFields has to come before
// BuildRows, which sizes the rows by it.
void CQuoteRowModel::Build(IQuoteStockSource* pSource, const CColumnTitle* pTitle, const CDWordArray& arrIndexes)
{
    std::vector<int> fields;
    if (pTitle != NULL)
    {
        const int nLines = pTitle->GetLineCount();
        const int nColumns = pTitle->GetColumnCount();
        for (int l = 0; l < nLines; ++l)
            for (int c = 0; c < nColumns; ++c)
            {
                const int nField = pTitle->GetFieldID(l, c);
                if (nField > 0)
                    fields.push_back(nField);
            }
    }
    SetFields(fields);
    BuildRows(pSource, arrIndexes);
}

void CQuoteRowModel::BuildFromFields(IQuoteStockSource* pSource, const int* pFields, int nCount,
                                     const CDWordArray& arrIndexes)
{
    // Cell i shows fields[i].
    m_fields.assign(pFields, pFields + (pFields != NULL && nCount > 0 ? nCount : 0));
    BuildRows(pSource, arrIndexes);
    // Repeated fields stay in the list here, so cells keep the caller's positions, and emplace
    // ignores later repeats. Fields 5, 9, 5 give three cells, and lookups of 5 lead to cell 0.
    m_columnMap.clear();
    for (size_t i = 0; i < m_fields.size(); ++i)
        m_columnMap.emplace(m_fields[i], (int)i);
}

// The adapter ends with this call, which works because BuildRows does not store the source.
void CQuoteRowModel::Build(CStockList* pList, const CColumnTitle* pTitle, const CDWordArray& arrIndexes)
{
    CStockListQuoteSource source(pList);
    Build(pList != NULL ? &source : NULL, pTitle, arrIndexes);
}

void CQuoteRowModel::BuildFromFields(CStockList* pList, const int* pFields, int nCount, const CDWordArray& arrIndexes)
{
    CStockListQuoteSource source(pList);
    BuildFromFields(pList != NULL ? &source : NULL, pFields, nCount, arrIndexes);
}

// Call this before a build, since BuildRows formats ratio cells through m_related. With a NULL
// list GetValueRatio gives no value.
void CQuoteRowModel::SetRelatedList(CStockList* pList)
{
    m_relatedList.SetList(pList);
    m_related.pList = pList != NULL ? &m_relatedList : NULL;
}

// BuildRows fills the map before the rows, so a mapped position may not have its row yet; the size
// test covers that.
CQuoteRow* CQuoteRowModel::FindRow(int nRowID) const
{
    const auto it = m_rowMap.find(nRowID);
    return it != m_rowMap.end() && it->second < (int)m_rows.size() ? m_rows[it->second] : NULL;
}

int CQuoteRowModel::GetCellIndex(int nField) const
{
    const auto it = m_columnMap.find(nField);
    return it != m_columnMap.end() ? it->second : -1;
}

// NULL stands for no row, no such column or a row too short for it; the getters below turn it into
// kNoValue.
const CQuoteCell* CQuoteRowModel::FindCell(const CQuoteRow* pRow, int nField) const
{
    const int nCell = pRow != NULL ? GetCellIndex(nField) : -1;
    return nCell >= 0 && nCell < (int)pRow->m_cells.size() ? &pRow->m_cells[nCell] : NULL;
}

// nRowID is the list index given at the build, not the row position. The extremes are fed even
// when no cell changed, and the result tells about the cells alone.
BOOL CQuoteRowModel::UpdateRow(const IQuoteStock* pStock, int nRowID, CTickBARowList* pCache, BOOL bNewTrade)
{
    CQuoteRow* pRow = FindRow(nRowID);
    if (pRow == NULL)
        return FALSE;
    const BOOL bChanged =
        pRow->Update(pStock, m_fields, (INT32)CTime::GetCurrentTime().GetTime(), pCache, bNewTrade, m_related);
    UpdateChangeExtremes(pStock);
    if (m_related.pList != NULL && m_related.pMap != NULL)
        UpdateValueRatioMax(pStock, nRowID);
    return bChanged;
}

BOOL CQuoteRowModel::UpdateRow(CStockKey* pStock, int nRowID, CTickBARowList* pCache, BOOL bNewTrade)
{
    CQuoteStockKey stock(pStock);
    return UpdateRow(pStock != NULL ? &stock : NULL, nRowID, pCache, bNewTrade);
}

// strText is left as it was when there is no such cell.
INT32 CQuoteRowModel::GetCellText(int nRowID, int nField, CString& strText) const
{
    const CQuoteCell* pCell = FindCell(FindRow(nRowID), nField);
    if (pCell == NULL)
        return kNoValue;
    strText = pCell->m_strText;
    return pCell->m_nValue;
}

// Goes by the row's position in the build order, where GetCellText goes by list index.
INT32 CQuoteRowModel::GetCellTextAt(int nRowPos, int nField, CString& strText) const
{
    if (nRowPos < 0 || nRowPos >= (int)m_rows.size())
        return kNoValue;
    const CQuoteCell* pCell = FindCell(m_rows[nRowPos], nField);
    if (pCell == NULL)
        return kNoValue;
    strText = pCell->m_strText;
    return pCell->m_nValue;
}

// Besides TRUE and FALSE this can give kNoValue for a cell that does not exist, so compare with
// that before using the result as a flag.
INT32 CQuoteRowModel::IsCellChanged(int nRowID, int nField) const
{
    const CQuoteCell* pCell = FindCell(FindRow(nRowID), nField);
    return pCell != NULL ? pCell->m_bChanged : kNoValue;
}

INT32 CQuoteRowModel::GetShowChange(int nRowID, int nField) const
{
    const CQuoteCell* pCell = FindCell(FindRow(nRowID), nField);
    return pCell != NULL ? pCell->m_bShowChange : kNoValue;
}

// Sets the changed flag alone; m_bShowChange keeps its value.
void CQuoteRowModel::SetRowChanged(int nRowID, BOOL bChanged)
{
    CQuoteRow* pRow = FindRow(nRowID);
    if (pRow != NULL)
        for (CQuoteCell& cell : pRow->m_cells)
            cell.m_bChanged = bChanged;
}

void CQuoteRowModel::GetRelatedIds(int nRowPos, CStringArray& arrIDs) const
{
    arrIDs.RemoveAll();
    if (nRowPos >= 0 && nRowPos < (int)m_rows.size())
        arrIDs.Copy(m_rows[nRowPos]->m_arrRelated);
}

int CQuoteRowModel::GetListIndex(int nRowPos) const
{
    return nRowPos >= 0 && nRowPos < (int)m_rows.size() ? m_rows[nRowPos]->m_nListIndex : -1;
}

// With -- in place, the next Update stores fresh values without showing them as changes. The
// extremes are not reset here.
void CQuoteRowModel::ResetValues()
{
    for (CQuoteRow* pRow : m_rows)
        for (CQuoteCell& cell : pRow->m_cells)
            if (!KeepsTextOnReset(cell.m_nField))
            {
                cell.m_strText = "--";
                cell.m_nValue = kNoValue;
            }
}

namespace
{
// Both start from 0, so the maximum is never negative and the minimum never positive: 3 and 8 give
// 8 and 0. A column that is not in the grid gives 0 for both.
void Extremes(const std::vector<CQuoteRow*>& rows, int nCell, INT32& nMax, INT32& nMin)
{
    nMax = nMin = 0;
    if (nCell < 0)
        return;
    for (const CQuoteRow* pRow : rows)
    {
        if (nCell >= (int)pRow->m_cells.size())
            continue;
        const INT32 v = pRow->m_cells[nCell].m_nValue;
        if (v == kNoValue)
            continue;
        nMax = std::max(nMax, v);
        nMin = std::min(nMin, v);
    }
}
} // namespace

// Rescans the rows, so the range can also shrink. Run it after a build, which leaves the extremes
// alone.
void CQuoteRowModel::ComputeChangeExtremes()
{
    Extremes(m_rows, GetCellIndex(161), m_nChangeMax, m_nChangeMin);
}

// Reads column 160; a grid with just 159 gets 0 for both, although the two fields show the same
// ratio.
void CQuoteRowModel::ComputeValueRatioExtremes()
{
    Extremes(m_rows, GetCellIndex(160), m_nRatioMax, m_nRatioMin);
}

// Reads field 79 from the stock, which is also the source of the 161 cells, so it works without
// that column. The range widens here but does not narrow.
BOOL CQuoteRowModel::UpdateChangeExtremes(const IQuoteStock* pStock)
{
    if (pStock == NULL)
        return FALSE;
    const INT32 v = pStock->Fields()->GetField(79);
    if (v == kNoValue)
        return FALSE;
    BOOL bMoved = FALSE;
    if (v > m_nChangeMax)
    {
        m_nChangeMax = v;
        bMoved = TRUE;
    }
    if (v < m_nChangeMin)
    {
        m_nChangeMin = v;
        bMoved = TRUE;
    }
    return bMoved;
}

// Recomputes the ratio instead of reading a cell, so no ratio column is needed. The minimum is not
// touched.
BOOL CQuoteRowModel::UpdateValueRatioMax(const IQuoteStock* pStock, int nRowID)
{
    const CQuoteRow* pRow = FindRow(nRowID);
    if (pRow == NULL || pStock == NULL)
        return FALSE;
    CString strText;
    const INT32 v = pRow->GetValueRatio(pStock, m_related, strText);
    if (v == kNoValue || v <= m_nRatioMax)
        return FALSE;
    m_nRatioMax = v;
    return TRUE;
}
