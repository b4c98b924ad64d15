#pragma once
// Resource of the message object's registration script (type "REGISTRY") in the program that
// links the object.
#define NOTIOBJ_REGISTRY_SCRIPT 1144
