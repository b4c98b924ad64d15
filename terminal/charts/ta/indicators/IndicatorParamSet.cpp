/*
 * Keeps the three numbers, the text and the flag of each indicator id, and falls back on built-in
 * defaults for ids a set has no record of. GetParams looks in the set's own records first and then
 * in g_defaults, which InitIndicatorDefaults copies from the constant range table. SetParams
 * changes or adds a record of the set and leaves the defaults alone. A set owns its records
 * through raw pointers. Detach hands one to the caller and leaves a null slot behind, so code that
 * walks the slots must allow for null.
 */
#include "IndicatorParamSet.h"

#include "Lookups.h"

#include <new>

namespace {

// {default, minimum, maximum} of each parameter, searched from the top.
const IndicatorDefaultRow kRows[] = {
    {3001, {{5, 1, 360}, {0, 0, 0}, {0, 0, 0}}, ""},
    {3002, {{10, 1, 360}, {0, 0, 0}, {0, 0, 0}}, ""},
    {3003, {{20, 1, 360}, {0, 0, 0}, {0, 0, 0}}, ""},
    {3004, {{30, 1, 360}, {0, 0, 0}, {0, 0, 0}}, ""},
    {3005, {{60, 1, 360}, {0, 0, 0}, {0, 0, 0}}, ""},
    {3006, {{240, 1, 360}, {0, 0, 0}, {0, 0, 0}}, ""},
    {3008, {{10, 1, 360}, {3, 1, 50}, {3, 1, 50}}, ""},
    {3009, {{20, 1, 360}, {2, 1, 10}, {2, 1, 10}}, ""},
    // SAR counts in hundredths, hundredths and tenths.
    {3010, {{2, 1, 10}, {2, 1, 10}, {2, 1, 10}}, ""},
    {1001, {{6, 1, 90}, {12, 1, 90}, {0, 0, 0}}, ""},
    {1002, {{9, 2, 90}, {0, 0, 0}, {0, 0, 0}}, ""},
    {1003, {{9, 2, 90}, {0, 0, 0}, {0, 0, 0}}, ""},
    {1004, {{12, 1, 30}, {26, 1, 60}, {9, 1, 20}}, ""},
    {1005, {{26, 2, 90}, {0, 0, 0}, {0, 0, 0}}, ""},
    {1006, {{26, 2, 90}, {0, 0, 0}, {0, 0, 0}}, ""},
    {1007, {{5, 2, 180}, {10, 2, 180}, {20, 2, 180}}, ""},
    {1008, {{3, 2, 45}, {6, 1, 90}, {0, 0, 0}}, ""},
    {1009, {{5, 2, 45}, {10, 1, 90}, {0, 0, 0}}, ""},
    {1010, {{10, 1, 90}, {0, 0, 0}, {0, 0, 0}}, ""},
    {1011, {{10, 1, 90}, {0, 0, 0}, {0, 0, 0}}, ""},
    {1012, {{14, 1, 90}, {28, 1, 90}, {42, 1, 90}}, ""},
    {1013, {{14, 2, 90}, {0, 0, 0}, {0, 0, 0}}, ""},
    {1014, {{14, 2, 90}, {0, 0, 0}, {0, 0, 0}}, ""},
    {1015, {{12, 2, 90}, {24, 2, 90}, {0, 0, 0}}, ""},
    {1016, {{14, 2, 90}, {0, 0, 0}, {0, 0, 0}}, ""},
    {1020, {{3, 1, 10}, {0, 0, 0}, {0, 0, 0}}, ""},
    {2001, {{5, 0, 360}, {10, 0, 360}, {0, 0, 0}}, ""},
    {2005, {{26, 2, 90}, {0, 0, 0}, {0, 0, 0}}, ""},
    {24, {{10, 1, 90}, {0, 0, 0}, {0, 0, 0}}, ""},
    {25, {{10, 1, 90}, {0, 0, 0}, {0, 0, 0}}, ""},
    {37, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, "TSE.TW"},
    {38, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, ""},
    {39, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, ""},
    {40, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, ""},
};
const int kRowCount = (int)(sizeof(kRows) / sizeof(kRows[0]));
// Adding or dropping a row means changing this number too, so a row lost by accident stops the
// build.
static_assert(sizeof(kRows) / sizeof(kRows[0]) == 34, "34 built-in rows");

// The rows as records, filled once from the ranges.
IndicatorParamRecord g_defaults[kRowCount];
bool g_bDefaultsSet = false;

const IndicatorParamRecord* FindDefault(int nID)
{
    // Filling on first use means a lookup works even when InitIndicatorDefaults was not called
    // beforehand.
    if (!g_bDefaultsSet)
        InitIndicatorDefaults();
    // The pointer answered leads into the static array: callers must not delete it, and a later
    // InitIndicatorDefaults rewrites the record in place.
    for (const IndicatorParamRecord& r : g_defaults)
        if (r.nID == nID)
            return &r;
    return nullptr;
}

// Info table whose first entry is the default text of an id; 0 for other ids.
int InfoTableOf(int nID)
{
    // Id 37 carries its text in kRows and so counts as having no table here.
    switch (nID)
    {
    case 38: return 8;
    case 39: return 10;
    case 40: return 11;
    default: return 0;
    }
}

} // namespace

void InitIndicatorDefaults()
{
    // Both arrays share the index i. A second run puts the same defaults back.
    for (int i = 0; i < kRowCount; ++i)
    {
        IndicatorParamRecord& r = g_defaults[i];
        r.nID = kRows[i].nID;
        // Only the defaults are copied, the limits stay in kRows: id 1004 gets 12, 26 and 9.
        r.nP1 = kRows[i].range[0].nDefault;
        r.nP2 = kRows[i].range[1].nDefault;
        r.nP3 = kRows[i].range[2].nDefault;
        r.strText = kRows[i].pszText;
        r.nFlag = 0;
    }
    g_bDefaultsSet = true;
}

int GetIndicatorDefaultCount()
{
    return kRowCount;
}

const IndicatorDefaultRow* GetIndicatorDefaultRow(int nIndex)
{
    // The index is the position in kRows, not an id: 0 is the row of 3001, 33 that of 40, and 34
    // gives null.
    return nIndex >= 0 && nIndex < kRowCount ? &kRows[nIndex] : nullptr;
}

const IndicatorDefaultRow* FindIndicatorDefaultRow(int nID)
{
    // Answers the row with its limits, straight from the constant table, so no prior fill is
    // needed. An id without a row, such as 3007, gives null.
    for (const IndicatorDefaultRow& r : kRows)
        if (r.nID == nID)
            return &r;
    return nullptr;
}

CIndicatorParamSet::CIndicatorParamSet()
{
}

CIndicatorParamSet::CIndicatorParamSet(const CIndicatorParamSet& src)
{
    *this = src;
}

CIndicatorParamSet& CIndicatorParamSet::operator=(const CIndicatorParamSet& src)
{
    // Without this test Clear would delete the very records about to be copied.
    if (&src == this)
        return *this;
    Clear();
    // Slots start as null and keep the source's positions, so a slot emptied by Detach stays empty
    // in the copy.
    m_records.resize(src.m_records.size(), nullptr);
    for (size_t i = 0; i < src.m_records.size(); ++i)
        if (src.m_records[i] != nullptr)
            m_records[i] = new IndicatorParamRecord(*src.m_records[i]);
    return *this;
}

CIndicatorParamSet::~CIndicatorParamSet()
{
    Clear();
}

void CIndicatorParamSet::Clear()
{
    // Deleting null does nothing, so detached slots need no test.
    for (IndicatorParamRecord* p : m_records)
        delete p;
    m_records.clear();
}

IndicatorParamRecord* CIndicatorParamSet::Find(int nID) const
{
    for (IndicatorParamRecord* p : m_records)
        if (p != nullptr && p->nID == nID)
            return p;
    return nullptr;
}

IndicatorParamRecord* CIndicatorParamSet::GetAt(int nIndex) const
{
    // Null means either an index out of range or a slot emptied by Detach.
    return nIndex >= 0 && nIndex < GetSize() ? m_records[nIndex] : nullptr;
}

IndicatorParamRecord* CIndicatorParamSet::Detach(int nID)
{
    // The loop variable is a reference to the slot, so setting it to null changes the vector
    // itself. The slot is kept, which leaves the other indexes unchanged, and the caller now owns
    // the record.
    for (IndicatorParamRecord*& p : m_records)
        if (p != nullptr && p->nID == nID)
        {
            IndicatorParamRecord* pOut = p;
            p = nullptr;
            return pOut;
        }
    return nullptr;
}

BOOL CIndicatorParamSet::GetParams(int nID, int& nP1, int& nP2, int& nP3, CString& strText, int& nFlag) const
{
    const IndicatorParamRecord* p = Find(nID);
    CString strRowText;
    if (p != nullptr)
        strRowText = p->strText;
    else
    {
        // The chart settings give these three per frequency.
        if (nID == 1002 || nID == 1004 || nID == 2001)
            return FALSE;
        p = FindDefault(nID);
        if (p == nullptr)
            return FALSE;
        // For ids 38 to 40 the text is fetched by GetInfoName at each call, while the numbers and
        // the flag still come from the default record.
        const int nTable = InfoTableOf(nID);
        strRowText = nTable != 0 ? GetInfoName(nTable) : p->strText;
    }
    // Outputs are written only after the last failure exit, so on FALSE the caller's variables
    // keep their values.
    nP1 = p->nP1;
    nP2 = p->nP2;
    nP3 = p->nP3;
    strText = strRowText;
    nFlag = p->nFlag;
    return TRUE;
}

BOOL CIndicatorParamSet::SetParams(int nID, int nP1, int nP2, int nP3, LPCSTR pszText, int nFlag)
{
    IndicatorParamRecord* p = Find(nID);
    if (p == nullptr)
    {
        try
        {
            // The unique_ptr holds the record until push_back has succeeded. If the vector cannot
            // grow, the record is freed; after release the set owns it.
            std::unique_ptr<IndicatorParamRecord> pNew(new IndicatorParamRecord);
            pNew->nID = nID;
            m_records.push_back(pNew.get());
            p = pNew.release();
        }
        catch (const std::bad_alloc&)
        {
            return FALSE;
        }
        catch (CException* e)
        {
            // MFC throws its exceptions as pointers, and the handler has to delete them.
            e->Delete();
            return FALSE;
        }
    }
    p->nP1 = nP1;
    p->nP2 = nP2;
    p->nP3 = nP3;
    p->strText = pszText != nullptr ? pszText : "";
    p->nFlag = nFlag;
    return TRUE;
}
