#include "generator/printing.h"

#include <sstream>

namespace kelm::generator {

std::string Join(const std::vector<std::string>& items, const std::string& separator) {
  std::string joined;
  for (const std::string& item : items) {
    if (&item != &items.front()) joined += separator;
    joined += item;
  }
  return joined;
}

void PrintComment(Printer& out, const std::string& text) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // A backslash at the end would take the next line of code into the comment.
    line.erase(line.find_last_not_of("\\ \t\r") + 1);
    out.Print("//$line$\n", "line", line);
  }
}

}  // namespace kelm::generator
