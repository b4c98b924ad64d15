/*
 * Wraps a document's root in a property node and runs a caller's reader or writer on it. Writing
 * starts from a parsed empty element such as <Page/>, and both directions end in RunOnNode.
 */
#include "ElementXml.h"

const char kBig5Declaration[] = "<?xml version='1.0' encoding='big5'?>\n";

namespace {

// Runs the step on the node and releases it; a thrown page error is a failure.
BOOL RunOnNode(IPropNode* pNode, const std::function<BOOL(IPropNode*)>& step)
{
    if (pNode == NULL)
        return FALSE;
    BOOL bOk = FALSE;
    try
    {
        bOk = step(pNode);
    }
    catch (long)
    {
        // The catch falls through to the Release below, so a failed step still gives up the node.
        bOk = FALSE;
    }
    pNode->Release();
    return bOk;
}

} // namespace

BOOL WriteElementXml(LPCTSTR pszRoot, const std::function<BOOL(IPropNode*)>& write, CString& strXml)
{
    CXmlDoc doc;
    CString strEmpty;
    strEmpty.Format("<%s/>", pszRoot);
    if (!doc.LoadXml(strEmpty))
        return FALSE;
    // GetXml runs only after the writer succeeded; otherwise strXml is left untouched.
    return RunOnNode(CreateXmlPropNode(doc.GetRoot(), 1),
                     [&](IPropNode* pNode) { return write(pNode) && pNode->GetXml(strXml); });
}

BOOL ReadRootElement(const CXmlDoc& doc, LPCTSTR pszRoot, const std::function<BOOL(IPropNode*)>& read)
{
    if (doc.GetRoot() == NULL || doc.GetRootName() != pszRoot)
        return FALSE;
    return RunOnNode(CreateXmlPropNode(doc.GetRoot(), 0), read);
}
