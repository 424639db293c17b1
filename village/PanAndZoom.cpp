#include "village/PanAndZoom.h"

void PanAndZoom::OnFoucusEnd(std::function<void()> callback) { focusEnd_ = std::move(callback); }

std::shared_ptr<engine::Texture2D> PanAndZoom::TakeScreenShot(bool /*value*/) { return nullptr; }

void PanAndZoom::FocusOut() {}
