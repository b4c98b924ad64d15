#pragma once
// The tests' way into a result document: loaded through the library's own reader, texts as Big5.
#include <windows.h>
#include <msxml2.h>

#include <string>

// The document of xml read with the ovkXmlLoadText flags, blank text kept or not; null when it
// does not load. The caller releases it.
IXMLDOMDocument* XmlLoad(const std::string& xml, int flags, bool keepBlanks = false);
// A COM string as Big5 ("" for null).
std::string XmlNarrow(BSTR text);
