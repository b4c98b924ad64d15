// The string table carries the symbol-detail windows' captions and texts.
#include <afxwin.h>

#include <gtest/gtest.h>

namespace
{

TEST(TickStrings, CaptionsAndTextsOfTheDetailWindows)
{
    struct Case { UINT id; const char* text; } cases[] = {
        {39001, "成交"},        {39007, "買進"},       {39051, "走勢圖"},        {39052, "報價彙總"},
        {39057, "委買賣明細"},  {39071, "分量表"},     {39077, "速覽"},          {39092, "本商品無"},
        {39282, "前委買"},      {39283, "前委賣"},     {40025, "張數"},          {40043, "%s\r\n\r\n是否刪除此商品?"},
        {43661, "價位 : %s - %s, 累計成交量 : %s"},     {47353, "經紀代號"},      {47354, "經紀名稱"},
    };
    for (const Case& c : cases) {
        CString s;
        EXPECT_TRUE(s.LoadString(c.id)) << c.id;
        EXPECT_STREQ(c.text, s) << c.id;
    }
    // Numbers without a text stay out of the table.
    CString none;
    EXPECT_FALSE(none.LoadString(39003));
}

} // namespace
