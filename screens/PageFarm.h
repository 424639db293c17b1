#pragma once
#include "screens/InGamePageUI.h"

// Page 1 of the bottom pager, over the farm. Its widgets come with the pages; the pager shows and
// hides it and points the camera at the farm while it is on.
class PageFarm : public InGamePageUI {};
