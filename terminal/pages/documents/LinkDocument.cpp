/*
 * Gets the address out of a link document's root by letting CPageLink read and parse it;
 * strAddress changes only on success.
 */
#include "LinkDocument.h"

#include "PageLink.h"
#include "XmlPropNode.h"

BOOL ReadLinkDocument(IXMLDOMElement* pRoot, CString& strAddress)
{
    IPropNode* pNode = CreateXmlPropNode(pRoot, 0);
    if (pNode == NULL)
        return FALSE;
    CPageLink link;
    BOOL bRead = link.ReadLinkNode(pNode);
    pNode->Release();
    if (!bRead || link.GetScheme() == CPageLink::SchemeNone)
        return FALSE;
    strAddress = link.GetText();
    return TRUE;
}
