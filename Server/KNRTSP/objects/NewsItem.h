/*
 * Exposes one CNewsObject through IRTNewsItem; the object embeds this adapter by value, so an
 * interface pointer handed out is good only while that object lives.
 */
#pragma once
// The news-provider interface handed to the market-data object.
#include <afx.h>

#include "RTProxy.h"

class CNewsObject;

class CNewsItem : public IRTNewsItem
{
public:
    explicit CNewsItem(CNewsObject* news) : m_pNews(news) {}

    void AddRef() override;
    int Release() override;
    int GetHeader(LPCTSTR app, BYTE* destination, int size) override;
    int GetCount(int box) override;
    void GetInfo(RTNewsInfo* info) override;
    int GetItemInfo(LPCTSTR app, BYTE* destination, int start, int count) override;
    int GetHeadlines(LPCTSTR app, BYTE* destination, int start, int count) override;
    int GetRelatedSymbols(LPCTSTR app, int headline, BYTE** block, int* count) override;
    int GetCategories(LPCTSTR app, int headline, BYTE** block, int* count) override;
    int GetDetail(LPCTSTR app, int headline, char** text, int* length) override;
    int GetHeadlineCount(LPCTSTR app) override;
    void ClearBoxes() override;

    // Not owned and fixed at construction. CNewsObject::FromItem reads it to get from an interface
    // pointer back to the object, so it has to stay readable there.
    CNewsObject* const m_pNews;

private:
    int Entries(LPCTSTR app, BYTE* destination, int start, int count, int stride);
    int HeadlineList(LPCTSTR app, int headline, BOOL categories, BYTE** block, int* count);
};
