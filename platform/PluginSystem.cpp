#include "platform/PluginSystem.h"

#include "platform/KvAnalyticsProp.h"

PluginSystem::PluginSystem() : mAnalyticsProp(std::make_unique<KvAnalyticsProp>()) {}
PluginSystem::~PluginSystem() = default;
