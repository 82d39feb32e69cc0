#include <kelm/frame/check.h>

#include <cstdlib>

namespace kelm::frame {

void CheckFailed(const char* source, int line, const char* condition) noexcept {
  namespace pb = google::protobuf;
  try {
    pb::internal::LogMessage message(pb::LOGLEVEL_FATAL, source, line);
    pb::internal::LogFinisher() = message << "CHECK failed: " << condition << ": ";
  } catch (...) {
    // The runtime throws once it has logged. No caller may carry on after a failed check.
  }
  std::abort();
}

}  // namespace kelm::frame
