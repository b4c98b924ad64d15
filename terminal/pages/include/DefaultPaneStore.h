// CDefaultPaneStore: the global default pane record as the folder object reads and writes
// "def.xml": a "Page" element holding one pane record at version 100.
#pragma once

#include "AppFolders.h"

class CDefaultPaneStore : public IDefaultPaneStore
{
public:
    BOOL WriteDefaultPaneText(CString& strText) override;
    BOOL ReadDefaultPane(const CXmlDoc& doc) override;
};

// Installs the one store in the folder object (before def.xml is loaded or saved).
void InstallDefaultPaneStore();
