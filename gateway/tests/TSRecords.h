/*
 * Adapts C++ strings to the count-and-pointer structs that requests pass. One class copies a list
 * of texts and points a text list at its own copies; the other holds several of these and gathers
 * their list headers into a contiguous array for the record list. Pointers handed out by the
 * getters are borrowed, so the holder has to outlive their use. An empty holder gives a valid list
 * with count 0 and a null array.
 */
#pragma once
// The host's request records built from plain texts, as the tests pass them.
#include <string>
#include <vector>

#include "ITSPlugin.h"

class CTSTexts
{
public:
    CTSTexts(std::initializer_list<std::string> texts = {}) : m_texts(texts) { Bind(); }
    explicit CTSTexts(const std::vector<std::string>& texts) : m_texts(texts) { Bind(); }
    // A member-wise copy would leave the pointers aimed at the other object's strings, so copying
    // takes the texts and binds again.
    CTSTexts(const CTSTexts& other) : m_texts(other.m_texts) { Bind(); }
    CTSTexts& operator=(const CTSTexts& other)
    {
        m_texts = other.m_texts;
        Bind();
        return *this;
    }

    const TSTextList* Get() const { return &m_list; }
    const TSTextList& List() const { return m_list; }

private:
    void Bind()
    {
        m_pointers.clear();
        for (const std::string& text : m_texts)
            m_pointers.push_back(text.c_str());
        m_list.count = (int32_t)m_pointers.size();
        m_list.texts = m_pointers.empty() ? nullptr : m_pointers.data();
    }

    std::vector<std::string> m_texts;
    std::vector<const char*> m_pointers;
    TSTextList m_list;
};

class CTSRecordSet
{
public:
    CTSRecordSet(std::initializer_list<std::vector<std::string>> records = {})
    {
        for (const auto& record : records)
            m_records.emplace_back(record);
        Bind();
    }
    explicit CTSRecordSet(const std::vector<std::vector<std::string>>& records)
    {
        for (const auto& record : records)
            m_records.emplace_back(record);
        Bind();
    }
    CTSRecordSet(const CTSRecordSet&) = delete;
    CTSRecordSet& operator=(const CTSRecordSet&) = delete;

    const TSRecordList* Get() const { return &m_list; }

private:
    void Bind()
    {
        m_lists.clear();
        // Headers are gathered only once m_records is complete, because its growth copies the
        // elements and rebinds their pointers.
        for (const CTSTexts& record : m_records)
            m_lists.push_back(record.List());
        m_list.count = (int32_t)m_lists.size();
        m_list.records = m_lists.empty() ? nullptr : m_lists.data();
    }

    std::vector<CTSTexts> m_records;
    std::vector<TSTextList> m_lists;
    TSRecordList m_list;
};

// The user and signature texts of a request whose values the peer takes as they come.
const CTSTexts kUser{"U0", "U1", "U2", "U3", "U4"};
const CTSTexts kSign{"S0", "S1", "S2", "S3"};
