#include "frame/fields/enumeration.h"

namespace kelm::frame {

void KeepUndeclaredValue(UnknownFieldStore& unknown, int number, std::int32_t value) {
  MutableUnknownFields(unknown)->AddVarint(number, static_cast<std::uint64_t>(value));
}

}  // namespace kelm::frame
