/*
 * Checks which icon name a buff gets from its row, a game type flag and the icons the atlas holds.
 */
#include <gtest/gtest.h>

#include "data/tables/Buff.h"
#include "data/tables/BuffExtention.h"
#include "tests/data/QueryTables.h"

using namespace Kestovar;

TEST(BuffExtentionTest, IconByGameTypeAndAtlas) {
  auto row = std::make_shared<BuffData>();
  row->buff_idx(3);
  row->buff_icon("Buff_Atk");
  Buff table;
  FillTable(table, {row}, [](const BuffData& r) { return std::to_string(r.buff_idx()); });
  auto hasEventLook = [](const std::string& name) { return name == "Buff_Atk2"; };
  auto hasNone = [](const std::string&) { return false; };
  // With true the plain name stays; with false "Buff_Atk2" wins if the atlas has it. Buff 4 has no
  // row.
  EXPECT_EQ(BuffExtention::GetBuffIcon(table, 3, true, hasEventLook), "Buff_Atk");
  EXPECT_EQ(BuffExtention::GetBuffIcon(table, 3, false, hasEventLook), "Buff_Atk2");
  EXPECT_EQ(BuffExtention::GetBuffIcon(table, 3, false, hasNone), "Buff_Atk");
  EXPECT_EQ(BuffExtention::GetBuffIcon(table, 4, false, hasEventLook), "");
}
