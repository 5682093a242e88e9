// The stand-in libraries hide everything but the platform's own C symbols.
#pragma once

#define TOLVANE_STANDIN_API extern "C" __attribute__((visibility("default")))
