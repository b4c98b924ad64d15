#pragma once
// Trade servers, their accounts with holdings texts, and their trading dates, as the main
// program's trading side reports them; read by every client of the service.
#include "OVSTypes.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CNotifyMgr;

class CTSRegistry
{
public:
    explicit CTSRegistry(CNotifyMgr* notify);
    CTSRegistry(const CTSRegistry&) = delete;
    CTSRegistry& operator=(const CTSRegistry&) = delete;

    // Writers: 1 on success, 0 for the refused cases.
    int AddTS(const OVS_TSINFO* info);
    int ClearTSAccount(const char* tsId);
    int AddTSAccount(const char* tsId, const OVS_ACCOUNTINFO* info);
    int SetTSStatus(const char* tsId, int status);
    int SetAccountHolding(const char* tsId, const char* accId, OvsAccType type, const char* holding);
    int SetTDate(const char* tsId, TDateType type, const OVS_TDATE* date);

    // Readers: false for an unknown server, account or index.
    int GetTSCount() const;
    bool GetTSInfo(int index, OVS_TSINFO* info) const;
    bool GetTSStatus(const char* tsId, int* status) const;
    bool GetTSAccountCount(const char* tsId, int* count) const;
    bool GetTSAccountInfo(const char* tsId, int index, OVS_ACCOUNTINFO* info) const;
    bool GetTSAccountHolding(const char* tsId, const char* accId, OvsAccType type, std::string* holding) const;
    bool GetTSTDate(const char* tsId, TDateType type, OVS_TDATE* date) const;

private:
    struct CAccount
    {
        OVS_ACCOUNTINFO info;
        std::string holding;
    };
    struct CTSEntry
    {
        OVS_TSINFO info;
        int status = 0;
        std::vector<CAccount> accounts;
        std::map<short, OVS_TDATE> dates;
    };

    // First entry with that ID; null for a null or empty ID. Called under m_lock.
    CTSEntry* Find(const char* tsId) const;

    CNotifyMgr* m_notify;
    mutable std::mutex m_lock; // guards the list, the accounts, statuses, holdings and dates
    std::vector<std::unique_ptr<CTSEntry>> m_entries;
};
