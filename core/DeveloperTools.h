#pragma once

// Developer-only code (the test keys, the cheat window and its gesture) is written between
//   #if YUVANTRA_DEVELOPER_TOOLS
//   ...
//   #endif
// in the .cpp that holds it, after including this header. The build defines the macro as 1 or 0
// from the CMake option of the same name: on for `make run` and `make test`, off for a release
// package. NDEBUG is not the switch: the builds of both commands define it.
#ifndef YUVANTRA_DEVELOPER_TOOLS
#error "YUVANTRA_DEVELOPER_TOOLS comes from the build: the CMake option of that name"
#endif

namespace Kestovar {

// For tests of one kind of build. Code guarded by the value is still compiled into a release
// package, so the developer paths themselves use the #if.
inline constexpr bool kDeveloperTools = YUVANTRA_DEVELOPER_TOOLS != 0;

}  // namespace Kestovar
