#pragma once

#include <string>
#include <string_view>

/// Base64 and MD5. Texts are UTF-8, and bytes travel in strings too.
namespace game::CryptoUtil {

namespace BASE64 {

/// Both return the length of `data`. Decoding throws `std::invalid_argument` on text that is not Base64.
int encrypt(std::string_view bytes, std::string& data);
int decrypt(std::string_view text, std::string& data);

}  // namespace BASE64

/// A digest, as bytes and as upper-case hexadecimal text.
class Hash {
 public:
  void makeHash(std::string_view digest, int length);
  const std::string& hash() const { return _hash; }
  const std::string& hashText() const { return _hashText; }

 private:
  std::string _hash;
  std::string _hashText;
};

/// The MD5 of one piece of data: call `update`, then `finalize`.
class MD5 : public Hash {
 public:
  void initialize() { _digest.clear(); }
  /// Replaces the digest; updates do not accumulate.
  void update(std::string_view bytes);
  void finalize() { makeHash(_digest, kDigestLength); }
  const std::string& digest() const { return _digest; }

 private:
  static constexpr int kDigestLength = 16;

  std::string _digest;
};

}  // namespace game::CryptoUtil
