#pragma once
// The certificate plug-in's own messages.
#define IDS_PLUGIN_NODATA 1
#define IDS_PLUGIN_MEMORY 2
