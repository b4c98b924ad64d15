// Tests of the embedded browser against the download peer: Winsock and the peer started once for
// the suite, the embedded browser's log written to a temporary file of the test's own, the log's
// lines and the peer's control requests.
#pragma once

#include "ovkbrowser.h"

#include <PeerControl.h>
#include <PeerProcess.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

class CBrowserPeerFixture : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The control pages are asked through Winsock.
        WSADATA data;
        s_wsa = WSAStartup(MAKEWORD(2, 2), &data) == 0;
        s_peer = new CPeerProcess;
        s_started = s_peer->Start("peers/download/download_peer.py", {});
    }
    static void TearDownTestSuite()
    {
        delete s_peer;
        s_peer = nullptr;
        if (s_wsa) WSACleanup();
    }
    // The embedded browser logs to a new file named from the stem and this process.
    void StartLog(const char* pszStem)
    {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        m_log = std::string(temp) + pszStem + std::to_string(GetCurrentProcessId()) + ".log";
        DeleteFileA(m_log.c_str());
        SetEnvironmentVariableA(OVK_BROWSER_EMBEDDED_LOG_VARIABLE, m_log.c_str());
    }
    void StopLog()
    {
        SetEnvironmentVariableA(OVK_BROWSER_EMBEDDED_LOG_VARIABLE, nullptr);
        DeleteFileA(m_log.c_str());
    }
    std::vector<std::string> Log() const
    {
        std::vector<std::string> lines;
        std::ifstream in(m_log, std::ios::binary);
        std::string line;
        while (std::getline(in, line)) lines.push_back(line);
        return lines;
    }
    std::string Control(const std::string& target, const std::string& body = std::string())
    {
        int status = 0;
        std::string reply;
        EXPECT_TRUE(CPeerControl::Request(s_peer->Port(), "POST", "/_peer/" + target, body, 10000, status, reply));
        EXPECT_EQ(200, status) << reply;
        return reply;
    }
    std::wstring PeerUrl(const char* path) const
    {
        std::string u = "http://" + s_peer->HostPort() + path;
        return std::wstring(u.begin(), u.end());
    }

    static inline CPeerProcess* s_peer = nullptr;
    static inline bool s_started = false;
    static inline bool s_wsa = false;
    std::string m_log;
};
