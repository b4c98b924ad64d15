/*
 * Keeps one time-and-sales pane's settings: plain numbers, two fixed arrays of switches, two
 * free-length field lists, a marquee speed object and a watch list reference. Most accessors read
 * or write a member directly, without checks or notice to the pane; the speed goes through
 * CMarqueeSpeed, and the list calls pass the stored reference on to CModeData. Validate,
 * ApplyDefaults and ApplyParam act on the settings as a whole, beside copying, saving and loading.
 */
#pragma once
// CTSModeData: settings of the time-and-sales pane (mode 5): watch list, marquee speed, the
// message kinds and fields shown and the field selection.
#include "ModeData.h"
#include "MarqueeSpeed.h"

#include <afxcoll.h>

class CTSModeData : public CModeData
{
    DECLARE_DYNCREATE(CTSModeData)

public:
    enum
    {
        // Indexes 0 to 2 are usable for messages and 0 to 11 for fields; each count both sizes its
        // array and bounds its accessors.
        kShowMsgCount = 3,
        kShowFieldCount = 12
    };

    CTSModeData();

    void Validate() override;
    void CopyFrom(const CModeData& src) override;
    void ApplyDefaults() override;
    void ApplyParam(const CString& strParam) override;
    BOOL Save(IPropNode* pNode, int nVersion) override;
    BOOL Load(IPropNode* pNode, int nVersion) override;
    CSymbolListRef* GetWatchList() override;
    BOOL HasWatchList() override { return TRUE; }
    BOOL GetActiveSymbol(CString& strSymbol) override;
    // Takes no symbol at all, whatever m_nLockSymbol holds; the text is stored through
    // SetActiveSymbolText.
    BOOL SetActiveSymbol(const CString&, BOOL, BOOL) override { return FALSE; }
    BOOL CanTakeSymbol(const CString& strSymbol) override;
    // Does not look at m_nLockSymbol, so a locked symbol is emptied too.
    void ClearActiveSymbol() override { m_strActiveSymbol.Empty(); }

    int GetShowTitle() const { return m_nShowTitle; }
    void SetShowTitle(int n) { m_nShowTitle = n; }
    int GetLockSymbol() const { return m_nLockSymbol; }
    // Only records the flag: no inline setter here checks it, so code that must respect the lock
    // has to ask GetLockSymbol first.
    void SetLockSymbol(int n) { m_nLockSymbol = n; }
    int GetColumn() const { return m_nColumn; }
    void SetColumn(int n) { m_nColumn = n; }
    int GetType() const { return m_nType; }
    void SetType(int n) { m_nType = n; }
    int GetStockList() const { return m_nStockList; }
    void SetStockList(int n) { m_nStockList = n; }
    int GetTitleList() const { return m_nTitleList; }
    void SetTitleList(int n) { m_nTitleList = n; }
    int GetNameField() const { return m_nNameField; }
    void SetNameField(int n) { m_nNameField = n; }
    int GetShowHeader() const { return m_nShowHeader; }
    void SetShowHeader(int n) { m_nShowHeader = n; }
    int GetShowUpDownSymbol() const { return m_nShowUpDownSymbol; }
    void SetShowUpDownSymbol(int n) { m_nShowUpDownSymbol = n; }
    int GetShowSymbolIDField() const { return m_nShowSymbolIDField; }
    void SetShowSymbolIDField(int n) { m_nShowSymbolIDField = n; }
    int GetShowSymbolnNameField() const { return m_nShowSymbolnNameField; }
    void SetShowSymbolnNameField(int n) { m_nShowSymbolnNameField = n; }

    int GetMarqueeData() const { return m_speed.GetLevel(); }
    // The level is handed to CMarqueeSpeed and its answer returned; read GetMarqueeData afterwards
    // for the level in force.
    int SetMarqueeData(int nLevel) { return m_speed.SetLevel(nLevel); }
    // Returns a copy, so changing the result leaves the settings alone.
    CMarqueeSpeed GetMarqueeSpeed() const { return m_speed; }

    // Element i of 0-2, else 0.
    int GetShowMsg(int i) const { return i >= 0 && i < kShowMsgCount ? m_nShowMsg[i] : 0; }
    void SetShowMsg(int i, int n)
    {
        if (i >= 0 && i < kShowMsgCount)
            m_nShowMsg[i] = n;
    }
    // A bad index gives 0, the same as a stored 0: GetShowField(11) reads the last element,
    // GetShowField(12) answers 0 without touching the array.
    int GetShowField(int i) const { return i >= 0 && i < kShowFieldCount ? m_nShowField[i] : 0; }
    void SetShowField(int i, int n)
    {
        if (i >= 0 && i < kShowFieldCount)
            m_nShowField[i] = n;
    }

    // A reference to the live list: changes made through it take effect in the settings without a
    // setter call.
    CUIntArray& GetSelectFields() { return m_arrSelectField; }
    void SetSelectFields(const CUIntArray& arr) { m_arrSelectField.Copy(arr); }
    CUIntArray& GetCheckField() { return m_arrCheckField; }
    // Replaces the checked list and leaves m_arrSelectField untouched, so a caller that needs the
    // two to agree must set both.
    void SetCheckFields(const CUIntArray& arr) { m_arrCheckField.Copy(arr); }

    void SetActiveSymbolText(const CString& str) { m_strActiveSymbol = str; }
    void SetWatchList(const CSymbolListRef& ref) { m_listID = ref; }
    // Passes the stored reference, so SetWatchList has to come first for a new list. The
    // CModeData:: prefix is needed because this method hides the base one of the same name.
    int RegisterWatchList() { return CModeData::RegisterWatchList(m_listID); }
    void SyncWatchList() { CModeData::SyncWatchList(m_listID); }
    // Refers to the member itself, so it shows later SetWatchList calls and must not outlive this
    // object.
    const CSymbolListRef& GetListID() const { return m_listID; }

private:
    CString m_strActiveSymbol;
    int m_nShowTitle;
    int m_nLockSymbol;
    int m_nColumn;
    int m_nType;
    CMarqueeSpeed m_speed;
    int m_nStockList;
    int m_nTitleList;
    CSymbolListRef m_listID;
    int m_nShowMsg[kShowMsgCount];
    int m_nShowField[kShowFieldCount];
    int m_nNameField;
    int m_nShowHeader;
    int m_nShowUpDownSymbol;
    int m_nShowSymbolIDField;
    int m_nShowSymbolnNameField;
    // Elements are unsigned: a -1 put in would read back as 4294967295, so a test for a negative
    // value would fail.
    CUIntArray m_arrSelectField;
    CUIntArray m_arrCheckField;
};

// Fills an array with the values of a table.
void FillUIntArray(CUIntArray& arr, const int* pValues, int nCount);
