#pragma once

#include <string>

namespace kelm::frame {

enum class Direction { kParse, kSerialize };

// Logs an error through the runtime if `text` is not valid UTF-8. It is used as it is either way.
void CheckUtf8(const std::string& text, Direction direction, const char* field_name);

}  // namespace kelm::frame
