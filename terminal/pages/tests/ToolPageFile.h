// A page file in a folder of its own under the temporary folder: the pane record's drawing-tool
// text written to its Big5 XML and read back. The folder goes with the object.
#pragma once

#include "PaneRecord.h"
#include "PropIO.h"
#include "XmlDoc.h"
#include "XmlPropNode.h"
#include "ovkXml.h"

#include <gtest/gtest.h>

#include <string>

// Takes a pane record's tool data through a real file on disk. The constructor makes the folder,
// Save writes the record under the page's Cell node, Load reads it from there and so needs an
// earlier Save, and the destructor deletes file and folder.
class ToolPageFile
{
public:
    explicit ToolPageFile(const char* pszFolderPrefix)
    {
        char dir[MAX_PATH];
        ::GetTempPathA(MAX_PATH, dir);
        // The process ID keeps test programs running side by side out of each other's folder.
        m_dir = std::string(dir) + pszFolderPrefix + std::to_string(::GetCurrentProcessId()) + "\\";
        ::CreateDirectoryA(m_dir.c_str(), nullptr);
        m_path = m_dir + "page.xml";
    }
    // The file goes first, since RemoveDirectory only removes an empty folder.
    ~ToolPageFile()
    {
        ::DeleteFileA(m_path.c_str());
        ::RemoveDirectoryA(m_dir.c_str());
    }
    // A copy would delete the folder while the other object still uses it.
    ToolPageFile(const ToolPageFile&) = delete;
    ToolPageFile& operator=(const ToolPageFile&) = delete;

    void Save(const CPaneRecord& record)
    {
        CXmlDoc doc;
        ASSERT_TRUE(doc.LoadXml("<Page/>"));
        IPropNode* page = CreateXmlPropNode(doc.GetRoot(), 1);
        ASSERT_NE(page, nullptr);
        IPropNode* cell = page->GetChild("Cell");
        ASSERT_NE(cell, nullptr);
        CPropIO io(cell);
        record.SaveToolData(io);
        cell->Release();
        CString xml;
        ASSERT_TRUE(page->HasXml(xml));
        page->Release();
        // The declaration has to come first in the file, so that a reader takes the bytes as Big5.
        CString text = "<?xml version='1.0' encoding='big5'?>\n" + xml;
        ASSERT_EQ(ovkSaveFileSafe(m_path.c_str(), (LPCTSTR)text, (size_t)text.GetLength()), 1);
    }

    void Load(CPaneRecord& record)
    {
        CXmlDoc doc;
        ASSERT_TRUE(doc.LoadFile(m_path.c_str()));
        IPropNode* page = CreateXmlPropNode(doc.GetRoot(), 0);
        ASSERT_NE(page, nullptr);
        IPropNode* cell = page->GetChild("Cell");
        ASSERT_NE(cell, nullptr);
        CPropIO io(cell);
        record.LoadToolData(io);
        cell->Release();
        page->Release();
    }

    std::string m_dir;
    std::string m_path;
};
