#pragma once
// A test against the broker peer through the plug-in: the peer started, the library loaded from
// its install folder and initialised with the peer's two base URLs; the plug-in closed at the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BrokerPeer.h"
#include "TSHost.h"
#include "TSRecords.h"

// The peer recorded exactly one post: its record in posted.
inline void ExpectOnePost(CBrokerPeer& peer, BrokerPeerRecord& posted)
{
    const auto requests = peer.Requests();
    EXPECT_EQ(1u, requests.size());
    if (!requests.empty())
        posted = requests[0];
}

class CTSPeerHostTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_peer.Start()) << m_peer.StartError();
        ASSERT_TRUE(m_host.Load());
        ASSERT_EQ(1, m_host.InitWith(m_peer.StockBaseUrl(), m_peer.HKBaseUrl()));
    }
    void TearDown() override
    {
        if (m_host.Plugin() != nullptr)
            m_host.Plugin()->Close();
    }

    // The peer's record emptied and the reply queued for page, then one request of the market's
    // function with the one record query: the document; the peer's record of the one post in posted.
    std::string RequestQueued(int market, int function, const char* page, const std::string& reply,
                              const std::vector<std::string>& query, int expected, BrokerPeerRecord& posted)
    {
        EXPECT_TRUE(m_peer.Clear());
        EXPECT_TRUE(m_peer.QueueBody(page, reply));
        CTSRecordSet records{query};
        std::string document;
        EXPECT_EQ(expected, m_host.Request(market, function, kUser, kSign, records.Get(), document));
        ExpectOnePost(m_peer, posted);
        return document;
    }

    CBrokerPeer m_peer;
    CTSHost m_host;
};
