#pragma once

class InGameTycoon;
class InGameStage;

namespace Kestovar {

// The village mode while it is the registered mode, else none. Read at the moment of use: a mode
// or stage is never kept across frames through these.
InGameTycoon* CurrentVillage();
// That village's stage once it has arrived, else none.
InGameStage* CurrentStage();

}  // namespace Kestovar
