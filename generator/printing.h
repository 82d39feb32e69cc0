// Small aids for printing C++.

#pragma once

#include <google/protobuf/io/printer.h>

#include <map>
#include <string>
#include <vector>

#include "generator/schema.h"

namespace kelm::generator {

using google::protobuf::io::Printer;

// What each $name$ in a printed text stands for.
using Variables = std::map<std::string, std::string>;

std::string Join(const std::vector<std::string>& items, const std::string& separator);

// Prints text from a schema's comment as `//` lines.
void PrintComment(Printer& out, const std::string& text);

// Prints the comment that stands above a declaration in its schema.
template <typename Declaration>
void PrintCommentOf(Printer& out, const Declaration& declaration) {
  google::protobuf::SourceLocation location;
  if (declaration.GetSourceLocation(&location)) PrintComment(out, location.leading_comments);
}

}  // namespace kelm::generator
