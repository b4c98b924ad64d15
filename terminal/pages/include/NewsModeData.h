/*
 * Gathers what a news pane needs to pick and lay out headlines: provider and category lists, a
 * separate filter value for each, a symbol filter, a watch list reference and the sizes of two
 * areas. Code holding a CModeData pointer works through the virtual overrides, and typed callers
 * use the accessors. The lists and their filter values are set independently, so changing one
 * leaves the other alone.
 */
#pragma once
// CNewsModeData: settings of the news pane (mode 11): watch list, providers and categories
// shown, filters, speed and layout.
#include "ModeData.h"

#include <afxcoll.h>

class CNewsModeData : public CModeData
{
    DECLARE_DYNCREATE(CNewsModeData)

public:
    CNewsModeData();

    void Validate() override;
    void CopyFrom(const CModeData& src) override;
    void ApplyDefaults() override;
    // "ALL" clears the filters; a provider the news cache knows becomes the one shown.
    void ApplyParam(const CString& strParam) override;
    BOOL Save(IPropNode* pNode, int nVersion) override;
    BOOL Load(IPropNode* pNode, int nVersion) override;
    CSymbolListRef* GetWatchList() override;
    BOOL HasWatchList() override { return TRUE; }

    // The texts of in that name a provider of the news cache, in the cache's order.
    static void FilterKnownProviders(const CStringArray& in, CStringArray& out);

    int GetType() const { return m_nType; }
    void SetType(int n) { m_nType = n; }
    int GetSpeed() const { return m_nSpeed; }
    void SetSpeed(int n) { m_nSpeed = n; }
    // Returns both sizes through the references in the order SetSizes takes them: after
    // SetSizes(120, 80), nTop is 120 and nDown is 80.
    void GetSizes(int& nTop, int& nDown) const
    {
        nTop = m_nTopSize;
        nDown = m_nDownSize;
    }
    void SetSizes(int nTop, int nDown)
    {
        m_nTopSize = nTop;
        m_nDownSize = nDown;
    }
    // Hands out the member array itself, so a caller's edits change these settings at once.
    CStringArray& GetProviders() { return m_arrProvider; }
    // Copy replaces the old contents with the elements of arr; CStringArray cannot be assigned
    // with =.
    void SetProviders(const CStringArray& arr) { m_arrProvider.Copy(arr); }
    CStringArray& GetCategories() { return m_arrCat; }
    void SetCategories(const CStringArray& arr) { m_arrCat.Copy(arr); }
    int GetFilterSymbol() const { return m_nFilterSymbol; }
    void SetFilterSymbol(int n) { m_nFilterSymbol = n; }
    int GetFilterProvider() const { return m_nFilterProvider; }
    // Leaves m_arrProvider untouched, so going from 1 to 0 and back to 1 finds the same provider
    // codes.
    void SetFilterProvider(int n) { m_nFilterProvider = n; }
    int GetFilterCat() const { return m_nFilterCat; }
    void SetFilterCat(int n) { m_nFilterCat = n; }
    int GetShowTitle() const { return m_nShowTitle; }
    void SetShowTitle(int n) { m_nShowTitle = n; }
    int GetShowDetailWnd() const { return m_nShowDetailWnd; }
    void SetShowDetailWnd(int n) { m_nShowDetailWnd = n; }

    void SetWatchList(const CSymbolListRef& ref) { m_watchListID = ref; }
    // Registers the list held at the time of the call, so SetWatchList has to come first when the
    // list changes.
    int RegisterWatchList() { return CModeData::RegisterWatchList(m_watchListID); }
    void SyncWatchList() { CModeData::SyncWatchList(m_watchListID); }
    const CSymbolListRef& GetWatchListID() const { return m_watchListID; }

private:
    int m_nTopSize;
    int m_nDownSize;
    CSymbolListRef m_watchListID;
    int m_nType;
    int m_nSpeed;
    CStringArray m_arrProvider;
    CStringArray m_arrCat;
    int m_nFilterSymbol;
    int m_nFilterProvider;
    int m_nFilterCat;
    int m_nShowTitle;
    int m_nShowDetailWnd;
};
