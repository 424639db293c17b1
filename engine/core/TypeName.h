#pragma once
#include <string>
#include <typeinfo>

namespace engine {

class Object;

namespace detail {
// Demangled name with "::" written as ".".
std::string DemangledName(const std::type_info& type);
std::string ShortName(const std::string& fullName);
}  // namespace detail

// "N.PopupMessage" for a class PopupMessage in namespace N.
template <class T>
std::string FullTypeName() {
  return detail::DemangledName(typeid(T));
}
// The part after the last separator ("PopupMessage").
template <class T>
std::string ShortTypeName() {
  return detail::ShortName(FullTypeName<T>());
}
// The same for the dynamic type of an object.
std::string FullTypeNameOf(const Object& obj);
std::string ShortTypeNameOf(const Object& obj);

}  // namespace engine
