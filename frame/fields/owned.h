// Singular fields that are allocated at the first write: strings and sub-records. An absent one is
// empty, and keeps its storage.

#pragma once

#include <cstddef>
#include <string>

#include "frame/access.h"
#include "frame/fields/field.h"
#include "frame/fields/kinds.h"

// Defines a default string so that it exists before any initializer can ask for it. Clang 14 cannot
// initialize a std::string at compile time, so there it is constructed at the earliest priority.
#ifdef __clang__
#define KELM_DEFAULT_STRING [[gnu::init_priority(101)]] const std::string
#else
#define KELM_DEFAULT_STRING constinit const std::string
#endif

namespace kelm::frame {

template <int kNumber, auto kMember, typename Kind>
struct Owned : Field<kNumber, kMember, Kind::kWireType> {
  using Owned::Field::kTag;

  KELM_INLINE static void Merge(auto& to, const auto& from, bool present) {
    if (present) Kind::Merge(*(to.*kMember).Mutable(), (from.*kMember).Get());
  }

  KELM_INLINE static std::size_t Size(const auto& record, bool present) {
    return present ? TagSize(kTag) + Kind::Size((record.*kMember).Get()) : 0;
  }

  KELM_INLINE static void Write(const auto& record, bool present, Writer& out) {
    if (!present) return;
    out.WriteTag<kTag>();
    Kind::Write(out, (record.*kMember).Get());
  }

  KELM_INLINE static bool Parse(auto& record, int index, Reader& in) {
    if (!in.TakeTag<kTag>()) return true;
    Access::Presence(record).Set(index);
    return Kind::Read(in, kTag, *(record.*kMember).Mutable()) && in.PeekTag();
  }
};

template <int kNumber, auto kMember, typename Kind, const std::string* kDefault>
struct String : Owned<kNumber, kMember, Kind> {
  KELM_INLINE static void Construct(auto& record) { (record.*kMember).Borrow(*kDefault); }
  KELM_INLINE static void Destroy(auto& record) { (record.*kMember).Destroy(); }

  // Emptying an empty string is cheaper than guessing whether it is present.
  KELM_INLINE static void Clear(auto& record, bool) { (record.*kMember).Clear(); }
};

template <int kNumber, auto kMember, typename Type>
struct SubRecord : Owned<kNumber, kMember, Nested<Type>> {
  // A default instance only borrows the default instances of its sub-records.
  KELM_INLINE static void LinkDefault(auto& record) {
    (record.*kMember).Borrow(Type::default_instance());
  }

  template <typename Record>
  KELM_INLINE static void Destroy(Record& record) {
    if (&record != Record::default_instance_) (record.*kMember).Destroy();
  }

  KELM_INLINE static void Clear(auto& record, bool present) {
    if (present) (record.*kMember).Clear();
  }
};

}  // namespace kelm::frame
