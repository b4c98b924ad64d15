// The trade information cache's view settings: fields 2 and 4 of a numbered setting.
#include "TradeInfoCache.h"

#include <gtest/gtest.h>

TEST(TradeInfoCache, ViewSettingsGiveFieldsTwoAndFour)
{
    CTradeInfoCache cache;
    CStringArray fields;
    for (const char* text : {"0", "1", "https://trade/%s", "3", "CMyHandler"})
        fields.Add(text);
    cache.SetViewSetting(12, fields);
    const struct
    {
        int nSetting;
        int nField;
        const char* pszText;
    } cases[] = {
        {12, CTradeInfoCache::FieldLink, "https://trade/%s"},
        {12, CTradeInfoCache::FieldHandler, "CMyHandler"},
        {12, 1, ""},
        {12, 3, ""},
        {13, CTradeInfoCache::FieldLink, ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(cache.GetViewSettingText(c.nSetting, c.nField), c.pszText) << c.nSetting << "," << c.nField;
    // A shorter setting replaces the old one: field 4 is gone.
    fields.SetSize(3);
    cache.SetViewSetting(12, fields);
    EXPECT_STREQ(cache.GetViewSettingText(12, CTradeInfoCache::FieldHandler), "");
    cache.RemoveAllViewSettings();
    EXPECT_STREQ(cache.GetViewSettingText(12, CTradeInfoCache::FieldLink), "");
}
