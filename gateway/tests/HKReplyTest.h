#pragma once
// What the Hong Kong reply tests share: the page around the rows, the fixture with the parsers
// registered, and the table of one derived field per changed row.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "AccountRows.h"
#include "GatewayParsersRegistered.h"
#include "HKReplyRows.h"
#include "ResultChecks.h"

const char kHKTime[] = "2024/01/05 10:20:30";

inline std::string HKPage(const std::string& rows, const std::string& error = "")
{
    return std::string("<?xml version='1.0' encoding='big5' ?><Result ServerTime='") + kHKTime + "'>" + error +
           "<Data>" + rows + "</Data></Result>";
}

class HKReplyTest : public testing::Test
{
protected:
    CGatewayParsersRegistered m_registered;
};

// A row changed in some attributes, and the text one of its record's fields then holds.
struct HKFieldCase
{
    std::vector<std::pair<const char*, const char*>> values;
    size_t field;
    const char* text;
};

// Each case's row alone on a page of reply `id`: one record of `width` fields, the case's field as expected.
inline void ExpectHKFields(int id, const TSRowAttrs& base, size_t width, const std::vector<HKFieldCase>& cases)
{
    for (const auto& c : cases) {
        std::string what;
        const TSRowAttrs row = WithAll(base, c.values, &what);
        SCOPED_TRACE(what);
        const CResultRecords one = DispatchReply(id, HKPage(RowXml(row)));
        ASSERT_EQ(1u, one.Count());
        ASSERT_EQ(width, one.Record(0).size());
        EXPECT_EQ(c.text, one.Record(0)[c.field]);
    }
}
