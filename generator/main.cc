// The protoc plugin. It turns <Dir>/<File>.proto into <Dir>/<File>.pb.h and .pb.cc, which hold the
// schema's facts and forward all behaviour to the frame.

#include <google/protobuf/compiler/code_generator.h>
#include <google/protobuf/compiler/plugin.h>
#include <google/protobuf/io/printer.h>
#include <google/protobuf/io/zero_copy_stream.h>

#include <memory>
#include <string>

#include "generator/header.h"
#include "generator/names.h"
#include "generator/source.h"
#include "generator/unsupported.h"

namespace kelm::generator {
namespace {

using google::protobuf::compiler::GeneratorContext;

class Generator : public google::protobuf::compiler::CodeGenerator {
 public:
  bool Generate(const FileDescriptor* file, const std::string& /*parameter*/,
                GeneratorContext* context, std::string* error) const override {
    *error = DescribeUnsupported(*file);
    if (!error->empty()) return false;
    WriteFile(*context, SourceName(*file) + ".h", *file, PrintHeader);
    WriteFile(*context, SourceName(*file) + ".cc", *file, PrintSource);
    return true;
  }

 private:
  static void WriteFile(GeneratorContext& context, const std::string& name,
                        const FileDescriptor& file,
                        void (*print)(Printer&, const FileDescriptor&)) {
    const std::unique_ptr<google::protobuf::io::ZeroCopyOutputStream> stream(context.Open(name));
    Printer out(stream.get(), '$');
    out.Print("// Generated from $schema$. Do not edit.\n", "schema", file.name());
    print(out, file);
  }
};

}  // namespace
}  // namespace kelm::generator

int main(int argc, char** argv) {
  const kelm::generator::Generator generator;
  return google::protobuf::compiler::PluginMain(argc, argv, &generator);
}
