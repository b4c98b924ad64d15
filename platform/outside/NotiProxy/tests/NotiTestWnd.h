#pragma once
// A window that keeps the notices of the message client (1144) with their payloads, read at
// once as the program's manager does.
#include <windows.h>

#include <NotiProxyApi.h>

#include <functional>
#include <string>
#include <vector>

struct NotiNotice
{
    int nCode;
    int nRecordCode;    // -1 when the record could not be read
    std::string strKey1;
    std::string strKey2;
    INT32 nValue1;
    INT32 nValue2;
};

class CNotiTestWnd
{
public:
    CNotiTestWnd();
    ~CNotiTestWnd();
    HWND Handle() const { return m_hWnd; }
    std::vector<NotiNotice> notices;

private:
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
    HWND m_hWnd;
};

// Pumps messages until the condition holds or the time is up.
bool NotiPumpUntil(const std::function<bool()>& done, DWORD timeoutMs);
