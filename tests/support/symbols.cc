#include "tests/support/symbols.h"

#include <dlfcn.h>

#include <algorithm>
#include <stdexcept>

namespace kelm::testing {
namespace {

// The mangled form of kelm::metrics::<Outer>_<Type><ending>, up to the end of that name.
std::string Mangled(const auto& type, const std::string& ending = "") {
  std::string name = type.full_name().substr(type.file()->package().size() + 1) + ending;
  std::ranges::replace(name, '.', '_');
  return "_ZN4kelm7metrics" + std::to_string(name.size()) + name;
}

template <typename Function>
Function* Find(const std::string& symbol) {
  void* const address = dlsym(RTLD_DEFAULT, symbol.c_str());
  if (address == nullptr) throw std::runtime_error(symbol + " is not exported");
  return reinterpret_cast<Function*>(address);
}

}  // namespace

bool CallIsValid(const pb::EnumDescriptor& type, int value) {
  return Find<bool(int)>(Mangled(type, "_IsValid") + "Ei")(value);
}

const pb::EnumDescriptor* CallDescriptor(const pb::EnumDescriptor& type) {
  return Find<const pb::EnumDescriptor*()>(Mangled(type, "_descriptor") + "Ev")();
}

// The ABI passes `this` as a first argument, and a record starts at its only base.
void CallSwap(pb::Message& a, pb::Message& b) {
  Find<void(pb::Message*, pb::Message*)>(Mangled(*a.GetDescriptor()) + "4SwapEPS1_")(&a, &b);
}

}  // namespace kelm::testing
