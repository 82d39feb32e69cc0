// A unit is the code of one schema file. It registers with the runtime when the library is loaded,
// builds its descriptors when they are first asked for, and frees its default instances when the
// runtime shuts down.

#pragma once

#include <google/protobuf/generated_message_reflection.h>
#include <kelm/frame/runtime.h>
#include <pthread.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <numeric>
#include <string_view>

#include "frame/access.h"

namespace kelm::frame {

struct Schema {
  const char* file_name;        // "Test/Test.proto"
  const char* source_name;      // "Test/Test.pb", which failed checks report
  std::string_view serialized;  // a FileDescriptorProto
  void (*assign_descriptors)();
  void (*shutdown)();
};

// What a unit does whatever its classes are.
class UnitBase {
 public:
  // Has the runtime build the descriptors and reflection objects. Only through the once guard.
  void AssignDescriptors();

  // Both are safe on any thread.
  google::protobuf::Metadata GetMetadata(int row);
  const google::protobuf::EnumDescriptor* GetEnumDescriptor(int row);

 protected:
  using Table = google::protobuf::internal::DescriptorTable;

  constexpr explicit UnitBase(const Schema& schema) : schema_(schema) {}

  // False on every call but the first, which checks the runtime and registers the imports.
  bool BeginRegistration(std::initializer_list<void (*)()> imports);

  // Hands `table_` over. From here on another thread may look the schema up.
  void FinishRegistration();

  Table table_{};

 private:
  const Schema schema_;
  bool already_here_ = false;
  pthread_once_t protobuf_AssignDescriptors_once_ = PTHREAD_ONCE_INIT;
  // The runtime's own guard: its factory builds the descriptors without asking the unit.
  std::once_flag table_once_;
};

// A record class and its row in the runtime's table, which lists nested messages first.
template <typename Class, int kIndex>
struct Row {
  using Record = Class;
  static constexpr int kRow = kIndex;
};

template <int kEnumCount, typename... Rows>
class Unit : public UnitBase {
 public:
  constexpr explicit Unit(const Schema& schema) : UnitBase(schema) {}

  // Takes the registration functions of the imported schemas. Does its work only once.
  [[gnu::cold]] void Register(std::initializer_list<void (*)()> imports) {
    if (!BeginRegistration(imports)) return;
    std::iota(offsets_.begin(), offsets_.begin() + kMostFields, 0);
    [[maybe_unused]] std::uint32_t* next = offsets_.data() + kMostFields;
    ((next = AddRecord<typename Rows::Record>(Rows::kRow, next)), ...);
    (Access::InitAsDefaultInstance(*Rows::Record::default_instance_), ...);
    table_.num_messages = kRecordCount;
    table_.schemas = rows_.data();
    table_.default_instances = default_instances_.data();
    table_.offsets = offsets_.data();
    table_.file_level_metadata = metadata_.data();
    table_.file_level_enum_descriptors = enum_descriptors_.data();
    FinishRegistration();
  }

  // The runtime deletes the reflection objects itself.
  void Shutdown() { (DeleteDefaultInstance<typename Rows::Record>(), ...); }

 private:
  static constexpr int kRecordCount = sizeof...(Rows);
  static constexpr int kFieldCount = (LayoutOf<typename Rows::Record>::kCount + ... + 0);
  static constexpr int kMostFields = std::max({0, LayoutOf<typename Rows::Record>::kCount...});

  // Ahead of a record's fields come the offsets of its presence bits, its unknown fields, and four
  // things that no record has: extensions, oneofs, weak fields and inlined strings.
  static constexpr int kFixedOffsetCount = 6;
  static constexpr std::uint32_t kNone = ~std::uint32_t{0};

  // Creates the default instance and tells reflection, from `next` on, where its members lie.
  template <typename Record>
  std::uint32_t* AddRecord(int row, std::uint32_t* next) {
    auto* const record = new Record;
    default_instances_[row] = Record::default_instance_ = record;
    rows_[row] = {.offsets_index = static_cast<std::int32_t>(next - offsets_.data()),
                  .has_bit_indices_index = 0,
                  .inlined_string_indices_index = -1,
                  .object_size = sizeof(Record)};
    const auto add_offset = [&](const auto& member) KELM_INLINE_LAMBDA {
      *next++ = static_cast<std::uint32_t>(reinterpret_cast<const char*>(&member) -
                                           reinterpret_cast<const char*>(record));
    };
    add_offset(Access::Presence(*record));
    add_offset(Access::Unknown(*record));
    next = std::fill_n(next, kFixedOffsetCount - 2, kNone);
    LayoutOf<Record>::ForEach([&](auto field, int)
                                  KELM_INLINE_LAMBDA { add_offset(field.Member(*record)); });
    return next;
  }

  template <typename Record>
  static void DeleteDefaultInstance() {
    // In this order: the destructor asks whether it runs on the default instance.
    delete Record::default_instance_;
    Record::default_instance_ = nullptr;
  }

  // Starts with 0, 1, 2 and so on, which serves every record as its list of presence-bit indexes.
  std::array<std::uint32_t, kMostFields + kRecordCount * kFixedOffsetCount + kFieldCount>
      offsets_{};
  std::array<google::protobuf::internal::MigrationSchema, kRecordCount> rows_{};
  std::array<const google::protobuf::Message*, kRecordCount> default_instances_{};
  std::array<google::protobuf::Metadata, kRecordCount> metadata_{};
  std::array<const google::protobuf::EnumDescriptor*, kEnumCount> enum_descriptors_{};
};

template <typename Record>
KELM_INLINE const Record& DefaultInstance(void (*register_unit)()) {
  if (Record::default_instance_ == nullptr) register_unit();
  return *Record::default_instance_;
}

}  // namespace kelm::frame
