#pragma once
#include <string>

#include "core/RoutineHost.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"

// A persistent object to run routines on in a test.
inline Kestovar::RoutineHost& MakeHost(const std::string& name = "TestHost") {
  auto obj = engine::GameObject::Create(name);
  engine::DontDestroyOnLoad(*obj);
  return obj->AddComponent<Kestovar::RoutineHost>();
}

inline std::string ShippedAssets() {
  return YUVANTRA_SOURCE_ASSETS;
}
