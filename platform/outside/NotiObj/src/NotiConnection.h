#pragma once
// One message server's connection on a thread of its own. Lines of the server, each ended by
// "\n": "REC <account> <number> <record>" and "RESET <account>". Lines to it: "HELLO <key>",
// then "SUB <account>" and "UNSUB <account>". A lost connection is tried again every second
// until it is stopped.
#include <winsock2.h>
#include <windows.h>

#include <string>

class CNotiService;

class CNotiConnection
{
public:
    CNotiConnection(CNotiService* pService, const std::string& strName, const std::string& strAddress,
                    const std::string& strAddress2, int nPort);
    ~CNotiConnection();     // stops the thread
    CNotiConnection(const CNotiConnection&) = delete;
    CNotiConnection& operator=(const CNotiConnection&) = delete;

    bool Start();
    void Stop();
    bool IsUp();
    // Sends a line when connected (false otherwise).
    bool SendLine(const std::string& strLine);

private:
    static unsigned __stdcall Run(void* pSelf);
    void Loop();
    SOCKET Open();
    // One line of the server.
    void OnLine(const std::string& strLine);

    CNotiService* m_pService;
    std::string m_strName;
    std::string m_strAddress;
    std::string m_strAddress2;
    int m_nPort;
    HANDLE m_hThread = nullptr;
    HANDLE m_hStop = nullptr;
    CRITICAL_SECTION m_cs;
    SOCKET m_socket = INVALID_SOCKET;
    bool m_bUp = false;
};
