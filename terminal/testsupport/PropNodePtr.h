// A property node owned by a test: released when the pointer goes.
#pragma once

#include <memory>

#include "XmlPropNode.h"

struct PropNodeRelease
{
    void operator()(IPropNode* p) const
    {
        if (p)
            p->Release();
    }
};
using NodePtr = std::unique_ptr<IPropNode, PropNodeRelease>;
