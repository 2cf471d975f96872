/*
 * Computes MD5 digests of files and byte ranges through OpenSSL's EVP interface. Both entry points
 * feed a local Md5 object and turn its bytes into hexadecimal text, and both catch a failure to
 * rethrow it with their own prefix.
 */
#include "framework/util/FileUtil.h"

#include <openssl/evp.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace Framework {
namespace {

std::string Hex(const unsigned char* digest, unsigned size) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (unsigned i = 0; i < size; ++i) {
    // High half of the byte first, then the low half: 0x3a becomes "3a".
    out.push_back(digits[digest[i] >> 4]);
    out.push_back(digits[digest[i] & 0x0f]);
  }
  return out;
}

// An MD5 digest fed in pieces; each failure carries a message for the caller's error text.
class Md5 {
public:
  // The unique_ptr frees the context even when a later step throws.
  Md5() : m_Context(EVP_MD_CTX_new(), &EVP_MD_CTX_free) {
    if (!m_Context || EVP_DigestInit_ex(m_Context.get(), EVP_md5(), nullptr) != 1) throw std::runtime_error("MD5 is not available");
  }
  void Update(const void* data, std::size_t size) {
    // An empty span may carry a null pointer, so nothing is passed on; the digest is then that of
    // empty input.
    if (size > 0 && EVP_DigestUpdate(m_Context.get(), data, size) != 1) throw std::runtime_error("MD5 update failed");
  }
  // Ends the digest, so call it once, after the last Update.
  std::string Final() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    if (EVP_DigestFinal_ex(m_Context.get(), digest, &size) != 1 || size != 16) throw std::runtime_error("MD5 final failed");
    return Hex(digest, size);
  }

private:
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> m_Context;
};

}  // namespace

std::string FileUtil::md5file(const std::string& file) {
  try {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(std::string("cannot open the file (") + std::strerror(errno) + ") ");
    Md5 md5;
    char buffer[64 * 1024];
    // The last read usually comes up short and sets the stream's fail flag, but gcount still tells
    // how many bytes arrived, so the tail is digested before the loop ends.
    while (in) {
      in.read(buffer, sizeof buffer);
      md5.Update(buffer, static_cast<std::size_t>(in.gcount()));
    }
    // Checks bad, not fail, because reaching the end of the file sets fail as well.
    if (in.bad()) throw std::runtime_error("reading the file failed ");
    return md5.Final();
  } catch (const std::exception& e) {
    throw std::runtime_error("md5file() fail, error:" + std::string(e.what()) + file);
  }
}

std::string FileUtil::md5byte(std::span<const std::uint8_t> bytedata) {
  try {
    Md5 md5;
    md5.Update(bytedata.data(), bytedata.size());
    return md5.Final();
  } catch (const std::exception& e) {
    throw std::runtime_error("GetMD5Hash() fail,error:" + std::string(e.what()));
  }
}

}  // namespace Framework
