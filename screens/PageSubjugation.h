#pragma once
#include "screens/InGamePageUI.h"

// Page 4 of the bottom pager, the subjugation islands. Its islands and army come with the
// subjugation page; the pager shows it and points the camera at the subjugation ground.
class PageSubjugation : public InGamePageUI {};
