#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

namespace Framework {

// The namespace-qualified name of T with "." between the parts ("Framework.AudioManager").
template <class T>
std::string TypeName() {
  int status = 0;
  char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
  std::string name = (status == 0 && demangled != nullptr) ? demangled : typeid(T).name();
  std::free(demangled);
  for (std::size_t pos = name.find("::"); pos != std::string::npos; pos = name.find("::", pos + 1)) name.replace(pos, 2, ".");
  return name;
}

}  // namespace Framework
