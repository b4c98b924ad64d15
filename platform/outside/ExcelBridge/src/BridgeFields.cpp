// The feed's field table as the add-in server reads it, and the fields' column titles.
#include "ExcelBridgeState.h"

#include "KNProxyApi.h"

#include <string.h>
#include <vector>

namespace
{
// A decoded row of the feed's table. The lookups below scan the rows in feed order, so the first
// match wins if a name or number occurs twice.
struct FeedField
{
    int nID;
    CString strName;
};

// The descriptor as the feed lays it out: 16-bit number, width, kind, then the name (24 bytes).
std::vector<FeedField>& FeedFields()
{
    static std::vector<FeedField> fields;
    // Filled once and then kept. While the table is still empty, a call asks the feed again, so an
    // early call does not fix an empty table for good.
    if (fields.empty()) {
        FieldInfo* pInfo = nullptr;
        int nCount = 0;
        if (KNGetFieldInfo(&pInfo, &nCount) && pInfo != nullptr) {
            for (int i = 0; i < nCount; i++) {
                const BYTE* p = pInfo[i].data;
                INT16 nID = 0;
                memcpy(&nID, p, sizeof(nID));
                // One byte more than the name and zeroed, so a name filling all 24 bytes still
                // ends in a null.
                char szName[25] = {0};
                memcpy(szName, p + 6, 24);
                fields.push_back({nID, CString(szName)});
            }
        }
        // The array is ours to release, also when the call failed but set the pointer.
        if (pInfo != nullptr) CoTaskMemFree(pInfo);
    }
    return fields;
}

const struct
{
    int nID;
    const char* pszTitle;
} kTitles[] = {{1, "代碼"},  {2, "名稱"},   {3, "日期"},     {6, "昨收"},   {7, "開盤"},   {8, "最高"},
               {9, "最低"},  {47, "時間"},  {48, "成交價"},  {49, "買進"},  {50, "賣出"},  {51, "單量"},
               {52, "總量"}, {78, "漲跌"},  {79, "漲跌幅"}};
} // namespace

BOOL BridgeFieldNumber(LPCSTR pszName, int& nField)
{
    for (const FeedField& f : FeedFields())
        if (f.strName == pszName) {
            nField = f.nID;
            return TRUE;
        }
    return FALSE;
}

BOOL BridgeFieldName(int nField, CString& strName)
{
    for (const FeedField& f : FeedFields())
        if (f.nID == nField) {
            strName = f.strName;
            return TRUE;
        }
    return FALSE;
}

void BridgeFieldNumbers(std::vector<int>& fields)
{
    fields.clear();
    for (const FeedField& f : FeedFields()) fields.push_back(f.nID);
    if (fields.empty())
        for (const auto& t : kTitles) fields.push_back(t.nID);
}

CString BridgeFieldTitle(int nField)
{
    // Fixed titles come first, then the feed's name, then the number: field 200 in neither table
    // gives "F200".
    for (const auto& t : kTitles)
        if (t.nID == nField) return t.pszTitle;
    CString strName;
    if (BridgeFieldName(nField, strName)) return strName;
    strName.Format("F%d", nField);
    return strName;
}
