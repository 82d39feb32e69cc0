// Fatal checks. They are on in every build, with or without NDEBUG, and cannot be caught.

#pragma once

#include <kelm/frame/runtime.h>

// Ends the process with "CHECK failed: <condition>: ", logged as coming from `source`.
#define KELM_CHECK(source, condition) \
  ((condition) ? void() : ::kelm::frame::CheckFailed(source, __LINE__, #condition))

namespace kelm::frame {

[[noreturn, gnu::cold]] KELM_EXPORT void CheckFailed(const char* source, int line,
                                                     const char* condition) noexcept;

// Returns the element of a repeated field at `index`, which must exist. The containers make this
// check themselves only without NDEBUG.
template <typename List>
auto& CheckedElement(List& list, int index) {
  const auto size = [&list] { return list.size(); };
  KELM_CHECK("kelm/frame/check.h", (index) >= (0));
  KELM_CHECK("kelm/frame/check.h", (index) < (size()));
  return list[index];
}

}  // namespace kelm::frame
