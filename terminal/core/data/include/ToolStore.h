// The drawn-tool text of a chart cell: one section "[symbol]" per symbol, the section's tools
// joined by "|", each tool "type:symbol:freq:all:date#time#price;date#time#price;...".
// The operations keep no state; a refused text leaves every output untouched.
#pragma once

#include <afxwin.h>
#include <afxcoll.h>

#include "ToolObject.h"

// Most tools one section may hold; a longer section is refused as a whole.
const int kMaxToolsPerSection = 1000;

// Builds a text field by field. With one separator every field after the first is preceded
// by it; with two, fields 4, 7, 10, ... are preceded by the group separator, the others by
// the separator.
class CFieldJoiner
{
public:
    explicit CFieldJoiner(char chSeparator);
    CFieldJoiner(char chGroupSeparator, char chSeparator);

    void AddInt(int nValue);
    void AddDouble(double dValue);
    void AddText(const CString& strText);
    CString GetText() const { return m_strText; }

private:
    void BeginField();

    CString m_strText;
    char m_chGroupSeparator;
    char m_chSeparator;
    BOOL m_bGrouped;
    int m_nFields;
};

// Empties out and appends the non-empty items of the text between separators (a separator
// is only found on a character boundary).
void SplitFields(const CString& strText, CStringArray& out, char chSeparator);

// TRUE when the tool's text reads back to the same values: a terminated symbol ID holding no
// separator (":", "|", "[", "]") and no broken double-byte character, finite prices.
BOOL CanFormatTool(const CToolObject& tool);
// The tool's text; empty when CanFormatTool fails.
CString FormatTool(const CToolObject& tool);
// FALSE (tool unchanged) for a malformed text: a field count other than five, a number that
// is not all digits or out of its range, a symbol ID over 33 bytes, fewer than three points
// or a point that is not exactly date#time#price. Points after the third are ignored.
BOOL ParseTool(const CString& strToolText, CToolObject& tool);
// The texts of the list's tools in list order, joined by "|" (tools CanFormatTool refuses
// are left out).
CString FormatTools(const CToolList& list);

// A section key: not empty, no "[" or "]", no broken double-byte character.
BOOL IsValidSectionKey(const CString& strKey);
// Checks a section body: every item a tool text, at most kMaxToolsPerSection items.
BOOL IsValidToolsText(const CString& strToolsText);

// Appends the tools of the key's section to the list; a tool that does not read is left out.
// FALSE when a tool was left out, or when the key is malformed or the section holds too many
// tools (nothing appended); TRUE when every tool was appended or there is no section.
BOOL LoadSection(const CString& strKey, const CString& strCellText, CToolList& list);
// The cell text with the key's section replaced by toolsText (removed when toolsText is
// empty, appended when the key has none). A malformed key or toolsText gives the cell text
// unchanged (and FALSE from the second form).
CString ReplaceSection(const CString& strKey, const CString& strCellText, const CString& strToolsText);
BOOL ReplaceSection(const CString& strKey, const CString& strCellText, const CString& strToolsText,
                    CString& strResult);
