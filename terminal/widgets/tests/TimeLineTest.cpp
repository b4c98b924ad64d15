/*
 * Pins down how CTimeLine orders a date and a time held as plain signed integers, how a new key
 * starts and copies, and how MFC creates one by class name. The comparison test runs a table of
 * pairs through five methods, each with its own expectation, so the strict and the inclusive forms
 * are also checked on equal keys.
 */
#include "TimeLine.h"

#include <gtest/gtest.h>

namespace {

TEST(TimeLine, TheDateDecidesAndTheTimeOnlyBetweenEqualDates)
{
    struct Case
    {
        INT32 d1, t1, d2, t2;
        // EXPECT_EQ compares numbers, so a true result has to equal 1 and not merely be nonzero.
        BOOL before, after, equal, afterOrEqual, beforeOrEqual;
    };
    const Case cases[] = {
        // equal dates compare by time
        {20240105, 930, 20240105, 1330, 1, 0, 0, 0, 1},
        {20240105, 1330, 20240105, 930, 0, 1, 0, 1, 0},
        // a later date with an earlier time is later
        {20240106, 900, 20240105, 1330, 0, 1, 0, 1, 0},
        {20240105, 1330, 20240106, 900, 1, 0, 0, 0, 1},
        // equal keys
        {20240105, 930, 20240105, 930, 0, 0, 1, 1, 1},
        {0, 0, 0, 0, 0, 0, 1, 1, 1},
        // signed comparisons
        {-1, 0, 0, 0, 1, 0, 0, 0, 1},
        {0, -5, 0, 5, 1, 0, 0, 0, 1},
    };
    for (const Case& c : cases)
    {
        const CTimeLine a(c.d1, c.t1), b(c.d2, c.t2);
        // The checks sit in a loop, so this text names the failing pair.
        const std::string at = std::to_string(c.d1) + " " + std::to_string(c.t1) + " vs " +
                               std::to_string(c.d2) + " " + std::to_string(c.t2);
        EXPECT_EQ(c.before, a.IsBefore(b)) << at;
        EXPECT_EQ(c.after, a.IsAfter(b)) << at;
        EXPECT_EQ(c.equal, a.IsEqual(b)) << at;
        EXPECT_EQ(c.afterOrEqual, a.IsAfterOrEqual(b)) << at;
        EXPECT_EQ(c.beforeOrEqual, a.IsBeforeOrEqual(b)) << at;
    }
}

TEST(TimeLine, ANewKeyIsZeroAndCopiesTakeBothFields)
{
    CTimeLine key;
    EXPECT_EQ(0, key.m_nDate);
    EXPECT_EQ(0, key.m_nTime);
    const CTimeLine source(20231231, 1455);
    key.Copy(source);
    EXPECT_TRUE(key.IsEqual(source));
    const CTimeLine copy(source);
    EXPECT_EQ(20231231, copy.m_nDate);
    EXPECT_EQ(1455, copy.m_nTime);
}

TEST(TimeLine, IsMadeFromItsRuntimeClassByName)
{
    CRuntimeClass* pClass = CRuntimeClass::FromName("CTimeLine");
    // ASSERT rather than EXPECT, as the next step calls through the pointer.
    ASSERT_NE(nullptr, pClass);
    CObject* pObject = pClass->CreateObject();
    ASSERT_NE(nullptr, pObject);
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CTimeLine)));
    EXPECT_EQ(0, static_cast<CTimeLine*>(pObject)->m_nDate);
    // CreateObject hands over a heap object, which the caller deletes.
    delete pObject;
}

} // namespace
