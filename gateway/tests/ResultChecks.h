#pragma once
// Checks of a result document the gateway tests share.
#include <gtest/gtest.h>

#include <string>

#include "ResultRecords.h"
#include "TSHost.h"

// A page's error: code 8200 with the page's error code and message, and no record.
inline void ExpectPageError(const std::string& document, const char* errCode, const char* desc)
{
    CResultDoc failed;
    ASSERT_TRUE(failed.Load(document)) << document;
    EXPECT_EQ(8200, failed.Code());
    EXPECT_EQ(errCode, failed.Text("/Result/Error/ErrCode"));
    EXPECT_EQ(desc, failed.Text("/Result/Error/Desc"));
    EXPECT_EQ(0, failed.Count("/Result/Data/Records/Record"));
}

// A result of the code and server time without a record.
inline void ExpectNoRecords(const std::string& document, int code, const std::string& serverTime)
{
    CResultRecords result;
    ASSERT_TRUE(result.Load(document)) << document;
    EXPECT_EQ(code, result.Code());
    EXPECT_EQ(serverTime, result.ServerTime());
    EXPECT_EQ(0u, result.Count());
}
