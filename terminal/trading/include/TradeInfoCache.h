#pragma once
// CTradeInfoCache: what the active trading service told about itself that the frame and the
// trade views look up; so far its view settings: fields of a numbered setting (field 2
// overrides a trade-menu item's link, field 4 its handler class name).
#include <afxwin.h>
#include <afxtempl.h>

class CTradeInfoCache
{
public:
    enum { FieldLink = 2, FieldHandler = 4 };
    // The fields of a view setting, replacing what the number had.
    void SetViewSetting(int nSetting, const CStringArray& arrFields);
    void RemoveAllViewSettings();
    // Field 2 or 4 of the setting; empty for an unknown setting or another field.
    CString GetViewSettingText(int nSetting, int nField) const;

private:
    CMap<int, int, CStringArray*, CStringArray*> m_viewSettings;

public:
    CTradeInfoCache() = default;
    ~CTradeInfoCache();
    CTradeInfoCache(const CTradeInfoCache&) = delete;
    CTradeInfoCache& operator=(const CTradeInfoCache&) = delete;
};

// The process-wide cache of the active trading service.
CTradeInfoCache& GetTradeInfoCache();
