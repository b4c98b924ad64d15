/*
 * Parses the new lines of a message into records and keeps them in a bounded list, latest time
 * first. AddReports first drops records whose lines were updated, then parses and inserts each new
 * one at its sorted place, refusing duplicates. A record's sequence is its line index in the
 * message, which ties it back to the line for ordering and purging.
 */
#include "MatchReportRecordArray.h"

#include "MsgSymbol.h"

#include <mbstring.h>

#include <cstdlib>

namespace {
BOOL Contains(const CStringArray* pArr, const CString& str)
{
    if (pArr == NULL)
        return FALSE;
    for (INT_PTR i = 0; i < pArr->GetSize(); ++i) {
        if (pArr->GetAt(i) == str)
            return TRUE;
    }
    return FALSE;
}

int CompareOrderNo(const CMatchReportRecord& a, const CMatchReportRecord& b)
{
    return _mbscmp(reinterpret_cast<const unsigned char*>((LPCSTR)a.GetOrderNoText()),
                   reinterpret_cast<const unsigned char*>((LPCSTR)b.GetOrderNoText()));
}

// Compares the numeric account, not its text, because a second leg has an empty account text.
BOOL SameReport(const CMatchReportRecord& a, const CMatchReportRecord& b)
{
    return a.GetTimeValue() == b.GetTimeValue() && a.GetSourceKeyText() == b.GetSourceKeyText() &&
           a.GetAccountValue() == b.GetAccountValue();
}
} // namespace

void ParseReportLines(const CMsgSymbol* pMessage, BOOL bSpread, std::vector<CMatchReportRecord>& records)
{
    records.clear();
    if (pMessage == NULL)
        return;
    const int nFirst = pMessage->GetFirstNewIndex();
    const int nCount = pMessage->GetNewCount();
    for (int i = nFirst < 0 ? 0 : nFirst; i < nFirst + nCount && i < pMessage->GetLineCount(); ++i) {
        const CString& strLine = pMessage->GetLines()[i];
        if (strLine.IsEmpty())
            continue;
        // The first two characters give the line type; a line of another type, or one too long for
        // its type, is skipped.
        const int nType = atoi(strLine.Left(2));
        const int nLength = strLine.GetLength();
        CMatchReportRecord rec;
        if (nType == 10 && nLength <= CMatchReportRecord::kSecuritiesLineMax) {
            rec.ParseSecuritiesLine(strLine, i, pMessage->GetKey1());
            records.push_back(rec);
        } else if (nType == 11 && nLength <= CMatchReportRecord::kFuturesLineMax) {
            // Offset 42 is where the second leg's symbol starts, so a blank there means a single
            // leg.
            const BOOL bTwoLegs = nLength > 42 && strLine[42] != ' ';
            if (bTwoLegs && bSpread) {
                rec.ParseSpreadLine(strLine, i, pMessage->GetKey1());
            } else {
                if (bTwoLegs) {
                    CMatchReportRecord second;
                    second.ParseFuturesLine(strLine, 1, i, pMessage->GetKey1());
                    records.push_back(second);
                }
                rec.ParseFuturesLine(strLine, 0, i, pMessage->GetKey1());
            }
            records.push_back(rec);
        }
    }
}

BOOL CMatchReportRecordArray::AddReports(const CMsgSymbol* pMessage)
{
    if (pMessage == NULL)
        return FALSE;
    // Old records must go before inserting, because Insert refuses a record equal to one still
    // held.
    if (pMessage->GetUpdatedCount() > 0)
        PurgeUpdated(pMessage);
    std::vector<CMatchReportRecord> records;
    ParseReportLines(pMessage, FALSE, records);
    for (const CMatchReportRecord& rec : records)
        Insert(rec);
    return TRUE;
}

// Keeps times descending. For the same time, source and account the higher sequence comes first,
// then the higher order number; if that is equal too, the record is a duplicate and FALSE is
// returned.
BOOL CMatchReportRecordArray::Insert(const CMatchReportRecord& rec)
{
    size_t i = 0;
    for (; i < m_records.size(); ++i) {
        const CMatchReportRecord& cur = m_records[i];
        if (cur.GetTimeValue() < rec.GetTimeValue())
            break;
        if (SameReport(cur, rec)) {
            if (cur.GetSequence() < rec.GetSequence())
                break;
            if (cur.GetSequence() == rec.GetSequence()) {
                // The second leg of a line has an empty order number, so it sorts below its first
                // leg.
                const int nOrder = CompareOrderNo(cur, rec);
                if (nOrder == 0)
                    return FALSE;
                if (nOrder < 0)
                    break;
            }
        }
    }
    if (m_records.size() >= kMaxRecords) {
        // When full, a record that would go last is refused; otherwise the last one makes room. As
        // i was below the old size, it is still a valid insert position after pop_back.
        if (i >= m_records.size())
            return FALSE;
        m_records.pop_back();
    }
    m_records.insert(m_records.begin() + i, rec);
    return TRUE;
}

// With bRemove TRUE the matching records are dropped, with FALSE only they are kept. A match needs
// both source key and account text.
void CMatchReportRecordArray::RemoveAccounts(const CStringArray* pKeys, const CStringArray* pAccounts, BOOL bRemove)
{
    if (pKeys == NULL)
        return;
    std::vector<CMatchReportRecord> kept;
    for (const CMatchReportRecord& rec : m_records) {
        const BOOL bMatch = Contains(pKeys, rec.GetSourceKeyText()) && Contains(pAccounts, rec.GetAccountText());
        // Compares two BOOLs directly, so bRemove must be exactly TRUE or FALSE.
        if (bMatch != bRemove)
            kept.push_back(rec);
    }
    m_records.swap(kept);
}

void CMatchReportRecordArray::PurgeUpdated(const CMsgSymbol* pMessage)
{
    if (pMessage == NULL)
        return;
    std::vector<CMatchReportRecord> kept;
    for (const CMatchReportRecord& rec : m_records) {
        if (rec.GetSourceKeyText() == pMessage->GetKey1() && rec.GetAccountText() == pMessage->GetKey2() &&
            pMessage->IsIndexUpdated(rec.GetSequence()))
            continue;
        kept.push_back(rec);
    }
    m_records.swap(kept);
}

BOOL CMatchReportRecordArray::GetRecord(int nIndex, CMatchReportRecord* pOut) const
{
    const CMatchReportRecord* pRec = GetAt(nIndex);
    if (pRec == NULL || pOut == NULL)
        return FALSE;
    *pOut = *pRec;
    return TRUE;
}

// The pointer refers into the vector and is invalid after the next change to the list; GetRecord
// gives a copy instead.
const CMatchReportRecord* CMatchReportRecordArray::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? &m_records[(size_t)nIndex] : NULL;
}
