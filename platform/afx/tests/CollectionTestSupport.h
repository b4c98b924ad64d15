#pragma once
// Helpers of the collection tests: an element type that counts its live instances and
// notices objects that were moved bitwise or destroyed twice; exceptions thrown MFC style.
#include "afx.h"
#include <gtest/gtest.h>
#include <functional>

struct CCountedElement
{
    static inline int s_nLive = 0;
    static inline int s_nBadDestructions = 0;

    int m_nValue;
    const CCountedElement* m_pSelf;

    CCountedElement() : m_nValue(0), m_pSelf(this) { ++s_nLive; }
    CCountedElement(int nValue) : m_nValue(nValue), m_pSelf(this) { ++s_nLive; }
    CCountedElement(const CCountedElement& other) : m_nValue(other.m_nValue), m_pSelf(this) { ++s_nLive; }
    CCountedElement& operator=(const CCountedElement& other)
    {
        m_nValue = other.m_nValue;
        return *this;
    }
    ~CCountedElement()
    {
        // an object destroyed twice, or living at another address than it was built at
        if (m_pSelf != this)
            ++s_nBadDestructions;
        m_pSelf = nullptr;
        --s_nLive;
    }
    bool operator==(const CCountedElement& other) const { return m_nValue == other.m_nValue; }
};

// Resets the counters and checks at the end of a test that nothing leaked or broke.
class CountedElementTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CCountedElement::s_nLive = 0;
        CCountedElement::s_nBadDestructions = 0;
    }
    void TearDown() override
    {
        EXPECT_EQ(0, CCountedElement::s_nLive);
        EXPECT_EQ(0, CCountedElement::s_nBadDestructions);
    }
};

// Runs f and tells whether it threw an exception of class EXC (MFC style, by pointer).
template <class EXC> bool ThrowsMfc(const std::function<void()>& f)
{
    try
    {
        f();
    }
    catch (EXC* e)
    {
        e->Delete();
        return true;
    }
    catch (CException* e)
    {
        e->Delete();
    }
    return false;
}
