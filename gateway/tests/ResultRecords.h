#pragma once
// The records of a result document as the host reads them, blanks kept: Records/Record in order,
// each the texts of its F elements in order (Big5).
#include <string>
#include <vector>

typedef std::vector<std::string> TSRecordTexts;

class CResultRecords
{
public:
    // False when the document does not load.
    bool Load(const std::string& document);
    int Code() const { return m_nCode; }
    const std::string& ServerTime() const { return m_strServerTime; }
    const std::vector<TSRecordTexts>& Records() const { return m_records; }
    size_t Count() const { return m_records.size(); }
    // The record at index, or an empty one past the end.
    TSRecordTexts Record(size_t index) const;

private:
    int m_nCode = -1;
    std::string m_strServerTime;
    std::vector<TSRecordTexts> m_records;
};

// The securities parsers registered for a test's length.
class CSecuritiesRegistered
{
public:
    CSecuritiesRegistered();
    ~CSecuritiesRegistered();
    CSecuritiesRegistered(const CSecuritiesRegistered&) = delete;
    CSecuritiesRegistered& operator=(const CSecuritiesRegistered&) = delete;
};
