/*
 * Describes a saved value as the row it is stored as, and hashes a row's key, type code, storage
 * class and content into 64 bits. Both steps meet in StoredRow, so a row filled in from elsewhere
 * gives the same digest when its fields match.
 */
#include "engine/store/SaveDigest.h"

#include <bit>
#include <cmath>

namespace engine {
namespace {

// 64-bit FNV-1a over the bytes fed in, so their order matters; changing any step changes the
// digest of every row already saved.
class Hasher {
 public:
  void Bytes(std::string_view bytes) {
    for (const char c : bytes) Byte(static_cast<unsigned char>(c));
  }
  void Word(std::uint64_t word) {
    // Shifting feeds the low byte first, so the result does not depend on the machine's byte
    // order.
    for (int i = 0; i < 8; ++i) Byte(static_cast<unsigned char>(word >> (8 * i)));
  }
  void Byte(unsigned char byte) {
    state_ ^= byte;
    state_ *= 0x100000001b3ULL;
  }
  // The final mix spreads a one-bit change over the whole word before rows are summed.
  [[nodiscard]] std::uint64_t Finish() const {
    std::uint64_t h = state_;
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
  }

 private:
  std::uint64_t state_ = 0xcbf29ce484222325ULL;
};

}  // namespace

StoredRow RowOf(std::string_view key, const SaveValue& value) {
  StoredRow row;
  row.key = key;
  row.type = static_cast<long long>(value.index());
  if (const int* i = std::get_if<int>(&value)) {
    row.storage = StoredRow::Storage::Integer;
    row.integer = *i;
  } else if (const float* f = std::get_if<float>(&value)) {
    // SQLite stores a NaN as NULL.
    row.storage = std::isnan(*f) ? StoredRow::Storage::Null : StoredRow::Storage::Real;
    row.real = std::isnan(*f) ? 0.0 : static_cast<double>(*f);
  } else {
    row.storage = StoredRow::Storage::Text;
    // Views the string inside value and copies nothing, so value must outlive the row.
    row.text = std::get<std::string>(value);
  }
  return row;
}

std::uint64_t RowDigest(const StoredRow& row) {
  Hasher h;
  // The length goes first so that bytes cannot shift between the key and what follows it
  // unnoticed.
  h.Word(row.key.size());
  h.Bytes(row.key);
  h.Word(static_cast<std::uint64_t>(row.type));
  h.Byte(static_cast<unsigned char>(row.storage));
  switch (row.storage) {
    case StoredRow::Storage::Integer: h.Word(static_cast<std::uint64_t>(row.integer)); break;
    // Hashes the bit pattern, so 0.0 and -0.0 give different digests.
    case StoredRow::Storage::Real: h.Word(std::bit_cast<std::uint64_t>(row.real)); break;
    case StoredRow::Storage::Text:
    case StoredRow::Storage::Other:
      h.Word(row.text.size());
      h.Bytes(row.text);
      break;
    case StoredRow::Storage::Null: break;
  }
  return h.Finish();
}

}  // namespace engine
