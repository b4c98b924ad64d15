/*
 * Keeps an in-memory table of trade servers, each with a status, accounts and trading dates, and
 * reports changes to the notify manager. Writers find the entry by ID and change it under m_lock;
 * those that set a status, a holding or a date notify after the lock is released, and only if the
 * value really changed. Readers copy values out under the same lock, so callers get no pointers
 * into the table. A server must be added before anything can be stored under it, and an account
 * before its holding.
 */
#include "TSRegistry.h"

#include "NotifyMgr.h"

#include <cstring>
#include <new>

namespace
{
// A fixed text field as a string: at most its width, zero-terminated or not.
std::string Field(const char* p, size_t width)
{
    return std::string(p, strnlen(p, width));
}

// Overwrites the last character of a field, so a text that fills all N bytes is cut to N - 1. The
// strcmp calls on the stored IDs rely on this terminator.
template <size_t N>
void Terminate(char (&field)[N])
{
    field[N - 1] = 0;
}
} // namespace

CTSRegistry::CTSRegistry(CNotifyMgr* notify) : m_notify(notify) {}

// Compares IDs exactly, including case. The entry returned can be changed although the method is
// const, because constness does not pass through the unique_ptr.
CTSRegistry::CTSEntry* CTSRegistry::Find(const char* tsId) const
{
    if (!tsId || !*tsId) return nullptr;
    for (auto& e : m_entries)
        if (strcmp(e->info.szID, tsId) == 0) return e.get();
    return nullptr;
}

// Does not look for an existing ID: a second server with the same ID is stored and counted, but
// Find keeps returning the first, so it can be reached by index only.
int CTSRegistry::AddTS(const OVS_TSINFO* info)
{
    if (!info || !info->szID[0]) return 0;
    try {
        // The entry is built before the lock is taken, so readers do not wait for the allocation.
        // An exception becomes a 0 return.
        std::unique_ptr<CTSEntry> e(new CTSEntry);
        e->info = *info;
        Terminate(e->info.szID);
        Terminate(e->info.szLabel);
        std::lock_guard<std::mutex> hold(m_lock);
        m_entries.push_back(std::move(e));
    } catch (...) {
        return 0;
    }
    return 1;
}

// Drops the dates along with the accounts but keeps the server and its status. No notification is
// sent.
int CTSRegistry::ClearTSAccount(const char* tsId)
{
    std::lock_guard<std::mutex> hold(m_lock);
    CTSEntry* e = Find(tsId);
    if (!e) return 0;
    e->accounts.clear();
    e->dates.clear();
    return 1;
}

int CTSRegistry::AddTSAccount(const char* tsId, const OVS_ACCOUNTINFO* info)
{
    if (!info || !info->szID[0]) return 0;
    std::lock_guard<std::mutex> hold(m_lock);
    CTSEntry* e = Find(tsId);
    if (!e) return 0;
    try {
        CAccount a;
        a.info = *info;
        Terminate(a.info.szID);
        Terminate(a.info.szText2);
        Terminate(a.info.szText3);
        e->accounts.push_back(std::move(a));
    } catch (...) {
        return 0;
    }
    return 1;
}

int CTSRegistry::SetTSStatus(const char* tsId, int status)
{
    std::string id;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        CTSEntry* e = Find(tsId);
        if (!e) return 0;
        // An unchanged status counts as success without a notification. A new entry starts at 0,
        // so a first report of 0 is silent while a first report of 1 is sent.
        if (e->status == status) return 1;
        e->status = status;
        // The ID is copied because the notification runs outside the lock. m_lock is not
        // recursive, so a handler that read the registry on this thread while it was held would
        // lock it twice.
        id = Field(e->info.szID, sizeof(e->info.szID));
    }
    if (m_notify) m_notify->OnTSLoginStatus(id.c_str(), status);
    return 1;
}

int CTSRegistry::SetAccountHolding(const char* tsId, const char* accId, OvsAccType type, const char* holding)
{
    if (!accId || !*accId) return 0;
    const char* text = holding ? holding : "";
    std::string id;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        CTSEntry* e = Find(tsId);
        if (!e) return 0;
        CAccount* acc = nullptr;
        for (auto& a : e->accounts)
            if (a.info.nType == type && strcmp(a.info.szID, accId) == 0) {
                acc = &a;
                break;
            }
        if (!acc) return 0;
        if (acc->holding == text) return 1;
        try {
            acc->holding = text;
        } catch (...) {
            return 0;
        }
        id = Field(e->info.szID, sizeof(e->info.szID));
    }
    if (m_notify) m_notify->OnTSAccHoldingChange(id.c_str(), accId, type);
    return 1;
}

int CTSRegistry::SetTDate(const char* tsId, TDateType type, const OVS_TDATE* date)
{
    if (!date) return 0;
    std::string id;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        CTSEntry* e = Find(tsId);
        if (!e) return 0;
        // GetTSTDate applies the same cast to short; both must change together or stored dates are
        // no longer found.
        const short key = (short)type;
        auto it = e->dates.find(key);
        // Compares the whole record byte by byte, so only an exact repeat is accepted silently.
        if (it != e->dates.end() && memcmp(&it->second, date, sizeof(OVS_TDATE)) == 0) return 1;
        try {
            e->dates[key] = *date;
        } catch (...) {
            return 0;
        }
        id = Field(e->info.szID, sizeof(e->info.szID));
    }
    if (m_notify) m_notify->OnTSTDateChange(id.c_str(), type, date);
    return 1;
}

int CTSRegistry::GetTSCount() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return (int)m_entries.size();
}

// Indexes run from 0 to the count minus 1 in the order of adding. No method removes a server, so
// an index keeps naming the same one; account indexes start again after ClearTSAccount.
bool CTSRegistry::GetTSInfo(int index, OVS_TSINFO* info) const
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (!info || index < 0 || (size_t)index >= m_entries.size()) return false;
    *info = m_entries[(size_t)index]->info;
    return true;
}

bool CTSRegistry::GetTSStatus(const char* tsId, int* status) const
{
    std::lock_guard<std::mutex> hold(m_lock);
    CTSEntry* e = Find(tsId);
    if (!e) return false;
    // A null output pointer is allowed and turns the call into a test whether the server exists.
    if (status) *status = e->status;
    return true;
}

bool CTSRegistry::GetTSAccountCount(const char* tsId, int* count) const
{
    std::lock_guard<std::mutex> hold(m_lock);
    CTSEntry* e = Find(tsId);
    if (!e) return false;
    if (count) *count = (int)e->accounts.size();
    return true;
}

bool CTSRegistry::GetTSAccountInfo(const char* tsId, int index, OVS_ACCOUNTINFO* info) const
{
    std::lock_guard<std::mutex> hold(m_lock);
    CTSEntry* e = Find(tsId);
    if (!e || !info || index < 0 || (size_t)index >= e->accounts.size()) return false;
    *info = e->accounts[(size_t)index].info;
    return true;
}

bool CTSRegistry::GetTSAccountHolding(const char* tsId, const char* accId, OvsAccType type,
                                      std::string* holding) const
{
    if (!accId || !*accId) return false;
    std::lock_guard<std::mutex> hold(m_lock);
    CTSEntry* e = Find(tsId);
    if (!e) return false;
    for (auto& a : e->accounts)
        if (a.info.nType == type && strcmp(a.info.szID, accId) == 0) {
            // An account whose holding was not set yet still gives true, with an empty text.
            if (holding) *holding = a.holding;
            return true;
        }
    return false;
}

bool CTSRegistry::GetTSTDate(const char* tsId, TDateType type, OVS_TDATE* date) const
{
    std::lock_guard<std::mutex> hold(m_lock);
    CTSEntry* e = Find(tsId);
    if (!e) return false;
    auto it = e->dates.find((short)type);
    // A known server without a date of this type gives false and leaves the output untouched.
    if (it == e->dates.end()) return false;
    if (date) *date = it->second;
    return true;
}
