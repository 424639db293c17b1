#pragma once
#include <string>

namespace Kestovar {

// One problem the content check found, named by table (or registry), row key and column.
struct ContentFinding {
  enum class Level { Error, Warning };

  Level level = Level::Error;
  std::string table;
  std::string key;     // empty: the table as a whole
  std::string column;  // empty: the row as a whole
  std::string message;

  // "content: <table>[<key>].<column>: <message>", the form every content problem is logged in.
  std::string Text() const;
};

}  // namespace Kestovar
