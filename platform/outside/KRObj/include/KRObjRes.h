#pragma once
// Resource of the trading object's registration script (type "REGISTRY") in the program that
// links the object.
#define KROBJ_REGISTRY_SCRIPT 1125
