#pragma once
// Resource of the account-verification object's registration script (type "REGISTRY") in the
// program that links the object; its type library is that program's TYPELIB 1.
#define PLXOBJ_REGISTRY_SCRIPT 1124
