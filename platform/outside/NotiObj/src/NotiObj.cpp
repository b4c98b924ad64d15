#include "NotiObjApi.h"

#include <windows.h>

#include <mutex>
#include <string>

namespace {

std::mutex g_lock;
std::string g_key;

// Overwrites a text before it is let go.
void Wipe(std::string& text)
{
    if (!text.empty())
        SecureZeroMemory(&text[0], text.size());
    text.clear();
}

} // namespace

void KNMsgSetAuth(const char* szKey)
{
    std::lock_guard<std::mutex> lock(g_lock);
    Wipe(g_key);
    if (szKey != nullptr)
        g_key = szKey;
}

int KNMsgHasAuth()
{
    std::lock_guard<std::mutex> lock(g_lock);
    return g_key.empty() ? 0 : 1;
}
