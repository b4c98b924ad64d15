#pragma once
// Fixed-page boxes: a page of count rows of size bytes (row page) or one text of count
// bytes (offset page) that the feed updates part by part.
#include <afx.h>

#include "objects/Box.h"

class CSymbolObject;
class CFixPageConfig;
class CTextToken;
class CTextTokenList;

class CFixPageBox : public CBox
{
    DECLARE_DYNCREATE(CFixPageBox)
public:
    CFixPageBox();

    int DataSize() const override;
    int SaveLoadFile(CFile* file, BOOL load) override;

    // An update: the attribute type, 0x05, then records separated by 0x05. Appends what
    // changed to the list: rows "3,7" or ranges "34;5,40;2". 0 when the type differs or the
    // page has no block.
    virtual int ApplyTokens(CTextToken* tokens, CString& changed);
    virtual int ApplyText(LPCTSTR text, CString& changed);
    // Copies the selection (rows "3,4" or ranges "34;5,40;2"; empty: the whole page) to the
    // destination, or blanks when copy is 0; never writes more than size bytes. 0 when the
    // page has no block.
    virtual int Read(LPCTSTR selection, BYTE* destination, int size, BOOL copy);

    int Init(CSymbolObject* symbol, CFixPageConfig* config);
    int GetAttrType() const;
    CFixPageConfig* GetConfig() const { return m_pConfig; }

protected:
    int PageCount() const;
    int PageSize() const;
    // The records of an update (text or token form) for this page; FALSE when its type differs
    // or the page has no block.
    BOOL SplitUpdate(LPCTSTR text, CStringArray& records) const;
    BOOL SplitUpdate(CTextToken* tokens, CTextTokenList*& records) const;

    CSymbolObject* m_pSymbol;
    CFixPageConfig* m_pConfig;
};

// Rows of text, each NUL-padded; a number may sit in a row's last two bytes.
class CFixPageBox_1 : public CFixPageBox
{
    DECLARE_DYNCREATE(CFixPageBox_1)
public:
    int ApplyTokens(CTextToken* tokens, CString& changed) override;
    int ApplyText(LPCTSTR text, CString& changed) override;
    int Read(LPCTSTR selection, BYTE* destination, int size, BOOL copy) override;

private:
    void ApplyRow(int row, const char* text, int len, BOOL hasNumber, int number,
                  CString& changed);
};

// One text addressed by byte offset; its last byte stays NUL.
class CFixPageBox_2 : public CFixPageBox
{
    DECLARE_DYNCREATE(CFixPageBox_2)
public:
    void Clear() override;
    int ApplyTokens(CTextToken* tokens, CString& changed) override;
    int ApplyText(LPCTSTR text, CString& changed) override;
    int Read(LPCTSTR selection, BYTE* destination, int size, BOOL copy) override;

private:
    void ApplyRange(int offset, const char* text, int len, CString& changed);
};
