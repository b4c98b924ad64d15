// A default pane store for the folder object's tests: writes a fixed text, records reads.
#pragma once

#include "AppFolders.h"

const char kFakePaneText[] = "<?xml version='1.0' encoding='big5'?>\n<Page New='\xB7\x73'/>\n";

// A store that writes a fixed text and records what it was asked to read.
class CFakePaneStore : public IDefaultPaneStore
{
public:
    BOOL WriteDefaultPaneText(CString& strText) override
    {
        ++m_nWrites;
        if (!m_bWrite)
            return FALSE;
        strText = m_strText;
        return TRUE;
    }
    BOOL ReadDefaultPane(const CXmlDoc& doc) override
    {
        ++m_nReads;
        m_strRoot = doc.GetRootName();
        return m_bRead;
    }
    BOOL m_bWrite = TRUE;
    BOOL m_bRead = TRUE;
    CString m_strText = kFakePaneText;
    int m_nWrites = 0;
    int m_nReads = 0;
    CString m_strRoot;
};

