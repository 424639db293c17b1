/*
 * Turns a C++ type into a readable dotted name. DemangledName builds the full form with the ABI
 * demangler, ShortName cuts that down to its last part, and the functions taking an object apply
 * them to its dynamic type.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Object.h"

namespace engine {

namespace detail {
std::string DemangledName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free. If it fails, the raw type
  // name is used instead.
  std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                           std::free);
  std::string s = status == 0 && d ? std::string(d.get()) : std::string(type.name());
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == ':' && i + 1 < s.size() && s[i + 1] == ':') {
      out.push_back('.');
      ++i;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

std::string ShortName(const std::string& full) {
  // The last separator outside template arguments.
  int depth = 0;
  std::size_t cut = std::string::npos;
  for (std::size_t i = 0; i < full.size(); ++i) {
    char c = full[i];
    if (c == '<') ++depth;
    if (c == '>') --depth;
    // For "N.Box<A.B>" the dot inside the brackets is at depth 1 and ignored, which leaves
    // "Box<A.B>".
    if (c == '.' && depth == 0) cut = i;
  }
  return cut == std::string::npos ? full : full.substr(cut + 1);
}
}  // namespace detail

std::string FullTypeNameOf(const Object& obj) { return detail::DemangledName(typeid(obj)); }
std::string ShortTypeNameOf(const Object& obj) { return detail::ShortName(FullTypeNameOf(obj)); }

}  // namespace engine
