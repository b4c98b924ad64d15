/*
 * Keeps the display settings of one pane mode (title, columns, marquee speed, field lists and a
 * symbol list reference) and moves them between instances and a property node. The constructor
 * gives the starting values, Load replaces them from the node and CopyFrom takes them from another
 * instance. Save and Load meet only through the key strings, so a key changed in one must change
 * in the other. A new setting has to be added to CopyFrom as well, or it is lost when a mode is
 * copied.
 */
#include "TSModeData.h"

IMPLEMENT_DYNCREATE(CTSModeData, CModeData)

namespace {
const int s_fields[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
// A node without "SelectField" selects these (no 10).
const int s_loadedFields[] = {2, 3, 4, 5, 6, 7, 8, 9, 11};
const int s_showMsgDefault[CTSModeData::kShowMsgCount] = {1, 1, 1};
// A node without "ShowField" shows every field but element 10.
const int s_showFieldDefault[CTSModeData::kShowFieldCount] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1};
const UINT kLastItem = 11;

// Items a page file names beyond the known 0-11 are left out.
void DropUnknownItems(CUIntArray& arr)
{
    // Runs from the back because RemoveAt shifts the later elements down; going forward would skip
    // the element after each removal. {2, 14, 12, 3} becomes {2, 3}.
    for (INT_PTR i = arr.GetSize() - 1; i >= 0; --i)
        if (arr[i] > kLastItem)
            arr.RemoveAt(i);
}
} // namespace

// Replaces whatever the array held. nCount is a number of elements, not bytes.
void FillUIntArray(CUIntArray& arr, const int* pValues, int nCount)
{
    arr.RemoveAll();
    for (int i = 0; i < nCount; ++i)
        arr.Add((UINT)pValues[i]);
}

CTSModeData::CTSModeData()
    : m_nShowTitle(1), m_nLockSymbol(0), m_nColumn(1), m_nType(1), m_nStockList(0), m_nTitleList(0),
      m_nNameField(0), m_nShowHeader(1), m_nShowUpDownSymbol(1), m_nShowSymbolIDField(1),
      m_nShowSymbolnNameField(1)
{
    // A new object shows every field, element 10 included; only a node without "ShowField" turns
    // that one off.
    for (int& n : m_nShowMsg)
        n = 1;
    for (int& n : m_nShowField)
        n = 1;
    FillUIntArray(m_arrSelectField, s_fields, _countof(s_fields));
    FillUIntArray(m_arrCheckField, s_fields, _countof(s_fields));
}

void CTSModeData::Validate()
{
    CModeData::Validate();
    RegisterWatchList();
    GetWatchList();
}

void CTSModeData::CopyFrom(const CModeData& src)
{
    // Fonts are taken before the type test, so a source of another mode still passes them on. The
    // pointer form of dynamic_cast gives NULL on a mismatch, and the rest then stays as it was.
    CopyFontSettings(src);
    const CTSModeData* p = dynamic_cast<const CTSModeData*>(&src);
    if (p == NULL)
        return;
    m_nShowTitle = p->m_nShowTitle;
    m_nLockSymbol = p->m_nLockSymbol;
    m_nColumn = p->m_nColumn;
    m_nType = p->m_nType;
    m_speed = p->m_speed;
    m_nStockList = p->m_nStockList;
    m_nTitleList = p->m_nTitleList;
    m_listID = p->m_listID;
    // sizeof covers the whole array here because the members are real arrays, not pointers.
    memcpy(m_nShowMsg, p->m_nShowMsg, sizeof(m_nShowMsg));
    memcpy(m_nShowField, p->m_nShowField, sizeof(m_nShowField));
    m_nNameField = p->m_nNameField;
    m_nShowHeader = p->m_nShowHeader;
    m_nShowUpDownSymbol = p->m_nShowUpDownSymbol;
    m_nShowSymbolIDField = p->m_nShowSymbolIDField;
    m_nShowSymbolnNameField = p->m_nShowSymbolnNameField;
    m_arrSelectField.Copy(p->m_arrSelectField);
    m_arrCheckField.Copy(p->m_arrCheckField);
}

void CTSModeData::ApplyDefaults()
{
    CModeData::ApplyDefaults();
    m_listID.Set(CSymbolListRef::kUser, "");
}

void CTSModeData::ApplyParam(const CString& strParam)
{
    // Only the text before the first ';' counts: "A;B" hands on "A", and text without ';' is used
    // whole.
    const int nSemi = strParam.Find(';');
    ParseListPart(nSemi < 0 ? strParam : strParam.Left(nSemi), m_listID);
}

BOOL CTSModeData::Save(IPropNode* pNode, int /*nVersion*/)
{
    return Exchange(pNode, [&](CPropIO& io) {
        SaveFonts(io);
        // The list reference is written only when GetInit() is true. Load gives a node without the
        // key a default-constructed reference.
        if (GetInit())
            io.PutSymbolListRef("ListID", m_listID);
        io.PutInt("ShowTitle", m_nShowTitle);
        io.PutInt("LockSymbol", m_nLockSymbol);
        io.PutInt("Column", m_nColumn);
        io.PutInt("Type", m_nType);
        io.PutInt("StockList", m_nStockList);
        io.PutInt("TitleList", m_nTitleList);
        io.PutInt("MarqueeData", m_speed.GetLevel());
        io.PutIntList("ShowMsg", m_nShowMsg, kShowMsgCount);
        io.PutIntList("ShowField", m_nShowField, kShowFieldCount);
        io.PutInt("ShowHeader", m_nShowHeader);
        io.PutInt("ShowUpDownSymbol", m_nShowUpDownSymbol);
        io.PutInt("ShowSymbolIDField", m_nShowSymbolIDField);
        io.PutInt("ShowSymbolnNameField", m_nShowSymbolnNameField);
        io.PutUIntArray("SelectField", m_arrSelectField);
        io.PutUIntArray("CheckField", m_arrCheckField);
        io.PutInt("NameField", m_nNameField);
    });
}

BOOL CTSModeData::Load(IPropNode* pNode, int /*nVersion*/)
{
    return Exchange(pNode, [&](CPropIO& io) {
        LoadFonts(io);
        io.GetSymbolListRefDef("ListID", m_listID, CSymbolListRef());
        io.GetInt("ShowTitle", m_nShowTitle);
        io.GetInt("LockSymbol", m_nLockSymbol);
        io.GetInt("Column", m_nColumn);
        io.GetInt("Type", m_nType);
        io.GetInt("StockList", m_nStockList);
        io.GetInt("TitleList", m_nTitleList);
        int nLevel = 0;
        io.GetInt("MarqueeData", nLevel);
        io.GetIntListDef("ShowMsg", m_nShowMsg, kShowMsgCount, s_showMsgDefault);
        io.GetIntListDef("ShowField", m_nShowField, kShowFieldCount, s_showFieldDefault);
        io.GetIntDef("ShowHeader", m_nShowHeader, 1);
        io.GetIntDef("ShowUpDownSymbol", m_nShowUpDownSymbol, 1);
        io.GetIntDef("ShowSymbolIDField", m_nShowSymbolIDField, 1);
        io.GetIntDef("ShowSymbolnNameField", m_nShowSymbolnNameField, 1);
        CUIntArray loaded;
        FillUIntArray(loaded, s_loadedFields, _countof(s_loadedFields));
        io.GetUIntArrayDef("SelectField", m_arrSelectField, loaded);
        // SelectField must be read first, because it is the fallback for CheckField. With {2, 3,
        // 14} stored and no CheckField, both arrays start as {2, 3, 14} and the two filters below
        // leave {2, 3} in each.
        io.GetUIntArrayDef("CheckField", m_arrCheckField, m_arrSelectField);
        DropUnknownItems(m_arrSelectField);
        DropUnknownItems(m_arrCheckField);
        io.GetIntDef("NameField", m_nNameField, 0);
        // A level outside 0-6 leaves the speed as it was.
        m_speed.SetLevel(nLevel);
    });
}

CSymbolListRef* CTSModeData::GetWatchList()
{
    return CheckedWatchList(m_listID);
}

BOOL CTSModeData::GetActiveSymbol(CString& strSymbol)
{
    return CopyIfSet(m_strActiveSymbol, strSymbol);
}

// The offered symbol plays no part in the answer, which depends on the symbol held now.
BOOL CTSModeData::CanTakeSymbol(const CString& /*strSymbol*/)
{
    return IsKnownSymbol(m_strActiveSymbol);
}
