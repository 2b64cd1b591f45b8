#pragma once
// SaveDigest: one 64-bit check value over every saved row, written with each commit so that
// damage which still reads as a valid file (a flipped byte inside a value) is noticed on
// opening. It is the sum of one hash per row, so a commit updates it from the rows it changes
// alone, and rows may be visited in any order.

#include <cstdint>
#include <string_view>

#include "engine/store/SaveBatch.h"

namespace engine {

// A row as it is stored: the type code written beside the value and what the value column
// holds (SQLite's storage class and content), whether or not the two agree.
struct StoredRow {
  enum class Storage { Integer, Real, Text, Null, Other };
  std::string_view key;
  long long type = 0;
  Storage storage = Storage::Null;
  long long integer = 0;
  double real = 0.0;
  std::string_view text;  // also the bytes of an Other value
};

// The row a value of the game is written as.
[[nodiscard]] StoredRow RowOf(std::string_view key, const SaveValue& value);

[[nodiscard]] std::uint64_t RowDigest(const StoredRow& row);

}  // namespace engine
