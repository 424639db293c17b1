#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// String helpers over UTF-8 text.
std::vector<std::string> Split(std::string_view text, char separator);  // keeps empty pieces
std::string Join(std::string_view separator, const std::vector<std::string>& pieces);
std::string_view Trim(std::string_view text);  // ASCII white space at both ends
// Length in UTF-16 units and in code points; a malformed byte counts as one replacement character.
int Utf16Length(std::string_view utf8);
int CodePointCount(std::string_view utf8);
// The leading part of the text that holds `codePoints` code points (all of it when shorter).
std::string_view Utf8Prefix(std::string_view utf8, int codePoints);

}  // namespace engine
