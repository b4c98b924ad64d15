#pragma once
// CMatchReportRecordArray: the alert-report grid's records: at most 300, latest time first,
// duplicates dropped; records can be removed by account and updated lines replaced.
#include "MatchReportRecord.h"

#include <afxcoll.h>

#include <vector>

class CMsgSymbol;

class CMatchReportRecordArray
{
public:
    enum { kMaxRecords = 300 };

    // Parses the message's new lines into records and inserts them (after dropping the records of
    // its updated lines); 0 for a null message.
    BOOL AddReports(const CMsgSymbol* pMessage);
    // Records whose source key is one of the keys and account text one of the accounts: dropped
    // with bRemove, otherwise the only ones kept. Nothing for null keys.
    void RemoveAccounts(const CStringArray* pKeys, const CStringArray* pAccounts, BOOL bRemove);
    // Drops the records of the message's keys whose line is in its updated list.
    void PurgeUpdated(const CMsgSymbol* pMessage);
    void RemoveAll() { m_records.clear(); }
    int GetCount() const { return (int)m_records.size(); }
    BOOL GetRecord(int nIndex, CMatchReportRecord* pOut) const;
    // The record at an index; null outside the records.
    const CMatchReportRecord* GetAt(int nIndex) const;
    // Inserts one record at its place; FALSE when it is a duplicate or would fall off the end.
    BOOL Insert(const CMatchReportRecord& rec);

private:
    std::vector<CMatchReportRecord> m_records;
};

// Parses the new lines of a report message, each into the records it gives, in the order the
// grid inserts them (bSpread: a two-leg line gives one record, as the marquee shows it).
void ParseReportLines(const CMsgSymbol* pMessage, BOOL bSpread, std::vector<CMatchReportRecord>& records);
