#include "core/utility/crypto_util.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <stdexcept>

#include "tools/format/string_util.h"

namespace game::CryptoUtil {

int BASE64::encrypt(std::string_view bytes, std::string& data) {
  data = tools::StringExtentions::EncodeTo64(bytes);
  return static_cast<int>(data.size());
}

int BASE64::decrypt(std::string_view text, std::string& data) {
  data = tools::StringExtentions::DecodeFrom64(text);
  return static_cast<int>(data.size());
}

void Hash::makeHash(std::string_view digest, int length) {
  _hash = digest.substr(0, length);
  _hashText.clear();
  for (const char byte : _hash) _hashText += fmt::format("{:02X}", static_cast<unsigned char>(byte));
}

void MD5::update(std::string_view bytes) {
  _digest.resize(kDigestLength);
  auto* out = reinterpret_cast<unsigned char*>(_digest.data());
  if (EVP_Digest(bytes.data(), bytes.size(), out, nullptr, EVP_md5(), nullptr) != 1) {
    throw std::runtime_error("MD5 is not available");
  }
}

}  // namespace game::CryptoUtil
