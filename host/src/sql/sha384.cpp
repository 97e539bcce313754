#include "sql/sha384.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace korvinel::sql {

Sha384Digest sha384(std::string_view data) {
  Sha384Digest digest{};
  unsigned int size = 0;
  // EVP_Digest only fails when OpenSSL itself is broken (out of memory or
  // no SHA-384 provider); there is no useful way on from there.
  if (EVP_Digest(data.data(), data.size(), digest.data(), &size, EVP_sha384(), nullptr) != 1 ||
      size != digest.size()) {
    throw std::runtime_error("SHA-384 digest failed");
  }
  return digest;
}

}  // namespace korvinel::sql
