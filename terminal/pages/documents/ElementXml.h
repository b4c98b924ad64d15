// The page files' elements as XML text: one element written into a new document, or the root
// of a loaded one read, through the property-node readers and writers (which fail by returning
// FALSE or throwing the page error).
#pragma once

#include <afxwin.h>

#include <functional>

#include "XmlDoc.h"
#include "XmlPropNode.h"

// The first line of the page, link and layout files.
extern const char kBig5Declaration[];

// The XML text of a new root element named pszRoot that the writer filled.
BOOL WriteElementXml(LPCTSTR pszRoot, const std::function<BOOL(IPropNode*)>& write, CString& strXml);
// Runs the reader on the document's root when it is named pszRoot.
BOOL ReadRootElement(const CXmlDoc& doc, LPCTSTR pszRoot, const std::function<BOOL(IPropNode*)>& read);
