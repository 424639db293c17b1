#pragma once

namespace engine {
class Camera;
}
class PanAndZoom;

// The camera of the game mode that runs now, as the world widgets and popups reach it.
namespace Kestovar::ModeCamera {

// The running mode's camera controller; none without a mode or a camera.
PanAndZoom* Controller();
// The engine camera of the running mode; none without one.
engine::Camera* Main();

}  // namespace Kestovar::ModeCamera
