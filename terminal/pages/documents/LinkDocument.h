#pragma once
// Link documents (".ovl"): root "Link" with Version='100' and a child "Param" whose "Url" is a
// page address.
#include <afxwin.h>
#include <msxml2.h>

const int LINK_DOCUMENT_VERSION = 100;

// The address stored in the link document's root (macros left as written); FALSE when the
// version is not 100, Param or Url is missing, or the address does not parse.
BOOL ReadLinkDocument(IXMLDOMElement* pRoot, CString& strAddress);
